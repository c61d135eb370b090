/*
 * Checks which frets and open strings light up, what puts them out, and which toggle buttons are
 * offered. The helpers scan the whole neck and collect lit ids into sets, so a comparison catches
 * a place lit by mistake as well as one left dark. The tests work through on-screen toggles and
 * touches, except one that calls the highlighter directly. A toggle rebuilds the neck, so buttons
 * are looked up by id each time and not held across it.
 */
#include "fretboard/highlighting.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>
#include <set>

namespace plectaro {
namespace {

using namespace testing;

constexpr int kHighlighted = 20;

// Fret ids run along one string after another, 22 to a string, so id = string * 22 + fret - 1. Id
// 47 is string 2, fret 4: 2 * 22 + 3.
std::set<int> litFrets(HeadlessApp& h) {
    std::set<int> lit;
    for (int id = 0; id < 132; ++id) {
        if (fret(h, id).currentFrame() == kHighlighted) {
            lit.insert(id);
        }
    }
    return lit;
}

std::set<int> litStrings(HeadlessApp& h) {
    std::set<int> lit;
    for (int id = 0; id < 6; ++id) {
        if (openString(h, id).currentFrame() == kHighlighted) {
            lit.insert(id);
        }
    }
    return lit;
}

// Frame 1 alone is not enough, since a clip that is still playing could be passing through it.
bool allAtRest(HeadlessApp& h) {
    auto atRest = [](const runtime::Clip* c) { return c->currentFrame() == 1 && !c->isPlaying(); };
    return std::all_of(h.state().fretboardArr.begin(), h.state().fretboardArr.end(), atRest) &&
           std::all_of(h.state().stringsArr.begin(), h.state().stringsArr.end(), atRest);
}

TEST(SameNoteHighlighting, LightsOneClassAtATime) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    tapOnScreen(h, "SameNotesOnBtn");
    ASSERT_EQ(h.state().SameNotesOffOn, 1);
    ASSERT_TRUE(allAtRest(h)) << "the toggle rebuilds the neck";

    // On the A string only fret 12 gives another A (22 + 11 = 33), as the neck ends at fret 22;
    // the other five strings have two each, which makes eleven. On the two E strings only fret 12
    // gives E, hence ten.
    const std::set<int> aFrets{4, 16, 33, 50, 62, 67, 79, 97, 109, 114, 126};
    const std::set<int> eFrets{11, 28, 40, 45, 57, 74, 86, 92, 104, 121};
    pressFret(h, 33);
    EXPECT_EQ(litFrets(h), aFrets);
    EXPECT_EQ(litStrings(h), (std::set<int>{1}));
    EXPECT_EQ(readout(h, "noteDisplay"), "A");
    EXPECT_EQ(readout(h, "HertzDisplay"), "220.0");
    h.release(fret(h, 33));

    pressFret(h, 11);
    EXPECT_EQ(litFrets(h), eFrets);
    EXPECT_EQ(litStrings(h), (std::set<int>{0, 5}));
    h.release(fret(h, 11));

    // Open string 5 is E4 and fret 11 is E3, yet both light the same places: the octave plays no
    // part.
    h.press(openString(h, 5));
    EXPECT_EQ(litFrets(h), eFrets);
    EXPECT_EQ(litStrings(h), (std::set<int>{0, 5}));
    h.release(openString(h, 5));

    pressFret(h, 10);
    EXPECT_EQ(litFrets(h).size(), 10u) << "D# is on ten frets";
    EXPECT_TRUE(litStrings(h).empty());
    // Release sends only the touched fret back to frame 1, so nine of the ten stay lit.
    h.release(fret(h, 10));
    h.advanceFrames(6);
    EXPECT_EQ(fret(h, 10).currentFrame(), 1) << "the touched fret plays its release as usual";
    EXPECT_EQ(litFrets(h).size(), 9u);
}

// Resetting F# in E4d and E5d has always spared string 2, fret 4.
TEST(SameNoteHighlighting, FSharpResetSparesOneFretInTwoModes) {
    struct Case {
        int mode;
        bool spared;
    };
    for (Case c : {Case{modes::E4d, true}, Case{modes::E5d, true}, Case{modes::E4, false},
                   Case{modes::E1, false}}) {
        HeadlessApp h;
        openAcoustic(h, c.mode);
        // Fret 47 counts as F# by its place in the standard layout, D plus 4 semitones, and 33 as
        // A. Lighting A therefore has to put F# out; fret 1, E plus 2, shows that it did.
        h.app->highlighting->highlightFret(47);
        ASSERT_EQ(fret(h, 47).currentFrame(), kHighlighted);
        h.app->highlighting->highlightFret(33);
        EXPECT_EQ(fret(h, 47).currentFrame() == kHighlighted, c.spared) << c.mode;
        EXPECT_EQ(fret(h, 1).currentFrame(), 1) << "the rest of F# goes out";
    }
}

TEST(SameNoteHighlighting, MultiNotesOnEndsSameNotes) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    tapOnScreen(h, "SameNotesOnBtn");
    pressFret(h, 33);
    h.release(fret(h, 33));
    const int stopsBefore = h.fakes.sound.stops;
    tapOnScreen(h, "MultiNotesOnBtn");
    EXPECT_EQ(h.state().SameNotesOffOn, 0);
    EXPECT_EQ(h.state().MultiNotesOffOn, 1);
    EXPECT_EQ(h.fakes.sound.stops, stopsBefore + 1);
    EXPECT_TRUE(allAtRest(h));
    EXPECT_TRUE(onScreen(h, "SameNotesOnBtn").visible);
    EXPECT_FALSE(onScreen(h, "SameNotesOffBtn").visible);
    EXPECT_FALSE(onScreen(h, "MultiNotesOnBtn").visible);
    EXPECT_TRUE(onScreen(h, "MultiNotesOffBtn").visible);
}

TEST(MultiNoteMarking, TouchedNotesStayLitUntilTurnedOff) {
    HeadlessApp h;
    openAcoustic(h, modes::E2);
    tapOnScreen(h, "MultiNotesOnBtn");
    ASSERT_EQ(h.position(), kAcoustic);
    for (int id : {0, 27, 60}) {
        tapFret(h, id);
    }
    h.tap(openString(h, 3));
    // Gives the releases time to play, which must not take a marked button back to rest.
    h.advanceFrames(10);
    auto lit = [](const runtime::Clip& c) {
        return c.currentLabel() == "GREENOVER" && !c.isPlaying();
    };
    for (int id : {0, 27, 60}) {
        EXPECT_TRUE(lit(fret(h, id))) << id;
    }
    EXPECT_TRUE(lit(openString(h, 3)));
    EXPECT_EQ(readout(h, "noteDisplay"), "F#") << "the display works as usual";
    tapOnScreen(h, "MultiNotesOffBtn");
    EXPECT_EQ(h.state().MultiNotesOffOn, 0);
    EXPECT_TRUE(allAtRest(h));
    EXPECT_TRUE(onScreen(h, "MultiNotesOnBtn").visible);
    EXPECT_FALSE(onScreen(h, "MultiNotesOffBtn").visible);
}

TEST(HighlightButtons, SameNotesAreOfferedInStandardTuningOnly) {
    for (int mode : {modes::E1, modes::E2, modes::E11b}) {
        HeadlessApp h;
        openAcoustic(h, mode);
        const bool standard = mode == modes::E1;
        EXPECT_EQ(onScreen(h, "SameNotesOnBtn").visible, standard) << mode;
        EXPECT_FALSE(onScreen(h, "SameNotesOffBtn").visible) << mode;
        // Each toggle enters the screen again, so a non-standard tuning must still keep the
        // same-note button hidden afterwards.
        tapOnScreen(h, "MultiNotesOnBtn");
        EXPECT_EQ(onScreen(h, "SameNotesOnBtn").visible, standard) << mode;
        tapOnScreen(h, "MultiNotesOffBtn");
        EXPECT_EQ(onScreen(h, "SameNotesOnBtn").visible, standard) << mode;
        EXPECT_FALSE(onScreen(h, "SameNotesOffBtn").visible) << mode;
    }
}

TEST(HighlightButtons, TogglesComeBackToTheScreenTheyLeft) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    tapOnScreen(h, "GOelectric");
    ASSERT_EQ(h.position(), kElectric);
    const std::size_t entries = h.state().navStack.size();
    tapOnScreen(h, "SameNotesOnBtn");
    EXPECT_EQ(h.position(), kElectric);
    EXPECT_TRUE(onScreen(h, "SameNotesOffBtn").visible);
    tapOnScreen(h, "SameNotesOffBtn");
    EXPECT_EQ(h.position(), kElectric);
    EXPECT_EQ(h.state().SameNotesOffOn, 0);
    EXPECT_TRUE(onScreen(h, "SameNotesOnBtn").visible);
    EXPECT_FALSE(onScreen(h, "SameNotesOffBtn").visible);
    // One entry for each of the two toggles, on top of the count read after the guitar switch.
    EXPECT_EQ(h.state().navStack.size(), entries + 2);
}

} // namespace
} // namespace plectaro
