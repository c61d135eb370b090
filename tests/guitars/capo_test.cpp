/*
 * Steps a capo through tuning families and checks the mode, the labels, the neck pictures and the
 * badge on both guitars. A family here is a base mode followed by four capo modes: the capoOff
 * button moves from the base to the first, the badge goes on to the next, and capoOn returns to
 * the base. A step enters the current guitar's screen again, so the navigation stack grows and the
 * badge must be looked up afresh.
 */
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

// Null while no capo is on. The node is part of the neck's content, which a capo step replaces, so
// the pointer should not be kept across one.
runtime::Node* badge(HeadlessApp& h) {
    return neckPane(h).content()->find("BIGcapo");
}

void pressBadge(HeadlessApp& h) {
    runtime::Node* b = badge(h);
    ASSERT_NE(b, nullptr);
    // The badge lies inside the neck pane, which has to be scrolled to it before the tap.
    bringIntoView(h, *b);
    h.tap(*b);
}

TEST(Capo, RoundTripOnTheAcousticScreen) {
    HeadlessApp h;
    openAcoustic(h, modes::E11);
    EXPECT_TRUE(onScreen(h, "capoOff").visible);
    EXPECT_FALSE(onScreen(h, "capoOn").visible);
    EXPECT_EQ(badge(h), nullptr);
    // The two buttons are named for the present state, not for what they do: capoOff is shown
    // while the capo is off, and tapping it puts the capo on.
    tapOnScreen(h, "capoOff");
    AppState& s = h.state();
    ASSERT_EQ(h.position(), kAcoustic);
    EXPECT_EQ(s.GuitarFretMode, modes::E11a);
    EXPECT_EQ(s.CapoNum, 1);
    EXPECT_EQ(s.CapoMode, "on");
    EXPECT_EQ(s.guitarName, modeRecord(modes::E11a).label);
    EXPECT_TRUE(onScreen(h, "capoOn").visible);
    EXPECT_FALSE(onScreen(h, "capoOff").visible);
    EXPECT_EQ(neckPane(h).source(), "FRETSCRO_G_DADDAD_CAPO1");
    EXPECT_EQ(stringsPane(h).source(), "TUNERSCROLL_G_DADDAD_CAPO1");

    // From position 1 the badge goes to 2, 3, 4 and back to 1, not to 0. The family's mode
    // constants are consecutive, so E11c - E11 gives capo 3.
    for (int expected : {modes::E11b, modes::E11c, modes::E11d, modes::E11a}) {
        const int stopsBefore = h.fakes.sound.stops;
        pressBadge(h);
        EXPECT_EQ(s.GuitarFretMode, expected);
        EXPECT_EQ(s.CapoNum, expected - modes::E11);
        EXPECT_EQ(h.fakes.sound.stops, stopsBefore + 1) << "one stop per step";
        EXPECT_EQ(h.position(), kAcoustic);
        EXPECT_EQ(words(readout(h, "guitarName")), words(modeRecord(expected).label));
    }
}

TEST(Capo, BadgePointsUpOnlyAtFretFour) {
    HeadlessApp h;
    openAcoustic(h, modes::E4);
    tapOnScreen(h, "capoOff");
    for (int position = 1; position <= 4; ++position) {
        ASSERT_EQ(h.state().CapoNum, position);
        // At position 4 the next press jumps back to 1, so the arrow turns round there.
        EXPECT_EQ(badge(h)->child("CapoArrowUp")->visible, position == 4) << position;
        EXPECT_EQ(badge(h)->child("CapoArrowDown")->visible, position != 4) << position;
        pressBadge(h);
    }
}

TEST(Capo, ThreeStepsPushTheScreenEachTime) {
    HeadlessApp h;
    openAcoustic(h, modes::E13);
    tapOnScreen(h, "capoOff");
    pressBadge(h);
    pressBadge(h);
    const std::vector<int>& stack = h.state().navStack;
    // Opening the neck, putting the capo on and two badge presses make four entries; the size is
    // checked first because end() - 4 would otherwise leave the vector.
    ASSERT_GE(stack.size(), 4u);
    EXPECT_EQ(std::vector<int>(stack.end() - 4, stack.end()), std::vector<int>(4, kAcoustic));
}

TEST(Capo, TakingItOffReturnsToTheFamilyBase) {
    HeadlessApp h;
    openAcoustic(h, modes::E14c);
    tapOnScreen(h, "capoOn");
    AppState& s = h.state();
    EXPECT_EQ(s.GuitarFretMode, modes::E14);
    EXPECT_EQ(s.CapoNum, 0);
    EXPECT_EQ(s.CapoMode, "off");
    EXPECT_EQ(s.guitarName, modeRecord(modes::E14).label);
    EXPECT_TRUE(onScreen(h, "capoOff").visible);
    EXPECT_FALSE(onScreen(h, "capoOn").visible);
    EXPECT_EQ(badge(h), nullptr);
}

TEST(Capo, ElectricStepsComeBackToTheElectricScreen) {
    HeadlessApp h;
    openAcoustic(h, modes::E5b);
    tapOnScreen(h, "GOelectric");
    tapOnScreen(h, "capoOn");
    EXPECT_EQ(h.position(), kElectric);
    EXPECT_EQ(h.state().GuitarFretMode, modes::E5);
    EXPECT_EQ(neckPane(h).source(), "FRETSCROedgy_G_CGCFCE");
}

TEST(Capo, BadgeWorksOnTheOtherGuitarAfterASwitch) {
    HeadlessApp h;
    openAcoustic(h, modes::E13d);
    tapOnScreen(h, "GOelectric");
    pressBadge(h);
    EXPECT_EQ(h.position(), kElectric);
    EXPECT_EQ(h.state().GuitarFretMode, modes::E13a);
    EXPECT_EQ(neckPane(h).source(), "FRETSCROedgy_G_BBDGBE_CAPO1");
}

TEST(Capo, OnePressOneStepAfterManyEntries) {
    HeadlessApp h;
    openAcoustic(h, modes::E4);
    // If each entry added one more listener, a single tap would step several times and overshoot
    // E4a.
    for (int i = 0; i < 5; ++i) {
        h.app->navigation->gotoLabel("capoE");
    }
    tapOnScreen(h, "capoOff");
    EXPECT_EQ(h.state().GuitarFretMode, modes::E4a);
    for (int i = 0; i < 3; ++i) {
        h.app->navigation->gotoLabel("capoA");
    }
    tapOnScreen(h, "capoOn");
    EXPECT_EQ(h.state().GuitarFretMode, modes::E4);
    tapOnScreen(h, "capoOff");
    EXPECT_EQ(h.state().GuitarFretMode, modes::E4a);
}

// Wherever the capo sits, the badge beside it leaves every fret number drawn on the neck
// readable: no number's box lies under the badge.
TEST(Capo, TheBadgeCoversNoFretNumber) {
    for (int mode : {modes::E4a, modes::E4b, modes::E4c, modes::E4d}) {
        for (bool electric : {false, true}) {
            HeadlessApp h;
            openAcoustic(h, mode);
            if (electric) {
                tapOnScreen(h, "GOelectric");
            }
            runtime::Node* content = neckPane(h).content();
            ASSERT_NE(content, nullptr);
            runtime::Node* b = badge(h);
            ASSERT_NE(b, nullptr);
            const runtime::Node* board = content->find("fingerboard");
            ASSERT_NE(board, nullptr);
            ASSERT_NE(board->currentLook(), nullptr);
            int numbers = 0;
            for (const runtime::Shape& shape : board->currentLook()->shapes) {
                if (shape.kind != runtime::Shape::Kind::Text) {
                    continue;
                }
                ++numbers;
                // Shape positions are relative to the board, so its own position is added before
                // comparing with the badge.
                const double x = board->x + shape.x;
                const double y = board->y + shape.y;
                // Two boxes are apart when one ends at or before the other's start on either axis.
                // Touching edges pass: a number spanning x 10 to 20 is clear of a badge starting
                // at 20.
                const bool apart = x + shape.w <= b->x || b->x + b->width <= x ||
                                   y + shape.h <= b->y || b->y + b->height <= y;
                EXPECT_TRUE(apart)
                    << "the badge of mode " << mode << " covers fret number " << shape.text;
            }
            // Keeps the test from passing with nothing compared, should the look hold no text.
            EXPECT_EQ(numbers, 9) << "the numbered frets 3 to 21";
        }
    }
}

} // namespace
} // namespace plectaro
