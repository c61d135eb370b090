/*
 * Checks how a pitch is put into words: the letter, the solfege syllable, the frequency text and a
 * remark for landmark pitches. noteNames works on a pitch class, describeNote on a full pitch, and
 * the language changes only the letter and the syllable. B is tested apart from the other classes
 * because both of its names depend on the language.
 */
#include "model/note_names.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string_view>

namespace plectaro {
namespace {

// The expected names of one pitch class; the Latin syllable serves the tested languages other than
// Russian.
struct ClassNames {
    std::string_view letter;
    std::string_view latin;
    std::string_view russian;
};

// C to A#, as the app has always written them; B differs per language and is tested apart.
constexpr std::array<ClassNames, 11> kBelowB{{
    {"C", "Do", "До"},
    {"C#", "Do#", "До#"},
    {"D", "Re", "Ре"},
    {"D#", "Re#", "Ре#"},
    {"E", "Mi", "Ми"},
    {"F", "Fa", "Фа"},
    {"F#", "Fa#", "Фа#"},
    {"G", "Sol", "Соль"},
    {"G#", "Sol#", "Соль#"},
    {"A", "La", "Ля"},
    {"A#", "La#", "Ля#"},
}};

TEST(NoteNames, ClassesBelowBInEveryTestedLanguage) {
    for (const std::string_view lang : {"en", "de", "ru", "fr", "ja", "pl"}) {
        // The class number is also the index into kBelowB, with C at 0. The loop stops before 11,
        // which is B.
        for (int c = 0; c < 11; ++c) {
            const NoteNames names = noteNames(c, lang);
            const ClassNames& expected = kBelowB[static_cast<std::size_t>(c)];
            EXPECT_EQ(names.letter, expected.letter) << lang << " class " << c;
            EXPECT_EQ(names.solfege, lang == "ru" ? expected.russian : expected.latin)
                << lang << " class " << c;
        }
    }
}

TEST(NoteNames, BFollowsTheLanguage) {
    struct Case {
        std::string_view lang;
        std::string_view letter;
        std::string_view solfege;
    };
    // Letter and syllable vary separately: German says H with Ti, Polish H with Si, English B with
    // Ti. An empty language reads B and Si.
    const Case cases[] = {
        {"en", "B", "Ti"}, {"de", "H", "Ti"}, {"ru", "H", "Си"}, {"fr", "B", "Si"},
        {"ja", "B", "Si"}, {"es", "B", "Si"}, {"nl", "B", "Si"}, {"", "B", "Si"},
        {"pl", "H", "Si"}, {"it", "B", "Si"}, {"pt", "B", "Si"}, {"hi", "B", "Si"},
    };
    for (const Case& c : cases) {
        // Pitch 36 lies ten semitones below concert A at 46, so it sounds 440 * 2^(-10/12), about
        // 246.9 Hz.
        const NoteReadout b3 = describeNote(36, c.lang);
        EXPECT_EQ(b3.letter, c.letter) << c.lang;
        EXPECT_EQ(b3.solfege, c.solfege) << c.lang;
        EXPECT_EQ(b3.hertz, "246.9");
        EXPECT_EQ(b3.landmark, "");
    }
}

TEST(DescribeNote, FillsAllFourDisplays) {
    struct Case {
        PitchIndex pitch;
        std::string_view lang;
        NoteReadout expected;
    };
    // The Russian rows show what is not translated: the syllable is Cyrillic, but the remark stays
    // "Middle C (Do)" and the frequency keeps its decimal point. A pitch without a remark has an
    // empty text there.
    const Case cases[] = {
        {46, "ru", {"A", "Ля", "440.0", "Concert Pitch: A (La)"}},
        {37, "en", {"C", "Do", "261.6", "Middle C (Do)"}},
        {37, "ru", {"C", "До", "261.6", "Middle C (Do)"}},
        {39, "en", {"D", "Re", "293.7", ""}},
        {21, "ru", {"G#", "Соль#", "103.8", ""}},
        {18, "de", {"F", "Fa", "87.31", ""}},
    };
    for (const Case& c : cases) {
        const NoteReadout readout = describeNote(c.pitch, c.lang);
        EXPECT_EQ(readout.letter, c.expected.letter) << c.pitch << " " << c.lang;
        EXPECT_EQ(readout.solfege, c.expected.solfege) << c.pitch << " " << c.lang;
        EXPECT_EQ(readout.hertz, c.expected.hertz) << c.pitch << " " << c.lang;
        EXPECT_EQ(readout.landmark, c.expected.landmark) << c.pitch << " " << c.lang;
    }
}

} // namespace
} // namespace plectaro
