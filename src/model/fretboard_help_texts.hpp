#pragma once

#include <array>
#include <string_view>

namespace plectaro::artwork {

struct HelpText {
    std::string_view lang;
    std::string_view text;
};

// The help the fretboard pop-ups show, English first, then the eleven languages that
// have their own copy of the content. Lines break at "\n"; long lines are wrapped to fit.
using HelpTexts = std::array<HelpText, 12>;

extern const HelpTexts kStandardTuningHelp;
extern const HelpTexts kOpenTuningHelp;

} // namespace plectaro::artwork
