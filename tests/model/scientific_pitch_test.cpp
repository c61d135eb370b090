#include "model/scientific_pitch.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace plectaro {
namespace {

// Scientific pitch notation of the fretboard's 68 semitones, B0 up to F#6, written out from
// the notation itself (octaves start at C; middle C is C4) rather than computed.
// clang-format off
constexpr std::array<std::string_view, 68> kScientificNames{
    "B0",
    "C1", "C#1", "D1", "D#1", "E1", "F1", "F#1", "G1", "G#1", "A1", "A#1", "B1",
    "C2", "C#2", "D2", "D#2", "E2", "F2", "F#2", "G2", "G#2", "A2", "A#2", "B2",
    "C3", "C#3", "D3", "D#3", "E3", "F3", "F#3", "G3", "G#3", "A3", "A#3", "B3",
    "C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4", "B4",
    "C5", "C#5", "D5", "D#5", "E5", "F5", "F#5", "G5", "G#5", "A5", "A#5", "B5",
    "C6", "C#6", "D6", "D#6", "E6", "F6", "F#6",
};
// clang-format on

// German, Russian and Polish call B natural "H"; every other language, and any code the app
// does not know, says "B". Sharps are "#" everywhere, so A#/B never turns into anything else.
struct LanguageRule {
    std::string_view lang;
    bool saysH;
};
constexpr std::array<LanguageRule, 14> kLanguages{{
    {"en", false},
    {"es", false},
    {"fr", false},
    {"de", true},
    {"ja", false},
    {"ru", true},
    {"pt", false},
    {"hi", false},
    {"zh", false},
    {"it", false},
    {"nl", false},
    {"pl", true},
    {"sv", false},
    {"", false},
}};

std::string inLanguage(std::string_view english, bool saysH) {
    std::string name(english);
    if (saysH && name.front() == 'B') {
        name.front() = 'H';
    }
    return name;
}

TEST(ScientificPitchName, EveryPitchInEveryLanguage) {
    for (const LanguageRule& rule : kLanguages) {
        for (PitchIndex p = 0; p < 68; ++p) {
            EXPECT_EQ(scientificPitchName(p, rule.lang),
                      inLanguage(kScientificNames[static_cast<std::size_t>(p)], rule.saysH))
                << "pitch " << p << " in \"" << rule.lang << "\"";
        }
    }
}

TEST(ScientificPitchName, Landmarks) {
    struct Case {
        PitchIndex pitch;
        std::string_view lang;
        std::string_view name;
    };
    const Case cases[] = {
        {17, "en", "E2"}, // the low E string
        {18, "en", "F2"}, // its first fret
        {37, "en", "C4"}, // middle C
        {46, "en", "A4"}, // concert A
        {36, "de", "H3"},  {36, "ru", "H3"},  {36, "pl", "H3"}, {36, "fr", "B3"},
        {35, "de", "A#3"}, {47, "ru", "A#4"}, {0, "de", "H0"},  {67, "ja", "F#6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scientificPitchName(c.pitch, c.lang), c.name) << c.pitch << " " << c.lang;
    }
}

} // namespace
} // namespace plectaro
