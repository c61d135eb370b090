/*
 * Checks the arithmetic behind a pitch index, which counts semitones with concert A at 46.
 * Frequencies are compared with the equal-tempered formula, and their texts with a separate printf
 * route and a list of exact rows, so a rounding error has to slip past both. Further tests tie the
 * index to pitch class, octave and MIDI number, and allow a remark for two pitches only.
 */
#include "model/pitch.hpp"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace plectaro {
namespace {

// A second route to the same rule: printf's %g counts significant digits itself, and '#'
// keeps the trailing zeros (and a bare point, which a whole number does not show).
std::string fourSignificantDigits(double hz) {
    char buffer[32];
    // 98.0 becomes "98.00" with its zeros kept, while 1046.502 becomes "1047.", whose bare point
    // is removed below.
    std::snprintf(buffer, sizeof buffer, "%#.4g", hz);
    std::string text(buffer);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

int decimalsOf(const std::string& text) {
    const auto point = text.find('.');
    // For "261.6" this is 5 - 3 - 1 = 1 decimal; a text without a point has none.
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

TEST(FrequencyText, EveryPitchAgreesWithPrintfRounding) {
    for (PitchIndex p = kLowestPitch; p <= kHighestPitch; ++p) {
        // The formula is written out again instead of calling frequencyHz, so an error there
        // cannot hide in both sides of the comparison.
        const double hz = 440.0 * std::pow(2.0, (p - 46) / 12.0);
        EXPECT_EQ(frequencyText(p), fourSignificantDigits(hz)) << "pitch " << p;
    }
}

TEST(FrequencyText, DecimalsShrinkAsTheFrequencyGrows) {
    for (PitchIndex p = kLowestPitch; p <= kHighestPitch; ++p) {
        // With four significant digits the decimals change at 100 and 1000 Hz: pitch 20 is 98.00
        // and 21 is 103.8, pitch 60 is 987.8 and 61 is 1047.
        const int expected = p <= 20 ? 2 : p <= 60 ? 1 : 0;
        EXPECT_EQ(decimalsOf(frequencyText(p)), expected) << "pitch " << p;
    }
}

struct TextCase {
    PitchIndex pitch;
    const char* text;
};

// The fixture carries no state; it lets each row run and fail as a test of its own.
class FrequencyTextRow : public testing::TestWithParam<TextCase> {};

TEST_P(FrequencyTextRow, ShowsExactText) {
    EXPECT_EQ(frequencyText(GetParam().pitch), GetParam().text);
}

// The telling rows, the trailing-zero cases and the three values closest to a rounding tie.
INSTANTIATE_TEST_SUITE_P(TellingRows, FrequencyTextRow,
                         testing::Values(TextCase{0, "30.87"}, TextCase{8, "49.00"},
                                         TextCase{17, "82.41"}, TextCase{20, "98.00"},
                                         TextCase{21, "103.8"}, TextCase{22, "110.0"},
                                         TextCase{31, "185.0"}, TextCase{37, "261.6"},
                                         TextCase{39, "293.7"}, TextCase{46, "440.0"},
                                         TextCase{52, "622.3"}, TextCase{55, "740.0"},
                                         TextCase{60, "987.8"}, TextCase{61, "1047"},
                                         TextCase{64, "1245"}, TextCase{67, "1480"}));

TEST(FrequencyHz, IsEqualTemperedAroundConcertA) {
    EXPECT_DOUBLE_EQ(frequencyHz(kConcertA), 440.0);
    // The tolerance is half a unit in the third decimal, the precision to which the expected
    // values are written.
    EXPECT_NEAR(frequencyHz(52), 622.254, 0.0005);
    EXPECT_NEAR(frequencyHz(61), 1046.502, 0.0005);
    EXPECT_NEAR(frequencyHz(64), 1244.508, 0.0005);
    // The bound is on p + 12, so the upper pitch of the octave pair stays in range too.
    for (PitchIndex p = kLowestPitch; p + 12 <= kHighestPitch; ++p) {
        EXPECT_NEAR(frequencyHz(p + 12) / frequencyHz(p), 2.0, 1e-12) << "pitch " << p;
    }
}

TEST(PitchIndexNaming, ClassAndOctaveOfLandmarks) {
    struct Case {
        PitchIndex pitch;
        int pitchClass;
        int octave;
        int midi;
    };
    // The MIDI number is the index plus 23, so 46 gives 69. The octave number changes at C, not at
    // A: 12 is still B1 and 13 is C2.
    const Case cases[] = {
        {0, pitch_class::B, 0, 23},    {8, pitch_class::G, 1, 31},  {12, pitch_class::B, 1, 35},
        {13, pitch_class::C, 2, 36},   {37, pitch_class::C, 4, 60}, {46, pitch_class::A, 4, 69},
        {67, pitch_class::Fsh, 6, 90},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pitchClass(c.pitch), c.pitchClass) << "pitch " << c.pitch;
        EXPECT_EQ(octaveNumber(c.pitch), c.octave) << "pitch " << c.pitch;
        EXPECT_EQ(midiNote(c.pitch), c.midi) << "pitch " << c.pitch;
    }
}

TEST(LandmarkText, OnlyMiddleCAndConcertAHaveARemark) {
    EXPECT_EQ(landmarkText(37), "Middle C (Do)");
    EXPECT_EQ(landmarkText(46), "Concert Pitch: A (La)");
    for (PitchIndex p = kLowestPitch; p <= kHighestPitch; ++p) {
        if (p != 37 && p != 46) {
            EXPECT_TRUE(landmarkText(p).empty()) << "pitch " << p;
        }
    }
}

} // namespace
} // namespace plectaro
