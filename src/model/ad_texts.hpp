#pragma once

#include "model/language.hpp"

namespace plectaro::texts {

// The advertising and reward texts, written only in eight languages; every other language
// reads English (see lookupEight).
extern const EightLanguageTable rewardDesc;
extern const EightLanguageTable congrats;
extern const EightLanguageTable offerDesc;
extern const EightLanguageTable confirmOfferUsed;
extern const EightLanguageTable admobInitText;

} // namespace plectaro::texts
