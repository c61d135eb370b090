/*
 * Drives the neck through the headless app and checks how fret and string buttons are collected by
 * id and tied to touch, sound and readouts. A press starts a tone, writes the note and its
 * frequency, and sends the button's clip to GREENOVER; letting go sends it to GREENOUT, and the
 * clip then plays on as frames advance. Whether a moving finger plays frets or scrolls the pane
 * depends on the lock, which starts closed. The fixture is built anew for each test, so counts of
 * tones and stops start over with it.
 */
#include "fretboard/fretboard_wiring.hpp"
#include "fretboard/highlighting.hpp"
#include "model/fret_buttons.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;
using runtime::EventType;

class FretboardWiringTest : public ::testing::Test {
protected:
    void SetUp() override { openAcoustic(h, modes::E1); }
    HeadlessApp h;
};

TEST_F(FretboardWiringTest, CollectsEveryButtonByNameAtItsId) {
    // Asserted, since the lines below index into both arrays. Ids run string by string with 22
    // frets each, id = string * 22 + fret - 1: 21 is the last fret of the first string, 22 the
    // first of the next, 131 the last of all.
    ASSERT_EQ(h.state().fretboardArr.size(), 132u);
    ASSERT_EQ(h.state().stringsArr.size(), 6u);
    EXPECT_EQ(fret(h, 0).name, "E1Ffb");
    EXPECT_EQ(fret(h, 21).name, "E22Dfb");
    EXPECT_EQ(fret(h, 22).name, "A1ASHfb");
    EXPECT_EQ(fret(h, 131).name, "he22Dfb");
    EXPECT_EQ(openString(h, 5).name, "newGuitarHEVIB");
    for (int id = 0; id < 132; ++id) {
        EXPECT_EQ(fret(h, id).id, id);
        EXPECT_EQ(fret(h, id).parent(), neckPane(h).content()) << id;
        EXPECT_FALSE(fret(h, id).mouseChildren);
    }
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(openString(h, id).id, id);
        EXPECT_EQ(openString(h, id).parent(), stringsPane(h).content()) << id;
    }
}

TEST_F(FretboardWiringTest, TouchingAFretSoundsAndShowsItsNote) {
    pressFret(h, 0);
    EXPECT_EQ(readout(h, "noteDisplay"), "F");
    EXPECT_EQ(readout(h, "HertzDisplay"), "87.31");
    ASSERT_EQ(h.fakes.sound.tones.size(), 1u);
    // The first fret of the low E string is F2, 28 semitones below A at 440 Hz: 440 * 2^(-28/12) =
    // 87.307. The readout rounds it to 87.31.
    EXPECT_NEAR(lastToneHz(h), 87.307, 0.001);
    EXPECT_EQ(h.fakes.sound.tones.back().timbre, services::Timbre::Acoustic);
    h.advanceFrames(6);
    EXPECT_EQ(fret(h, 0).currentLabel(), "GREENOVER");
    EXPECT_FALSE(fret(h, 0).isPlaying()) << "the touched state ends lit and still";
    h.release(fret(h, 0));
    h.advanceFrames(6);
    EXPECT_EQ(fret(h, 0).currentFrame(), 1) << "the release state ends at rest";
}

TEST_F(FretboardWiringTest, OpenStringSoundsItsOpenNote) {
    h.press(openString(h, 1));
    EXPECT_EQ(readout(h, "noteDisplay"), "A");
    EXPECT_EQ(readout(h, "HertzDisplay"), "110.0");
    EXPECT_NEAR(lastToneHz(h), 110.0, 0.001);
    h.release(openString(h, 1));
    // No frame is advanced after the release, so the release state is caught as it begins, not at
    // rest as in the fret test.
    EXPECT_EQ(openString(h, 1).currentLabel(), "GREENOUT");
}

// Locked neck: a finger sliding along a string plays every fret it crosses.
TEST_F(FretboardWiringTest, SlideOnALockedNeckPlaysTheNextFret) {
    // Ids count from 0, so 4 and 5 are the fifth and sixth frets: A at 110 Hz and, a semitone up,
    // A# at 116.54. Exactly two tones also means that moving within one button starts no further
    // one.
    ASSERT_FALSE(neckPane(h).dragScrolling);
    touch::slide(h.stage(), fret(h, 4), fret(h, 5), 6);
    EXPECT_EQ(fret(h, 4).currentLabel(), "GREENOUT");
    EXPECT_EQ(fret(h, 5).currentLabel(), "GREENOVER");
    ASSERT_EQ(h.fakes.sound.tones.size(), 2u);
    EXPECT_NEAR(h.fakes.sound.tones[0].frequencyHz, 110.0, 0.001);
    EXPECT_NEAR(h.fakes.sound.tones[1].frequencyHz, 116.54, 0.01);
    EXPECT_EQ(readout(h, "noteDisplay"), "A#");
    EXPECT_EQ(readout(h, "HertzDisplay"), "116.5");
    h.release(fret(h, 5));
}

TEST_F(FretboardWiringTest, SlideOnAFreeNeckScrollsIt) {
    tapOnScreen(h, "unlocked");
    ASSERT_TRUE(neckPane(h).dragScrolling);
    // The finger goes from id 5 back to 4, the reverse of the locked slide, because this direction
    // takes scrollY above 0. The readout keeps the 116.5 of the fret pressed first.
    touch::slide(h.stage(), fret(h, 5), fret(h, 4), 6);
    EXPECT_GT(neckPane(h).scrollY(), 0);
    EXPECT_EQ(h.fakes.sound.tones.size(), 1u) << "only the fret pressed first sounds";
    EXPECT_NE(fret(h, 4).currentLabel(), "GREENOVER");
    EXPECT_EQ(readout(h, "HertzDisplay"), "116.5");
    // The neck has moved under the finger, so the lift goes to the stage and not to a particular
    // fret.
    h.stage().pointerUp(0, 0);
}

TEST_F(FretboardWiringTest, LockButtonsSwapAndStopTheSound) {
    struct Step {
        const char* press;
        int lockedOrNot;
        bool dragging;
    };
    // The order matters, as the neck starts locked. Each button is named for the state it leads to
    // and shows only in the opposite one; LockedOrNot is 1 while the neck is free to scroll.
    for (Step step : {Step{"unlocked", 1, true}, Step{"locked", 0, false}}) {
        const int stopsBefore = h.fakes.sound.stops;
        tapOnScreen(h, step.press);
        EXPECT_EQ(h.state().LockedOrNot, step.lockedOrNot);
        EXPECT_EQ(neckPane(h).dragScrolling, step.dragging);
        EXPECT_EQ(onScreen(h, "locked").visible, step.dragging);
        EXPECT_EQ(onScreen(h, "unlocked").visible, !step.dragging);
        EXPECT_EQ(onScreen(h, "scrollStopped").visible, !step.dragging);
        EXPECT_EQ(onScreen(h, "scrollStoppedB").visible, !step.dragging);
        EXPECT_EQ(h.fakes.sound.stops, stopsBefore + 1);
        EXPECT_FALSE(stringsPane(h).dragScrolling);
    }
}

TEST_F(FretboardWiringTest, LockStateSurvivesAGuitarSwitch) {
    tapOnScreen(h, "unlocked");
    tapOnScreen(h, "GOelectric");
    ASSERT_EQ(h.position(), kElectric);
    EXPECT_TRUE(neckPane(h).dragScrolling);
    EXPECT_TRUE(onScreen(h, "locked").visible);
    EXPECT_FALSE(onScreen(h, "unlocked").visible);
}

// Only the leaving is cut off: a string pressed after killLis() still goes to GREENOVER, and its
// release leaves it there. The ten frames give a release state, had one begun, time to show.
TEST_F(FretboardWiringTest, AfterKillLisNoButtonAnswersAFingerLeaving) {
    pressFret(h, 0);
    const int collectionsBefore = h.fakes.memory.collections;
    h.app->wiring->killLis();
    EXPECT_EQ(h.state().killListeners, 1);
    h.release(fret(h, 0));
    h.press(openString(h, 0));
    h.release(openString(h, 0));
    h.advanceFrames(10);
    EXPECT_EQ(fret(h, 0).currentLabel(), "GREENOVER");
    EXPECT_EQ(openString(h, 0).currentLabel(), "GREENOVER");
    for (runtime::Clip* button : h.state().fretboardArr) {
        EXPECT_FALSE(button->hasListeners(EventType::FingerOut)) << button->name;
    }
    EXPECT_EQ(h.fakes.memory.collections, collectionsBefore + 1);
}

// If each entry added its listener on top of the earlier ones, a single tap would stop the sound
// several times.
TEST_F(FretboardWiringTest, OnePressLocksOnceAfterManyEntries) {
    for (int i = 0; i < 5; ++i) {
        h.app->navigation->gotoLabel("capoE");
    }
    ASSERT_EQ(h.position(), kAcoustic);
    const int stopsBefore = h.fakes.sound.stops;
    tapOnScreen(h, "unlocked");
    EXPECT_EQ(h.fakes.sound.stops, stopsBefore + 1);
}

// Artwork without some buttons still fills every place, with stand-ins no finger reaches.
TEST_F(FretboardWiringTest, MissingButtonsGetHiddenStandIns) {
    h.app->assets.add("sparseNeck", [] {
        auto root = std::make_unique<runtime::Node>("sparseNeck");
        auto& only = root->add<runtime::Clip>("A5Dfb", 20);
        only.addLabel("GREENOVER", 2);
        only.addLabel("GREENOUT", 6);
        return root;
    });
    ASSERT_TRUE(neckPane(h).load("sparseNeck"));
    // Loading changes the pane's content, so the arrays are filled again from the new nodes before
    // they are read.
    h.app->wiring->fretMapsArray();
    h.app->wiring->setFretboards();
    ASSERT_EQ(h.state().fretboardArr.size(), 132u);
    // The one real button, the fifth fret of the second string: 22 + 5 - 1 = 26.
    EXPECT_EQ(&fret(h, 26), neckPane(h).content()->child("A5Dfb"));
    for (int id = 0; id < 132; ++id) {
        EXPECT_EQ(fret(h, id).name, fretButtonName(id));
        EXPECT_EQ(fret(h, id).id, id);
        if (id != 26) {
            EXPECT_FALSE(fret(h, id).visibleOnStage()) << id;
        }
    }
    h.state().SameNotesOffOn = 1;
    h.app->highlighting->highlightFret(26);
    EXPECT_EQ(fret(h, 9).currentFrame(), 20) << "stand-ins take highlighting like buttons";
}

} // namespace
} // namespace plectaro
