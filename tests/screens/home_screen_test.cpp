/*
 * Checks what entering home (position 53) does: it clears what a playing session leaves, writes
 * the tuning tables, lays out the bars and buttons for the resolution, and attaches its handlers.
 * Each case starts its own app, so no state carries over from one to the next. Device values are
 * given before startToHome, because home depends on them on the way in; the tests then drive the
 * app with taps, swipes and keys and read back state, controls and listener counts.
 */
#include "model/tuning_catalogue.hpp"
#include "support/headless_app.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using runtime::EventType;
using testing::HeadlessApp;
using testing::Stroke;

TEST(HomeEntry, ResetsWhatACapoSessionLeaves) {
    HeadlessApp h;
    h.startToHome();
    h.tap("SIXStringGuitar");
    testing::swipe(h, Stroke::Down);
    h.tap("GuitarElectricBBDGBE");
    ASSERT_EQ(h.position(), 69);
    // What three capo steps and a few toggles on the acoustic neck leave behind.
    AppState& s = h.state();
    s.GuitarFretMode = modes::E13c;
    s.CapoNum = 3;
    s.CapoMode = "on";
    s.isAcoustic = 1;
    s.SameNotesOffOn = 1;
    s.MultiNotesOffOn = 1;
    s.LockedOrNot = 1;
    s.killListeners = 1;
    // The extra entries make the stack deeper than one back step could undo, so home has to
    // replace it whole with {53}.
    s.navStack.insert(s.navStack.end(), {69, 69, 69});
    s.recentFrame = 69;
    s.previousFrame = 69;
    testing::pressKey(h, runtime::keys::Menu);
    ASSERT_EQ(h.position(), 53);
    EXPECT_EQ(s.GuitarFretMode, 0);
    EXPECT_EQ(s.CapoNum, 0);
    EXPECT_EQ(s.CapoMode, "0");
    EXPECT_EQ(s.OpenMode, "0");
    EXPECT_EQ(s.isAcoustic, 0);
    EXPECT_EQ(s.SameNotesOffOn, 0);
    EXPECT_EQ(s.MultiNotesOffOn, 0);
    EXPECT_EQ(s.LockedOrNot, 0);
    EXPECT_EQ(s.killListeners, 0);
    EXPECT_EQ(s.navStack, std::vector<int>{53});
    EXPECT_EQ(s.recentFrame, 0);
    EXPECT_EQ(s.previousFrame, 0);
}

TEST(HomeEntry, WritesTheCatalogueConstantsAndLabels) {
    HeadlessApp h;
    h.startToHome();
    const AppState& s = h.state();
    // The counts pin the whole tables: an entry added or dropped fails here even though only a few
    // values are spot-checked below.
    EXPECT_EQ(s.modeConstants.size(), 35u);
    EXPECT_EQ(s.tuningLabels.size(), 36u);
    EXPECT_EQ(s.modeConstants.at("E13c"), modes::E13c);
    EXPECT_EQ(s.modeConstants.at("E15"), 35);
    EXPECT_EQ(s.tuningLabels.at("GnA1"), "Acoustic Standard Tuning EADGBE");
    EXPECT_EQ(s.tuningLabels.at("GnE1"), "Standard Tuning EADGBE");
}

TEST(HomeEntry, ExitPictureAndKeysByPlatform) {
    struct Case {
        const char* versionS;
        bool exitPicture;
        int keyHandlers;
    };
    // The counts are exact, zero on iOS and one on Android, so a key handler attached twice fails
    // as surely as a missing one.
    for (const Case& c : {Case{"IOS 17,0,0,1", false, 0}, Case{"AND 34,0,0,1", true, 1}}) {
        HeadlessApp h;
        h.fakes.device.given.versionS = c.versionS;
        h.startToHome();
        EXPECT_EQ(h.control("AndroidExitPic").visible, c.exitPicture) << c.versionS;
        EXPECT_EQ(h.stage().listenerCount(EventType::KeyDown), c.keyHandlers) << c.versionS;
        EXPECT_EQ(h.stage().listenerCount(EventType::KeyUp), c.keyHandlers) << c.versionS;
    }
}

TEST(HomeLayout, BarsAndButtonsByResolution) {
    struct Case {
        int resX;
        int resY;
        double topWidth;
        double footerWidth;
        double menuX;
    };
    // Widths are resX times the row's percentage: 56 % of 1080 is 604.8. The 640 x 1136 row has a
    // different share for each bar, 93 % giving 595.2 at the top and 92 % giving 588.8 in the
    // footer.
    const Case cases[] = {
        {900, 1600, 600, 600, 24},  // in no row: as placed, centred only
        {1200, 1600, 648, 648, 24}, // 54 % of 1200, whatever the height
        {1200, 1920, 648, 648, 24},
        {1536, 2048, 752.64, 752.64, -60}, // 49 % of 1536, buttons moved sideways
        {1536, 1900, 752.64, 752.64, -60},
        {640, 1136, 595.2, 588.8, 24},
        {1080, 1920, 604.8, 604.8, 10}, // menu and back moved apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.resX) + " x " + std::to_string(c.resY));
        HeadlessApp h;
        h.fakes.device.given.resX = c.resX;
        h.fakes.device.given.resY = c.resY;
        h.startToHome();
        const runtime::Node& top = h.control("GOLDBARmenu");
        const runtime::Node& footer = h.control("GOLDBARfooter");
        EXPECT_NEAR(top.width, c.topWidth, 1e-9);
        EXPECT_NEAR(footer.width, c.footerWidth, 1e-9);
        // x is a bar's left edge, so a bar 752.64 wide starts at -56.32 and overhangs both sides
        // of the stage alike.
        EXPECT_NEAR(top.x, (640 - c.topWidth) / 2, 1e-9);
        EXPECT_NEAR(footer.x, (640 - c.footerWidth) / 2, 1e-9);
        EXPECT_DOUBLE_EQ(h.control("menubuttonG").x, c.menuX);
        EXPECT_DOUBLE_EQ(h.control("houseBanners").y, top.y);
    }
}

TEST(HomeLayout, TimeIndicatorFollowsTheTopBarAsPlaced) {
    HeadlessApp h;
    h.fakes.device.given.resX = 1125;
    h.fakes.device.given.resY = 2436; // a row that moves the top bar up into the notch band
    h.startToHome();
    EXPECT_LT(h.control("GOLDBARmenu").y, 0);
    // The indicator's position stays 0 although the bar's y is now negative, while the house
    // banner does take the moved bar's y.
    EXPECT_DOUBLE_EQ(h.state().timeIndicatorPosition, 0);
    EXPECT_DOUBLE_EQ(h.control("houseBanners").y, h.control("GOLDBARmenu").y);
}

TEST(HomeWiring, TenEntriesWireEachHandlerOnce) {
    HeadlessApp h;
    h.startToHome();
    // Each round trip enters home again, eleven entries with the first; a handler added anew on
    // each entry would raise its count above 1.
    for (int entry = 0; entry < 10; ++entry) {
        h.tap("SIXStringGuitar");
        h.tap("menubuttonG");
    }
    ASSERT_EQ(h.position(), 53);
    for (const char* name :
         {"menubuttonG", "backButtonNew", "ABOUT", "HELP", "exitbutton", "SIXStringGuitar",
          "SIXStringGuitar2", "addExitBtnInstance", "houseInterstitials", "houseBanners"}) {
        EXPECT_EQ(h.control(name).listenerCount(EventType::Press), 1) << name;
    }
    EXPECT_EQ(h.stage().listenerCount(EventType::KeyDown), 1);
    EXPECT_EQ(h.stage().listenerCount(EventType::KeyUp), 1);
    // A back button wired twice would take two back steps and land at home.
    h.tap("SIXStringGuitar2");
    testing::swipe(h, Stroke::Down);
    h.tap("backButtonNew");
    EXPECT_EQ(h.position(), 56);
    EXPECT_EQ(h.state().navStack, (std::vector<int>{53, 56}));
}

} // namespace
} // namespace plectaro
