/*
 * Checks the groups of buttons that share a note: for a pitch class, a set holds the frets and
 * open strings that sound it in standard tuning. The sets are compared with a written table, then
 * counted to prove that they split the fretboard without gaps or overlaps, and then reached from a
 * touched fret or string. A last test covers resetSparesFret, which exempts one fret from a reset
 * in two modes.
 */
#include "model/highlight_sets.hpp"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace plectaro {
namespace {

// std::span has no operator==, so the ids are copied into a vector, which compares by value.
std::vector<int> toVector(std::span<const int> ids) {
    return {ids.begin(), ids.end()};
}

struct WrittenSet {
    int pitchClass;
    std::vector<int> frets;
    std::vector<int> openStrings;
};

// The sets as the fretboard guide lists them, to hold the derived sets against.
const std::array<WrittenSet, 12> kWrittenSets{{
    {pitch_class::C, {7, 19, 24, 36, 53, 65, 70, 82, 88, 100, 117, 129}, {}},
    {pitch_class::Csh, {8, 20, 25, 37, 54, 71, 83, 89, 101, 118, 130}, {}},
    {pitch_class::D, {9, 21, 26, 38, 55, 72, 84, 90, 102, 119, 131}, {2}},
    {pitch_class::Dsh, {10, 27, 39, 44, 56, 73, 85, 91, 103, 120}, {}},
    {pitch_class::E, {11, 28, 40, 45, 57, 74, 86, 92, 104, 121}, {0, 5}},
    {pitch_class::F, {0, 12, 29, 41, 46, 58, 75, 87, 93, 105, 110, 122}, {}},
    {pitch_class::Fsh, {1, 13, 30, 42, 47, 59, 76, 94, 106, 111, 123}, {}},
    {pitch_class::G, {2, 14, 31, 43, 48, 60, 77, 95, 107, 112, 124}, {3}},
    {pitch_class::Gsh, {3, 15, 32, 49, 61, 66, 78, 96, 108, 113, 125}, {}},
    {pitch_class::A, {4, 16, 33, 50, 62, 67, 79, 97, 109, 114, 126}, {1}},
    {pitch_class::Ash, {5, 17, 22, 34, 51, 63, 68, 80, 98, 115, 127}, {}},
    {pitch_class::B, {6, 18, 23, 35, 52, 64, 69, 81, 99, 116, 128}, {4}},
}};

TEST(HighlightSets, MatchTheWrittenTable) {
    for (const WrittenSet& written : kWrittenSets) {
        const HighlightSet& set = highlightSet(written.pitchClass);
        EXPECT_EQ(set.pitchClass, written.pitchClass);
        // The vectors are compared in order, so derived ids must come out ascending. In the C row,
        // 7 and 19 are frets 8 and 20 of string 0, one octave apart.
        EXPECT_EQ(toVector(set.fretIds()), written.frets) << "class " << written.pitchClass;
        EXPECT_EQ(toVector(set.openStringIds()), written.openStrings)
            << "class " << written.pitchClass;
    }
}

TEST(HighlightSets, PartitionEveryFretAndString) {
    // Counting hits tells both kinds of error apart: 0 means an id that is in no set, 2 or more an
    // id that several sets claim.
    std::array<int, kFretButtonCount> fretHits{};
    std::array<int, kStringCount> stringHits{};
    for (const HighlightSet& set : kHighlightSets) {
        for (const int id : set.fretIds()) {
            ++fretHits[static_cast<std::size_t>(id)];
        }
        for (const int id : set.openStringIds()) {
            ++stringHits[static_cast<std::size_t>(id)];
        }
    }
    for (int id = 0; id < kFretButtonCount; ++id) {
        EXPECT_EQ(fretHits[static_cast<std::size_t>(id)], 1) << "fret " << id;
    }
    for (int id = 0; id < kStringCount; ++id) {
        EXPECT_EQ(stringHits[static_cast<std::size_t>(id)], 1) << "string " << id;
    }
}

TEST(HighlightSets, TouchedButtonFindsItsOwnSet) {
    const HighlightSet& a = highlightSetOfFret(33);
    EXPECT_EQ(a.pitchClass, pitch_class::A);
    EXPECT_EQ(toVector(a.openStringIds()), std::vector<int>{1});
    // On 22 frets a note comes twice per string, except when it falls on fret 11 or 12. A falls on
    // fret 12 of its own string, which leaves 6 * 2 - 1 = 11.
    EXPECT_EQ(a.fretIds().size(), 11u);

    const HighlightSet& e = highlightSetOfString(5);
    // Addresses are compared, so both lookups must refer to the same set object and not to equal
    // copies. Id 11 is fret 12 of the low E string.
    EXPECT_EQ(&e, &highlightSetOfFret(11));
    EXPECT_EQ(toVector(e.openStringIds()), (std::vector<int>{0, 5}));

    const HighlightSet& dSharp = highlightSetOfFret(10);
    // D# falls on fret 11 of both E strings, so two repeats are missing: 12 - 2 = 10.
    EXPECT_EQ(dSharp.fretIds().size(), 10u);
    EXPECT_TRUE(dSharp.openStringIds().empty());
}

TEST(HighlightSets, FSharpResetSparesOneFretInTwoCapoModes) {
    // String 2, fret 4 gives 2 * 22 + 4 - 1 = 47, which is F# on the D string.
    const int fret = fretIdAt(2, 4);
    ASSERT_EQ(fret, 47);
    EXPECT_EQ(highlightSetOfFret(fret).pitchClass, pitch_class::Fsh);
    EXPECT_TRUE(resetSparesFret(modes::E4d, pitch_class::Fsh, fret));
    EXPECT_TRUE(resetSparesFret(modes::E5d, pitch_class::Fsh, fret));
    // Mode, class and fret must all match. From here on one of them is wrong at a time; the 30 in
    // the last line is an F# too, at fret 9 of the A string, and is still not spared.
    EXPECT_FALSE(resetSparesFret(modes::E4c, pitch_class::Fsh, fret));
    EXPECT_FALSE(resetSparesFret(modes::E1, pitch_class::Fsh, fret));
    EXPECT_FALSE(resetSparesFret(modes::E4d, pitch_class::G, fret));
    EXPECT_FALSE(resetSparesFret(modes::E4d, pitch_class::Fsh, 30));
}

} // namespace
} // namespace plectaro
