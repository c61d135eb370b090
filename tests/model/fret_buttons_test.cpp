/*
 * Checks that fret and open-string buttons translate between id and name in both directions
 * without loss. Fret ids run string by string from the low E string, 22 to a string, and fretIdAt
 * must follow the same numbering. Names and standard pitch classes stay tied to standard tuning,
 * whereas fretPitch takes the mode into account.
 */
#include "model/fret_buttons.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace plectaro {
namespace {

TEST(FretButtonNames, TellingIds) {
    struct Case {
        int id;
        const char* name;
    };
    // The ends of the strings show the numbering: id = string * 22 + fret - 1, so 21 is fret 22 of
    // string 0, 22 is fret 1 of string 1, and 131 = 5 * 22 + 21. The prefix he keeps the high E
    // string apart from the low one.
    const Case cases[] = {{0, "E1Ffb"},    {21, "E22Dfb"}, {22, "A1ASHfb"}, {44, "D1DSHfb"},
                          {66, "G1GSHfb"}, {88, "B1Cfb"},  {110, "he1Ffb"}, {131, "he22Dfb"}};
    for (const Case& c : cases) {
        EXPECT_EQ(fretButtonName(c.id), c.name) << "id " << c.id;
        EXPECT_EQ(fretIdOfButton(c.name), c.id) << c.name;
    }
}

// The twelfth fret is the open string an octave up, so it carries the open string's note.
TEST(FretButtonNames, TwelfthFretRepeatsTheOpenNote) {
    const char* expected[] = {"E12Efb", "A12Afb", "D12Dfb", "G12Gfb", "B12Bfb", "he12Efb"};
    for (int string = 0; string < kStringCount; ++string) {
        EXPECT_EQ(fretButtonName(fretIdAt(string, 12)), expected[string]) << "string " << string;
    }
}

TEST(FretButtonNames, AllDistinctAndFoundAgain) {
    std::set<std::string_view> names;
    for (int id = 0; id < kFretButtonCount; ++id) {
        names.insert(fretButtonName(id));
        EXPECT_EQ(fretIdOfButton(fretButtonName(id)), id);
    }
    // 6 strings * 22 frets = 132. The set drops duplicates, so a smaller size means two ids share
    // a name.
    EXPECT_EQ(names.size(), 132u);
    // Near misses: a fret beyond 22, a missing ending, a small e, an open-string name and an empty
    // name.
    for (const char* unknown : {"E23Ffb", "E1F", "e1Ffb", "newGuitarEVIB", ""}) {
        EXPECT_FALSE(fretIdOfButton(unknown).has_value()) << unknown;
    }
}

TEST(OpenStringButtons, NamesAndStandardNotes) {
    const char* names[] = {"newGuitarEVIB", "newGuitarAVIB", "newGuitarDVIB",
                           "newGuitarGVIB", "newGuitarBVIB", "newGuitarHEVIB"};
    const int classes[] = {pitch_class::E, pitch_class::A, pitch_class::D,
                           pitch_class::G, pitch_class::B, pitch_class::E};
    for (int id = 0; id < kStringCount; ++id) {
        EXPECT_EQ(openStringButtonName(id), names[id]);
        EXPECT_EQ(stringIdOfButton(names[id]), id);
        EXPECT_EQ(standardPitchClassOfString(id), classes[id]) << "string " << id;
    }
    EXPECT_FALSE(stringIdOfButton("E1Ffb").has_value());
}

// Button names follow standard tuning in every mode; a retuned mode keeps the names.
TEST(FretButtonNames, StandardClassIsTheStandardTuningNote) {
    // 33 = 1 * 22 + 11 is fret 12 of the A string, so it carries A again.
    EXPECT_EQ(standardPitchClassOfFret(33), pitch_class::A);
    EXPECT_EQ(standardPitchClassOfFret(0), pitch_class::F);
    EXPECT_EQ(standardPitchClassOfFret(131), pitch_class::D);
    // In E14 the first fret of string 0 must sound something other than the F in its button name.
    EXPECT_NE(pitchClass(*fretPitch(modes::E14, 0)), standardPitchClassOfFret(0));
}

} // namespace
} // namespace plectaro
