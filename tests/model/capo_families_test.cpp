/*
 * Pins down the capo rules from two sides. Plain lookups say which modes are family bases, which
 * variant belongs to a position and which base a variant leads back to; findCapoStep says where a
 * press on the capo button leads. The lookups are checked against ids written out here, while the
 * steps are also walked as a cycle in which one step's new mode is the key for the next search.
 * Ids that are no mode, such as 0, must give an empty answer or a null step, not a neighbour's
 * data.
 */
#include "model/capo_families.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro {
namespace {

TEST(CapoFamilies, BasesAndTheirBlocks) {
    const std::vector<int> bases{modes::E4, modes::E5, modes::E11, modes::E13, modes::E14};
    std::vector<int> found;
    int capoModes = 0;
    // Mode ids start at 1, so the loop includes kModeCount. Bases are collected in ascending id
    // order, which is the order the expected list must keep.
    for (int mode = 1; mode <= kModeCount; ++mode) {
        if (isCapoFamilyBase(mode)) {
            found.push_back(mode);
        }
        capoModes += isCapoMode(mode) ? 1 : 0;
    }
    EXPECT_EQ(found, bases);
    // Five families with four variants each make 5 * 4 = 20; the bases themselves do not count as
    // capo modes.
    EXPECT_EQ(capoModes, 20);
    EXPECT_FALSE(isCapoFamilyBase(0));
    EXPECT_FALSE(isCapoMode(36));
}

TEST(CapoFamilies, VariantByPosition) {
    // Position 0 means no capo and gives the base back, so positions 1 to 4 map to a to d. The 5
    // and -1 below lie just outside that range.
    EXPECT_EQ(capoVariant(modes::E4, 0), modes::E4);
    EXPECT_EQ(capoVariant(modes::E4, 2), modes::E4b);
    EXPECT_EQ(capoVariant(modes::E14, 4), modes::E14d);
    EXPECT_EQ(capoVariant(modes::E11, 1), modes::E11a);
    EXPECT_FALSE(capoVariant(modes::E4, 5).has_value());
    EXPECT_FALSE(capoVariant(modes::E4, -1).has_value());
    EXPECT_FALSE(capoVariant(modes::E4a, 1).has_value()) << "a variant is no family base";
    EXPECT_FALSE(capoVariant(modes::E6, 1).has_value()) << "E6 takes no capo";
}

TEST(CapoFamilies, FamilyBaseOfAnyMode) {
    EXPECT_EQ(familyBase(modes::E13c), modes::E13);
    EXPECT_EQ(familyBase(modes::E12), modes::E12);
    EXPECT_FALSE(familyBase(0).has_value());
}

// Taking the capo off works on the id ranges, base mode included.
TEST(CapoFamilies, CapoOffLeadsToTheBase) {
    struct Range {
        int first, last, base;
    };
    // A range spans five ids, the base and its four variants, so 4 to 8 all lead to E4.
    const Range ranges[] = {{4, 8, modes::E4},
                            {9, 13, modes::E5},
                            {19, 23, modes::E11},
                            {25, 29, modes::E13},
                            {30, 34, modes::E14}};
    for (const Range& range : ranges) {
        for (int mode = range.first; mode <= range.last; ++mode) {
            EXPECT_EQ(capoOffMode(mode), range.base) << "mode " << mode;
        }
    }
    // These ids sit around the ranges: 3 just below the first, 14 and 18 at the edges of the gap
    // between E5 and E11, 24 alone between E11 and E13, 35 just above the last.
    for (const int mode : {0, 1, 2, 3, 14, 18, 24, 35, 36}) {
        EXPECT_FALSE(capoOffMode(mode).has_value()) << "mode " << mode;
    }
}

TEST(CapoSteps, FirstPressPutsTheCapoOnAtOne) {
    const CapoStep* step = findCapoStep(modes::E4, "off");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->newCapoNum, 1);
    EXPECT_EQ(step->newMode, modes::E4a);
    EXPECT_EQ(step->labelField, "GnE4a");
    EXPECT_TRUE(step->capoGoesOn);
}

TEST(CapoSteps, PositionFourWrapsToOne) {
    const CapoStep* step = findCapoStep(modes::E4d, "on");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->newCapoNum, 1);
    EXPECT_EQ(step->newMode, modes::E4a);
    EXPECT_EQ(step->labelField, "GnE4a");
    // The capo is already on and only moves from 4 back to 1, so this step does not report it as
    // going on.
    EXPECT_FALSE(step->capoGoesOn);
}

// Capo on, then four presses on the badge, in every family: a, b, c, d, a.
TEST(CapoSteps, EveryFamilyCyclesThroughItsVariants) {
    for (const CapoFamily& family : kCapoFamilies) {
        int mode = family.baseMode;
        std::string capoMode = "off";
        std::vector<int> positions;
        for (int press = 0; press < 5; ++press) {
            const CapoStep* step = findCapoStep(mode, capoMode);
            ASSERT_NE(step, nullptr) << family.name << " press " << press;
            EXPECT_EQ(step->capoGoesOn, press == 0) << family.name;
            // The step repeats the label and position that findMode gives for the target mode, so
            // both sources have to change together.
            EXPECT_EQ(step->labelField, findMode(step->newMode)->labelField) << family.name;
            EXPECT_EQ(step->newCapoNum, findMode(step->newMode)->capoPosition) << family.name;
            EXPECT_EQ(findMode(step->newMode)->family, family.baseMode) << family.name;
            // The mode just reached is the next key, and the state has to become "on" with it: a
            // variant searched with "off" has no row.
            mode = step->newMode;
            capoMode = "on";
            positions.push_back(step->newCapoNum);
        }
        EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 1})) << family.name;
    }
}

TEST(CapoSteps, NoRowWhenModeAndCapoStateDisagree) {
    // Mode and state form the key together: a base matches "off" and a variant "on". The state is
    // compared as text, so "0" does not pass for "off" even with the base E11.
    EXPECT_EQ(findCapoStep(modes::E4, "on"), nullptr);
    EXPECT_EQ(findCapoStep(modes::E4a, "off"), nullptr);
    EXPECT_EQ(findCapoStep(modes::E11, "0"), nullptr);
    EXPECT_EQ(findCapoStep(modes::E1, "off"), nullptr);
    EXPECT_EQ(findCapoStep(modes::E6, "on"), nullptr);
    EXPECT_EQ(findCapoStep(0, "off"), nullptr);
}

} // namespace
} // namespace plectaro
