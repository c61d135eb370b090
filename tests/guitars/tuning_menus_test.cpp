/*
 * Drives the two tuning menu pages through a headless app and checks what a learner's taps and
 * swipes do to the position and the shared state. One table of buttons feeds most of the tests:
 * each row gives a button's page and the state its tap must leave. A test starts at home, opens a
 * page, taps, then reads position and state. Positions 56 and 57 are the two pages and 69 is the
 * acoustic neck.
 */
#include "model/language.hpp"
#include "model/tuning_catalogue.hpp"
#include "support/headless_app.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using runtime::EventType;
using testing::HeadlessApp;
using testing::Stroke;

// One expected row: `mode` and `openMode` are compared with GuitarFretMode and OpenMode after the
// tap, and `capoFamily` says whether the tap also turns CapoMode to "off".
struct Button {
    int page;
    const char* name;
    int mode;
    const char* openMode;
    bool capoFamily;
};

// Row order matters: the layout test reads it as top to bottom, and the variant test takes row 14,
// the last one, as a page 2 button. The modes therefore need not rise: E13 closes the table after
// E15.
constexpr Button kButtons[] = {
    {1, "GuitarElectric", modes::E1, "no", false},
    {1, "GuitarElectricOpenD", modes::E2, "yes", false},
    {1, "GuitarElectricOpenG", modes::E3, "yes", false},
    {1, "GuitarElectricBEBEBE", modes::E4, "yes", true},
    {1, "GuitarElectricCGCFCE", modes::E5, "yes", true},
    {1, "GuitarElectricOPENC6", modes::E6, "yes", false},
    {1, "GuitarAcousticOPENA", modes::E7, "yes", false},
    {1, "GuitarElectricOpenE", modes::E8, "yes", false},
    {2, "GuitarElectricDropD", modes::E9, "yes", false},
    {2, "GuitarElectricDODropD", modes::E10, "yes", false},
    {2, "GuitarElectricDADDAD", modes::E11, "yes", true},
    {2, "GuitarElectricDADGAD", modes::E12, "yes", false},
    {2, "GuitarElectricGGDGAD", modes::E14, "yes", true},
    {2, "GuitarElectricGGDGBD", modes::E15, "yes", false},
    {2, "GuitarElectricBBDGBE", modes::E13, "yes", true},
};

// Must be called from home, since page 2 is reached only by swiping on from page 1. A failed
// ASSERT here leaves this helper alone; the calling test runs on.
void openPage(HeadlessApp& h, int page) {
    h.tap("SIXStringGuitar");
    if (page == 2) {
        testing::swipe(h, Stroke::Down);
    }
    ASSERT_EQ(h.position(), page == 1 ? 56 : 57);
}

// Only the plain "GuitarElectric" passes false as the last argument; compare GuitarElectricDE with
// GuitarElectricDropD_DE below. The string_view makes this a comparison of characters, not of
// pointers.
std::string variantOf(const Button& b, std::string_view lang) {
    return variantName(b.name, lang, std::string_view(b.name) != "GuitarElectric");
}

// The table is the order in which each page wires its buttons, and the page lists them in
// that order from the top.
TEST(TuningButtons, EachPageListsItsButtonsFromTheTopInTableOrder) {
    HeadlessApp h;
    h.startToHome();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        runtime::Node& layer = h.app->layer(page == 1 ? "menu1Layer" : "menu2Layer");
        // Lower than any real y, so the first button passes. Since y grows downwards and the check
        // is strict, two buttons at the same height fail.
        double above = -1e9;
        int shown = 0;
        for (const Button& b : kButtons) {
            if (b.page != page) {
                continue;
            }
            runtime::Node* button = layer.find(b.name);
            ASSERT_NE(button, nullptr) << b.name;
            EXPECT_GT(button->y, above) << b.name << " is not below the button before it";
            above = button->y;
            ++shown;
        }
        EXPECT_EQ(shown, page == 1 ? 8 : 7);
    }
}

TEST(TuningButtons, EachOpensTheAcousticNeckInItsMode) {
    for (const Button& b : kButtons) {
        SCOPED_TRACE(b.name);
        HeadlessApp h;
        h.startToHome();
        openPage(h, b.page);
        // Set after the page is open and just before the tap, so the 0 and the "off" checked below
        // can only come from the tap.
        h.state().CapoNum = 2;
        h.state().CapoMode = "on";
        h.tap(b.name);
        EXPECT_EQ(h.position(), 69);
        EXPECT_EQ(h.state().GuitarFretMode, b.mode);
        EXPECT_EQ(h.state().OpenMode, b.openMode);
        EXPECT_EQ(h.state().CapoNum, 0);
        // Only the capo families reset the capo; the others leave it as it was.
        EXPECT_EQ(h.state().CapoMode, b.capoFamily ? "off" : "on");
    }
}

TEST(TuningButtons, ASecondPressBeforeTheNeckOpensDoesNothing) {
    HeadlessApp h;
    h.startToHome();
    openPage(h, 1);
    runtime::Node& chosen = h.control("GuitarElectricOpenD");
    h.tap(chosen);
    ASSERT_EQ(h.state().GuitarFretMode, modes::E2);
    EXPECT_EQ(chosen.listenerCount(EventType::Press), 0);
    EXPECT_EQ(h.control("GuitarElectricOpenG").listenerCount(EventType::Press), 1)
        << "the other buttons stay wired";
    // While an advertisement stands over the page the button is still there to be pressed.
    h.state().CapoNum = 3;
    // Dispatched straight to the node. A live listener would set CapoNum back to 0, as any tuning
    // choice does, so the 3 surviving shows that nothing ran.
    runtime::Event press;
    press.type = EventType::Press;
    chosen.dispatch(press);
    EXPECT_EQ(h.state().CapoNum, 3);
}

TEST(TuningButtons, EachVisitWiresThemOnceAgain) {
    HeadlessApp h;
    h.startToHome();
    // If each visit added listeners without removing the old ones, the count at the end would be
    // above 1. The Menu key has to lead home each time, because openPage starts there.
    for (int visit = 0; visit < 5; ++visit) {
        openPage(h, 1);
        h.tap("GuitarElectric");
        testing::closeHouseAdIfShown(h);
        testing::pressKey(h, runtime::keys::Menu);
    }
    openPage(h, 1);
    for (const Button& b : kButtons) {
        if (b.page == 1) {
            EXPECT_EQ(h.control(b.name).listenerCount(EventType::Press), 1) << b.name;
        }
    }
}

TEST(TuningButtons, EveryVariantLanguageShowsItsCopiesAndTheyWork) {
    for (std::string_view lang : kVariantLanguages) {
        SCOPED_TRACE(std::string(lang));
        HeadlessApp h;
        h.fakes.device.given.languageCode = std::string(lang);
        h.startToHome();
        for (int page : {1, 2}) {
            if (page == 1) {
                openPage(h, 1);
            } else {
                // Page 1 is already open here, so a swipe suffices; openPage would look for the
                // home button again.
                testing::swipe(h, Stroke::Down);
                ASSERT_EQ(h.position(), 57);
            }
            for (const Button& b : kButtons) {
                if (b.page == page) {
                    EXPECT_FALSE(h.control(b.name).visible) << b.name;
                    EXPECT_TRUE(h.control(variantOf(b, lang)).visible) << variantOf(b, lang);
                }
            }
        }
        // The loop ended on page 2, which is where row 14 stands.
        h.tap(variantOf(kButtons[14], lang));
        EXPECT_EQ(h.position(), 69);
        EXPECT_EQ(h.state().GuitarFretMode, modes::E13);
    }
}

TEST(TuningButtons, GermanPage2) {
    HeadlessApp h;
    // A code with a region must select the same German copies as plain "de".
    h.fakes.device.given.languageCode = "de_DE";
    h.startToHome();
    openPage(h, 2);
    h.tap("GuitarElectricDropD_DE");
    EXPECT_EQ(h.position(), 69);
    EXPECT_EQ(h.state().GuitarFretMode, modes::E9);
}

TEST(TuningButtons, EnglishKeepsTheBaseButtons) {
    HeadlessApp h;
    h.startToHome();
    openPage(h, 1);
    EXPECT_TRUE(h.control("GuitarElectric").visible);
    EXPECT_FALSE(h.control("GuitarElectricDE").visible);
    EXPECT_FALSE(h.control("GuitarAcousticOPENA_PL").visible);
}

TEST(MenuPages, EnteringAPageTurnsDragScrollingOff) {
    HeadlessApp h;
    h.startToHome();
    // Raised to 1 before each entry, so that the 0 shows this page's entry cleared it.
    h.state().LockedOrNot = 1;
    h.tap("SIXStringGuitar");
    EXPECT_EQ(h.state().LockedOrNot, 0);
    h.state().LockedOrNot = 1;
    testing::swipe(h, Stroke::Down);
    ASSERT_EQ(h.position(), 57);
    EXPECT_EQ(h.state().LockedOrNot, 0);
}

TEST(MenuPages, ATuningChosenAfterTheElectricNeckStillOpensTheAcousticOne) {
    HeadlessApp h;
    h.startToHome();
    openPage(h, 1);
    h.tap("GuitarElectric");
    testing::closeHouseAdIfShown(h);
    h.runtime.sequence().gotoAndStop(67); // the guitar switch on the neck
    h.tap(h.app->onLayer("electricLayer", "GUITAR_BACK_ELECTRIC"));
    ASSERT_EQ(h.position(), 56);
    h.tap("GuitarElectricOpenG");
    EXPECT_EQ(h.position(), 69);
}

} // namespace
} // namespace plectaro
