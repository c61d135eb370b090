/*
 * Checks the acoustic and electric fretboard screens as a user moves between them: what differs,
 * what carries over, and what entry builds from the state it finds. A table of expected values
 * drives the comparison of the two screens, and openScreen brings an app to either one. The later
 * tests change state or fake device settings before entry, because the screen is compared with
 * what it finds when it opens. The last test matches the letters drawn on the open-string strip
 * with the readout that a tap produces.
 */
#include "fretboard/mode_setters.hpp"
#include "guitars/pane_layout.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro {
namespace {

using namespace testing;

// One row holds what a screen must show. The body and the switch button are the ones belonging to
// that screen, while otherBody must be absent from its layer altogether, not merely hidden.
struct ScreenCase {
    int position;
    int isAcoustic;
    const char* analytics;
    const char* body;
    const char* otherBody;
    const char* switchButton;
    const char* back;
    // Text colours as 0xRRGGBB. note covers HertzDisplay, noteDisplay and noteDisplay2, hertz is
    // for HertzDisplay2, landmark for HertzDisplay3, and name for guitarName.
    std::uint32_t note, hertz, landmark, name;
};

const ScreenCase kScreens[] = {
    {kElectric, 0, "Plectaro Electric Standard Tuning EADGBE", "SOLIDBODY", "FOLK", "GOacoustic",
     "GUITAR_BACK_ELECTRIC", 0x00FF33, 0xFFFFFF, 0xFFEE00, 0xFFFFFF},
    {kAcoustic, 1, "Plectaro Acoustic Acoustic Standard Tuning EADGBE", "FOLK", "SOLIDBODY",
     "GOelectric", "GUITAR_BACK_ACOUSTIC", 0xFFFF00, 0x000000, 0x000000, 0x000000},
};

// Goes in through the acoustic screen in both cases and taps across for the electric. The ASSERT
// leaves only this helper when it fails, so the calling test still runs on.
void openScreen(HeadlessApp& h, int position, int mode) {
    openAcoustic(h, mode);
    if (position == kElectric) {
        tapOnScreen(h, "GOelectric");
    }
    ASSERT_EQ(h.position(), position);
}

TEST(FretboardScreens, EachScreenShowsItsOwnDifferences) {
    for (const ScreenCase& c : kScreens) {
        HeadlessApp h;
        openScreen(h, c.position, modes::E9);
        AppState& s = h.state();
        EXPECT_EQ(s.isAcoustic, c.isAcoustic);
        EXPECT_EQ(s.screen, c.analytics);
        EXPECT_EQ(h.fakes.analytics.views().back(), c.analytics);
        EXPECT_EQ(s.navStack.back(), c.position);
        EXPECT_TRUE(onScreen(h, c.body).visible);
        EXPECT_EQ(h.app->layer(currentLayer(h)).find(c.otherBody), nullptr);
        EXPECT_EQ(words(readout(h, "guitarName")), words(modeRecord(modes::E9).label));
        auto colour = [&](const char* field) {
            // The cast is to a reference, so a control that is not a text field throws and fails
            // the test instead of giving a meaningless colour.
            return dynamic_cast<runtime::TextField&>(onScreen(h, field)).color;
        };
        for (const char* field : {"HertzDisplay", "noteDisplay", "noteDisplay2"}) {
            EXPECT_EQ(colour(field), c.note) << field;
        }
        EXPECT_EQ(colour("HertzDisplay2"), c.hertz);
        EXPECT_EQ(colour("HertzDisplay3"), c.landmark);
        EXPECT_EQ(colour("guitarName"), c.name);
        EXPECT_EQ(readout(h, "HertzDisplay2"), "Hz");
        EXPECT_TRUE(neckPane(h).visible);
        EXPECT_TRUE(stringsPane(h).visible);
        EXPECT_TRUE(neckPane(h).emptySkins);
        EXPECT_FALSE(h.control("menubuttonG").visible);
        EXPECT_FALSE(h.control("backButtonNew").visible);
        // Every control must be reachable by a finger: the fixture's tap checks it.
        for (const char* control : {"unlocked", "MultiNotesOnBtn", c.switchButton, c.back}) {
            EXPECT_TRUE(onScreen(h, control).visible) << control;
            // Being visible is not enough. The hit test at the control's centre must return that
            // very object, so a node lying on top of it fails the check.
            const runtime::Point at = touch::centreOf(onScreen(h, control));
            EXPECT_EQ(h.stage().hitTest(at.x, at.y), &onScreen(h, control)) << control;
        }
    }
}

TEST(FretboardScreens, ChoosingATuningOpensTheAcousticScreen) {
    HeadlessApp h;
    openScreen(h, kElectric, modes::E2);
    // Calls the navigation directly while the electric screen is up, to show that the guitar last
    // seen does not decide where a chosen tuning opens.
    h.app->navigation->reDirectFrets();
    EXPECT_EQ(h.position(), kAcoustic);
}

TEST(FretboardScreens, SwitchingGuitarsKeepsModeCapoAndFlags) {
    HeadlessApp h;
    openAcoustic(h, modes::E13c);
    tapOnScreen(h, "MultiNotesOnBtn");
    // Read after the MultiNotesOnBtn tap, so that only stops caused by the switch count; the test
    // wants exactly one.
    const int stopsBefore = h.fakes.sound.stops;
    tapOnScreen(h, "GOelectric");
    ASSERT_EQ(h.position(), kElectric);
    EXPECT_EQ(h.fakes.sound.stops, stopsBefore + 1);
    EXPECT_EQ(h.state().GuitarFretMode, modes::E13c);
    EXPECT_EQ(h.state().CapoNum, 3);
    EXPECT_EQ(h.state().MultiNotesOffOn, 1);
    EXPECT_EQ(neckPane(h).source(), "FRETSCROedgy_G_BBDGBE_CAPO3");
    EXPECT_TRUE(onScreen(h, "capoOn").visible);
    // The electric neck has a different source from the acoustic one, so its capo badge must have
    // a press listener of its own after the switch.
    EXPECT_TRUE(neckPane(h).content()->find("BIGcapo")->hasListeners(runtime::EventType::Press));
    tapOnScreen(h, "GOacoustic");
    EXPECT_EQ(h.position(), kAcoustic);
    EXPECT_EQ(neckPane(h).source(), "FRETSCRO_G_BBDGBE_CAPO3");
}

TEST(FretboardScreens, SwitchDoesNothingWithoutATuning) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    // Mode 0 stands for no tuning chosen. It is set after the screen has opened, so the switch
    // button is there to tap but must lead nowhere.
    h.state().GuitarFretMode = 0;
    tapOnScreen(h, "GOelectric");
    EXPECT_EQ(h.position(), kAcoustic);
}

TEST(FretboardScreens, EntryShowsTheScrollLockItFinds) {
    for (int lockedOrNot : {0, 1}) {
        HeadlessApp h;
        h.startToHome();
        // The flag has to be set before the screen is entered, which is why this test runs the
        // mode setter and jumps to the label itself instead of calling openAcoustic.
        h.state().LockedOrNot = lockedOrNot;
        runModeSetter(*h.app, "GuitarE");
        h.app->navigation->gotoLabel(heldLabel(h.state(), "GnA1"));
        // The value 1 means the neck can be dragged, and then the control named locked shows. With
        // 0 the neck stays put, and unlocked and scrollStopped show instead.
        const bool dragging = lockedOrNot == 1;
        EXPECT_EQ(neckPane(h).dragScrolling, dragging);
        EXPECT_EQ(onScreen(h, "locked").visible, dragging);
        EXPECT_EQ(onScreen(h, "unlocked").visible, !dragging);
        EXPECT_EQ(onScreen(h, "scrollStopped").visible, !dragging);
    }
}

// However often the screen was rebuilt, each control answers a press once.
TEST(FretboardScreens, ControlsAnswerOncePerPressAfterManyEntries) {
    HeadlessApp h;
    openAcoustic(h, modes::E11);
    // Four round trips make eight more entries. A listener added on each entry without removing
    // the old one would push the counts below past 1.
    for (int i = 0; i < 4; ++i) {
        tapOnScreen(h, "GOelectric");
        tapOnScreen(h, "GOacoustic");
    }
    for (const char* control : {"GOelectric", "GUITAR_BACK_ACOUSTIC", "capoOff", "capoOn", "locked",
                                "unlocked", "MultiNotesOnBtn"}) {
        EXPECT_EQ(onScreen(h, control).listenerCount(runtime::EventType::Press), 1) << control;
    }
    tapOnScreen(h, "GOelectric");
    EXPECT_EQ(h.position(), kElectric) << "one switch, not there and back";
    tapOnScreen(h, "GUITAR_BACK_ELECTRIC");
    EXPECT_EQ(h.position(), 57) << "E11 is on the second menu page";
}

TEST(FretboardScreens, PanesFollowTheDeviceTable) {
    struct Case {
        const char* version;
        int w, h, free;
        PaneGeometry electric;
    };
    // The two rows differ only in the FREE setting: with 0 the first two pane values go from 99
    // and 807 to 0 and 887, and the third stays at 704.
    const Case cases[] = {
        {"IOS 12,0,0,1", 640, 1136, 1, {99, 807, 704}},
        {"IOS 12,0,0,1", 640, 1136, 0, {0, 887, 704}},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        // The setting and the device data go in before openScreen, so that they are in place when
        // the app starts and lays out its panes.
        h.settings.FREE = c.free;
        h.fakes.device.given.versionS = c.version;
        h.fakes.device.given.resX = c.w;
        h.fakes.device.given.resY = c.h;
        openScreen(h, kElectric, modes::E1);
        EXPECT_EQ(neckPane(h).y, c.electric.neckY);
        EXPECT_EQ(neckPane(h).height, c.electric.neckHeight);
        EXPECT_EQ(stringsPane(h).y, c.electric.stringsY);
    }
}

// The strip spells each open string's note as the readout does when it is touched, in the
// interface language: German, Russian and Polish learners read "H" on both.
TEST(OpenStringStrip, SpellsItsLettersAsTheReadoutsDo) {
    for (const char* lang : {"en", "de", "ru", "pl", "fr", "ja"}) {
        for (int mode : {modes::E1, modes::E13}) {
            SCOPED_TRACE(std::string(lang) + " mode " + std::to_string(mode));
            HeadlessApp h;
            h.fakes.device.given.languageCode = lang;
            openAcoustic(h, mode);
            const runtime::Node* headstock = stringsPane(h).content()->find("headstock");
            ASSERT_NE(headstock, nullptr);
            std::vector<std::string> letters;
            // The letters are collected in drawing order, and the loop below relies on that order
            // running from string 0 to string 5.
            for (const runtime::Shape& shape : headstock->currentLook()->shapes) {
                if (shape.kind == runtime::Shape::Kind::Text) {
                    letters.push_back(shape.text);
                }
            }
            // Stops here on a wrong count, since the tap loop indexes the list up to 5.
            ASSERT_EQ(letters.size(), 6u);
            for (int string = 0; string < 6; ++string) {
                h.tap(openString(h, string));
                EXPECT_EQ(readout(h, "noteDisplay"), letters[static_cast<std::size_t>(string)])
                    << "string " << string;
            }
        }
    }
}

} // namespace
} // namespace plectaro
