/*
 * Holds the picture names of the neck and the string strip, for both guitars, against written
 * examples and against the capo rules. The mode id and the electric flag together select a name,
 * and no two selections may share one. The capo button and the capo mark in a neck's name are
 * compared mode by mode with isCapoFamilyBase and isCapoMode, so a change to the families has to
 * be carried into the assets too.
 */
#include "model/capo_families.hpp"
#include "model/fretboard_assets.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace plectaro {
namespace {

TEST(FretboardAssets, NamedExamples) {
    // A mode's two names cannot be derived from each other. For E4b the neck gives the open tuning
    // and the position, BEBEBE with CAPO2, while the strip gives the notes two semitones higher, B
    // to C# and E to F#.
    EXPECT_EQ(neckAssetName(modes::E4b, true), "FRETSCROedgy_G_BEBEBE_CAPO2");
    EXPECT_EQ(stringsAssetName(modes::E4b, true), "TUNERSCROLLedgy_G_CshFshCshFshCshFsh");
    EXPECT_EQ(neckAssetName(modes::E1, false), "FRETSCRO_G");
    EXPECT_EQ(stringsAssetName(modes::E1, false), "TUNERSCROLL_G");
    EXPECT_EQ(neckAssetName(modes::E11a, false), "FRETSCRO_G_DADDAD_CAPO1");
    EXPECT_EQ(stringsAssetName(modes::E11a, false), "TUNERSCROLL_G_DADDAD_CAPO1");
}

// Open-tuning necks are spelled with a capital O, their strips with a small o.
TEST(FretboardAssets, OpenTuningCapitals) {
    EXPECT_EQ(neckAssetName(modes::E2, false), "FRETSCRO_G_OpenD");
    EXPECT_EQ(stringsAssetName(modes::E2, false), "TUNERSCROLL_G_openD");
    EXPECT_EQ(neckAssetName(modes::E6, true), "FRETSCROedgy_G_OpenC6");
    EXPECT_EQ(stringsAssetName(modes::E6, true), "TUNERSCROLLedgy_G_openC6");
}

TEST(FretboardAssets, EveryNameIsItsOwn) {
    std::set<std::string> names;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        for (const bool electric : {false, true}) {
            // value() throws when a mode has no name, so a gap in the table fails the test instead
            // of quietly shrinking the set.
            names.insert(neckAssetName(mode, electric).value());
            names.insert(stringsAssetName(mode, electric).value());
        }
    }
    // 35 modes * 2 guitars * 2 pictures = 140; any shared name would make the set smaller.
    EXPECT_EQ(names.size(), 140u);
}

TEST(FretboardAssets, NothingForUnknownModes) {
    for (const int mode : {-1, 0, 36}) {
        EXPECT_EQ(findFretboardAssets(mode), nullptr);
        for (const bool electric : {false, true}) {
            EXPECT_FALSE(neckAssetName(mode, electric).has_value()) << mode;
            EXPECT_FALSE(stringsAssetName(mode, electric).has_value()) << mode;
        }
    }
}

TEST(FretboardAssets, CapoButtonPerMode) {
    int off = 0, on = 0, none = 0;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        const CapoButton button = findFretboardAssets(mode)->capoButton;
        off += button == CapoButton::capoOff ? 1 : 0;
        on += button == CapoButton::capoOn ? 1 : 0;
        none += button == CapoButton::none ? 1 : 0;
        // The button goes with the present state, not with what a press does: a family base has
        // capoOff, a capo variant has capoOn.
        EXPECT_EQ(button == CapoButton::capoOff, isCapoFamilyBase(mode)) << "mode " << mode;
        EXPECT_EQ(button == CapoButton::capoOn, isCapoMode(mode)) << "mode " << mode;
    }
    EXPECT_EQ(off, 5);
    EXPECT_EQ(on, 20);
    // The remaining modes belong to no capo family: 35 - 5 - 20 = 10.
    EXPECT_EQ(none, 10);
    EXPECT_EQ(capoButtonName(CapoButton::capoOff), "capoOff");
    EXPECT_EQ(capoButtonName(CapoButton::capoOn), "capoOn");
    EXPECT_EQ(capoButtonName(CapoButton::none), "");
}

// The badge lives in exactly the necks of the twenty capo modes, on both guitars.
TEST(FretboardAssets, CapoNecksAreTheCapoModes) {
    for (int mode = 1; mode <= kModeCount; ++mode) {
        for (const bool electric : {false, true}) {
            EXPECT_EQ(isCapoNeck(*neckAssetName(mode, electric)), isCapoMode(mode))
                << "mode " << mode << (electric ? " electric" : " acoustic");
            // A strip name can end in a capo mark as well, as TUNERSCROLL_G_DADDAD_CAPO1 does, so
            // isCapoNeck must not go by the ending alone.
            EXPECT_FALSE(isCapoNeck(*stringsAssetName(mode, electric))) << "mode " << mode;
        }
    }
    // Rejected are positions outside 1 to 4, a mark without its digit, a mark with no neck name
    // before it, an empty name and a neck without a capo.
    for (const char* name : {"FRETSCRO_G_BEBEBE_CAPO5", "FRETSCRO_G_BEBEBE_CAPO0",
                             "FRETSCRO_G_BEBEBE_CAPO", "_CAPO1", "", "FRETSCRO_G"}) {
        EXPECT_FALSE(isCapoNeck(name)) << name;
    }
}

} // namespace
} // namespace plectaro
