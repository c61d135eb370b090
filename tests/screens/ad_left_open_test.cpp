#include "support/fretboard_path.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>

// Found by the storm (seed 58): a house interstitial covering a neck stays up when the menu
// key goes home; closing it there used to open the acoustic neck with no tuning at all.
namespace plectaro {
namespace {

using namespace testing;

// No network ad has loaded, so a tuning choice shows the house interstitial over the neck.
void chooseATuningUnderAHouseAd(HeadlessApp& h) {
    h.startToHome();
    h.tap("SIXStringGuitar");
    h.tap("GuitarElectric");
    ASSERT_EQ(h.position(), 69);
    ASSERT_TRUE(h.control("houseInterstitials").visible) << "no house interstitial shows";
    if (!h.control("addExitBtnInstance").visibleOnStage()) {
        // Pictures 7 to 12 carry no close button; the learner waits for one that does.
        h.control("addExitBtnInstance").visible = true;
    }
}

TEST(AdLeftOpen, ClosingAHouseInterstitialAtHomeStaysHome) {
    HeadlessApp h;
    chooseATuningUnderAHouseAd(h);
    pressKey(h, runtime::keys::Menu);
    ASSERT_EQ(h.position(), 53);
    h.tap("addExitBtnInstance");
    EXPECT_FALSE(h.control("houseInterstitials").visible);
    EXPECT_EQ(h.position(), 53);
    EXPECT_EQ(h.state().GuitarFretMode, 0);
}

TEST(AdLeftOpen, ClosingItOnTheNeckStillLeavesTheLearnerOnTheNeck) {
    HeadlessApp h;
    chooseATuningUnderAHouseAd(h);
    h.tap("addExitBtnInstance");
    EXPECT_FALSE(h.control("houseInterstitials").visible);
    EXPECT_EQ(h.position(), 69);
    EXPECT_EQ(h.state().GuitarFretMode, modes::E1);
}

} // namespace
} // namespace plectaro
