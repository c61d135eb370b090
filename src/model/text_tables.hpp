#pragma once

#include "model/language.hpp"

namespace plectaro::texts {

// Home screen: the six-string-guitar title and the captions of the help, about and menu
// buttons. Hindi shows pictures for the first three, hence the single spaces there.
extern const TwelveLanguageTable fretboardbook;
extern const TwelveLanguageTable helpbook;
extern const TwelveLanguageTable aboutbook;
extern const TwelveLanguageTable menuBtTxt;

// About screen: the credits (empty for Hindi, which shows a picture) and the upgrade panel.
extern const TwelveLanguageTable aboutScreen;
extern const TwelveLanguageTable upGrade;

} // namespace plectaro::texts
