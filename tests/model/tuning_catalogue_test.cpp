/*
 * Checks the catalogue in three ways: chosen notes with their pitch number and printed frequency,
 * sweeps over every mode and button, and the records and label texts. The table cases go through
 * lookUp, which sends each one to fretPitch or openStringPitch. The sweeps count modes from 1 to
 * kModeCount, and fret and string ids from 0. Both lookups return an optional, so a note outside
 * the catalogue is an answer of its own and not a pitch.
 */
#include "model/label_fields.hpp"
#include "model/pitch.hpp"
#include "model/tuning_catalogue.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace plectaro {
namespace {

enum class Target { fret, openString };

// what is printed on failure and also becomes the test's name, so it must be unique and hold only
// letters, digits and underscores. pitch checks the lookup, hertz the text made from it.
struct LookupCase {
    const char* what;
    int mode;
    Target target;
    int id;
    PitchIndex pitch;
    const char* hertz;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.what;
}

std::optional<PitchIndex> lookUp(const LookupCase& c) {
    return c.target == Target::fret ? fretPitch(c.mode, c.id) : openStringPitch(c.mode, c.id);
}

class NoteLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(NoteLookup, GivesThePitchAndItsText) {
    const std::optional<PitchIndex> pitch = lookUp(GetParam());
    ASSERT_TRUE(pitch.has_value());
    EXPECT_EQ(*pitch, GetParam().pitch);
    EXPECT_EQ(frequencyText(*pitch), GetParam().hertz);
}

// Fret ids run along one string before the next: id / 22 is the string, id % 22 the fret counted
// from 0. For E1, id 114 is string 5, fret 4; that string is 41 open, so the pitch is 41 + 4 + 1 =
// 46, 440.0 Hz. Ids 21 and 22 lie on either side of a string change, so the pitch drops from 39 to
// 23. The texts have four significant digits.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, NoteLookup,
    testing::Values(LookupCase{"E1_lowest_fret_F2", modes::E1, Target::fret, 0, 18, "87.31"},
                    LookupCase{"E1_middle_C", modes::E1, Target::fret, 19, 37, "261.6"},
                    LookupCase{"E1_concert_A", modes::E1, Target::fret, 114, 46, "440.0"},
                    LookupCase{"E1_top_fret_D6", modes::E1, Target::fret, 131, 63, "1175"},
                    LookupCase{"E1_end_of_block", modes::E1, Target::fret, 21, 39, "293.7"},
                    LookupCase{"E1_next_block", modes::E1, Target::fret, 22, 23, "116.5"},
                    LookupCase{"E14_fret_0", modes::E14, Target::fret, 0, 9, "51.91"},
                    LookupCase{"E14_open_0_lowest", modes::E14, Target::openString, 0, 8, "49.00"},
                    LookupCase{"E4a_open_0", modes::E4a, Target::openString, 0, 13, "65.41"},
                    LookupCase{"E4a_fret_0_uncapoed", modes::E4a, Target::fret, 0, 13, "65.41"},
                    LookupCase{"E14d_open_3", modes::E14d, Target::openString, 3, 36, "246.9"},
                    LookupCase{"E11_open_2", modes::E11, Target::openString, 2, 27, "146.8"},
                    LookupCase{"E11_open_3", modes::E11, Target::openString, 3, 27, "146.8"},
                    LookupCase{"E15_open_0", modes::E15, Target::openString, 0, 20, "98.00"},
                    LookupCase{"E15_open_1", modes::E15, Target::openString, 1, 20, "98.00"},
                    LookupCase{"E15_fret_0", modes::E15, Target::fret, 0, 21, "103.8"},
                    LookupCase{"E15_fret_22", modes::E15, Target::fret, 22, 21, "103.8"},
                    LookupCase{"E4d_open_5", modes::E4d, Target::openString, 5, 45, "415.3"},
                    LookupCase{"E5d_open_5", modes::E5d, Target::openString, 5, 45, "415.3"},
                    LookupCase{"E13d_open_5", modes::E13d, Target::openString, 5, 45, "415.3"}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.what); });

// The lowest fret lies one above the lowest open string, 9 against 8. The highest is 22 above an
// uncapoed open string at 41, which gives 63. Open strings raised by a capo reach 45.
TEST(NoteLookupRange, EveryModeStaysWithinTheNeck) {
    for (int mode = 1; mode <= kModeCount; ++mode) {
        for (int id = 0; id < kFretButtonCount; ++id) {
            const std::optional<PitchIndex> pitch = fretPitch(mode, id);
            ASSERT_TRUE(pitch.has_value()) << "mode " << mode << " fret " << id;
            EXPECT_GE(*pitch, 9) << "mode " << mode << " fret " << id;
            EXPECT_LE(*pitch, 63) << "mode " << mode << " fret " << id;
        }
        for (int id = 0; id < kStringCount; ++id) {
            const std::optional<PitchIndex> pitch = openStringPitch(mode, id);
            ASSERT_TRUE(pitch.has_value()) << "mode " << mode << " string " << id;
            EXPECT_GE(*pitch, 8) << "mode " << mode << " string " << id;
            EXPECT_LE(*pitch, 45) << "mode " << mode << " string " << id;
        }
    }
}

TEST(NoteLookupRange, LowestAndHighestOpenStrings) {
    std::set<std::pair<int, int>> lowest, highest;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        for (int id = 0; id < kStringCount; ++id) {
            const PitchIndex pitch = *openStringPitch(mode, id);
            if (pitch == 8) {
                lowest.insert({mode, id});
            }
            if (pitch == 45) {
                highest.insert({mode, id});
            }
        }
    }
    EXPECT_EQ(lowest, (std::set<std::pair<int, int>>{{modes::E14, 0}}));
    EXPECT_EQ(highest,
              (std::set<std::pair<int, int>>{{modes::E4d, 5}, {modes::E5d, 5}, {modes::E13d, 5}}));
}

// The capo is in the mode already: a fret sounds the same with or without it.
TEST(NoteLookupRange, FretsIgnoreTheCapo) {
    for (int mode = 1; mode <= kModeCount; ++mode) {
        const int family = findMode(mode)->family;
        for (int id = 0; id < kFretButtonCount; ++id) {
            // The family's open string is the one without the capo. In E4a, string 0 with the capo
            // is 13, and fret 0 is 13 as well, because the family's string is 12 and 12 + 0 + 1 =
            // 13. An empty optional equals no number, so a missing fret fails here too.
            EXPECT_EQ(fretPitch(mode, id), *openStringPitch(family, id / 22) + id % 22 + 1)
                << "mode " << mode << " fret " << id;
        }
    }
}

TEST(NoteLookupRange, NothingOutsideTheCatalogueOrTheButtons) {
    // 36 has to lie past the last mode, so this list must change if the catalogue grows to it.
    for (const int mode : {-1, 0, 36, 1000}) {
        EXPECT_EQ(findMode(mode), nullptr) << mode;
        EXPECT_FALSE(fretPitch(mode, 0).has_value()) << mode;
        EXPECT_FALSE(openStringPitch(mode, 0).has_value()) << mode;
    }
    for (const int id : {-1, 132, 500}) {
        EXPECT_FALSE(fretPitch(modes::E1, id).has_value()) << id;
    }
    for (const int id : {-1, 6, 22}) {
        EXPECT_FALSE(openStringPitch(modes::E1, id).has_value()) << id;
    }
    EXPECT_TRUE(fretPitch(modes::E15, 131).has_value());
    EXPECT_TRUE(openStringPitch(modes::E15, 5).has_value());
}

TEST(TuningCatalogue, RecordsAreFoundByIdNameAndSetter) {
    for (int mode = 1; mode <= kModeCount; ++mode) {
        ASSERT_NE(findMode(mode), nullptr);
        EXPECT_EQ(findMode(mode)->modeId, mode);
        // Compares addresses: the search by name must end at the same record as the search by id,
        // which also fails if two modes share a name.
        EXPECT_EQ(findModeByConstantName(findMode(mode)->constantName), findMode(mode));
    }
    EXPECT_EQ(findModeByConstantName("E14d")->modeId, 34);
    EXPECT_EQ(findModeByConstantName("E16"), nullptr);
    EXPECT_EQ(findModeBySetter("GuitarAopenA")->modeId, modes::E7);
    EXPECT_EQ(findModeBySetter("GuitarEGGDGBD")->modeId, modes::E15);
    EXPECT_EQ(findModeBySetter(""), nullptr);
}

TEST(TuningCatalogue, OnlyStandardTuningIsNotOpen) {
    for (const TuningMode& mode : kTuningModes) {
        EXPECT_EQ(mode.openMode, mode.modeId == modes::E1 ? "no" : "yes") << mode.constantName;
    }
}

TEST(TuningCatalogue, FifteenSettersOneForEachBaseMode) {
    // A mode without a setter of its own holds an empty text there, as E13c does, and is not
    // counted.
    const auto setters = std::count_if(kTuningModes.begin(), kTuningModes.end(),
                                       [](const TuningMode& m) { return !m.modeSetter.empty(); });
    EXPECT_EQ(setters, 15);
    EXPECT_EQ(findMode(modes::E1)->modeSetter, "GuitarE");
    EXPECT_TRUE(findMode(modes::E13c)->modeSetter.empty());
}

TEST(LabelFields, AcousticFieldAndEveryModeField) {
    EXPECT_EQ(labelOfField("GnA1"), "Acoustic Standard Tuning EADGBE");
    EXPECT_EQ(labelOfField("GnE1"), "Standard Tuning EADGBE");
    EXPECT_EQ(labelOfField("GnE2"), "Open-D     (Corvell)      DADF#AD");
    EXPECT_EQ(labelOfField("GnE14b"), "AAEABE    *Contra");
    for (const TuningMode& mode : kTuningModes) {
        EXPECT_EQ(labelOfField(mode.labelField), mode.label) << mode.labelField;
    }
    // The set merges repeated names, so this counts distinct fields rather than table entries.
    std::set<std::string_view> fields;
    for (const LabelField& entry : kLabelFields) {
        fields.insert(entry.field);
    }
    EXPECT_EQ(fields.size(), 36u);
}

TEST(LabelFields, UnknownFieldHasNoLabel) {
    // E1 is a mode's constant name, not a field name: the lookup must not take one for the other.
    for (const char* field : {"GnE16", "GnE4e", "GnA2", "E1", ""}) {
        EXPECT_FALSE(labelOfField(field).has_value()) << field;
    }
}

} // namespace
} // namespace plectaro
