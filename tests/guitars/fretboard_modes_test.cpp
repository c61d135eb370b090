/*
 * Walks the modes from 1 to kModeCount, each in a fresh app, and holds the built fretboard against
 * the model's tables. The acoustic screen is checked first, then the electric one in the same app,
 * reached by the on-screen switch. On both, the loop compares pane sources, then button names, ids
 * and tones, then which controls show. The expected pitches come from fretPitch and
 * openStringPitch, so a change to those tables changes what this test demands.
 */
#include "model/fret_buttons.hpp"
#include "model/fretboard_assets.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

// Every mode on both guitars: the right artwork, every button found and numbered, every
// button sounding the catalogue's note, and the controls the mode offers.
TEST(FretboardModes, EveryModeOnBothGuitarsBuildsItsNeck) {
    for (int mode = 1; mode <= kModeCount; ++mode) {
        HeadlessApp h;
        openAcoustic(h, mode);
        // False must come first: the electric screen is reached by tapping from the acoustic one,
        // so its pass also proves that the mode carries over.
        for (bool electric : {false, true}) {
            if (electric) {
                tapOnScreen(h, "GOelectric");
            }
            const std::string where =
                std::string(modeRecord(mode).constantName) + (electric ? " electric" : " acoustic");
            ASSERT_EQ(h.position(), electric ? kElectric : kAcoustic) << where;
            EXPECT_EQ(neckPane(h).source(), *neckAssetName(mode, electric)) << where;
            EXPECT_EQ(stringsPane(h).source(), *stringsAssetName(mode, electric)) << where;
            const services::Timbre timbre =
                electric ? services::Timbre::Electric : services::Timbre::Acoustic;
            // A wrong size ends the whole test here, before the loop asks for ids up to 131.
            ASSERT_EQ(h.state().fretboardArr.size(), 132u) << where;
            for (int id = 0; id < 132; ++id) {
                runtime::Clip& button = fret(h, id);
                ASSERT_EQ(button.name, fretButtonName(id)) << where;
                ASSERT_TRUE(button.visibleOnStage()) << where << " " << id;
                ASSERT_EQ(button.id, id);
                // The tone is read off the button's GREENOVER frame, with no press, so neither
                // sound nor highlighting changes while 132 buttons are checked.
                auto tone = button.frameTone(button.frameOf("GREENOVER"));
                ASSERT_TRUE(tone.has_value()) << where << " " << id;
                EXPECT_DOUBLE_EQ(tone->frequencyHz, frequencyHz(*fretPitch(mode, id)));
                EXPECT_EQ(tone->timbre, timbre);
            }
            for (int id = 0; id < 6; ++id) {
                runtime::Clip& button = openString(h, id);
                ASSERT_EQ(button.name, openStringButtonName(id)) << where;
                auto tone = button.frameTone(button.frameOf("GREENOVER"));
                ASSERT_TRUE(tone.has_value()) << where << " " << id;
                EXPECT_DOUBLE_EQ(tone->frequencyHz, frequencyHz(*openStringPitch(mode, id)));
                EXPECT_EQ(tone->timbre, timbre);
            }
            const CapoButton capo = findFretboardAssets(mode)->capoButton;
            // Both buttons are compared with the same catalogue value, so they can't both show,
            // and a mode whose value is neither must hide both.
            EXPECT_EQ(onScreen(h, "capoOff").visible, capo == CapoButton::capoOff) << where;
            EXPECT_EQ(onScreen(h, "capoOn").visible, capo == CapoButton::capoOn) << where;
            EXPECT_EQ(neckPane(h).content()->find("BIGcapo") != nullptr, capo == CapoButton::capoOn)
                << where;
            EXPECT_EQ(onScreen(h, "SameNotesOnBtn").visible, mode == modes::E1) << where;
            const auto top = electric ? artwork::layers::ElectricTop : artwork::layers::AcousticTop;
            EXPECT_EQ(h.app->onLayer(top, "helpPopFretsButt_G").visible, mode == modes::E1)
                << where;
            EXPECT_EQ(h.app->onLayer(top, "helpPopFretsButt_GO").visible, mode != modes::E1)
                << where;
        }
    }
}

} // namespace
} // namespace plectaro
