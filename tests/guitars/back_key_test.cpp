#include "support/fretboard_path.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

// Where each press of the Android back key leaves the learner after home, menu page 1, the
// BEBEBE tuning, one capo step and the multi-note toggle: the stack then holds 53, 56 and
// three entries of the acoustic neck.
struct Press {
    int position;
    bool exits;
};
constexpr Press kPresses[] = {
    {69, false}, // onto the neck's own re-entry: the neck stays
    {56, false}, // menu page 1
    {53, false}, // home
    {53, true},  // and out of the app
};

TEST(AndroidBackKey, WalksFromACapoAndHighlightSessionHomeAndOut) {
    HeadlessApp h;
    h.startToHome();
    h.tap("SIXStringGuitar");
    h.tap("GuitarElectricBEBEBE");
    h.advance(100); // whatever the tuning choice showed first has passed
    closeHouseAdIfShown(h);
    ASSERT_EQ(h.position(), kAcoustic);
    tapOnScreen(h, "capoOff");
    h.advance(100); // the redirect back to the neck
    ASSERT_EQ(h.position(), kAcoustic);
    ASSERT_EQ(h.state().CapoNum, 1);
    tapOnScreen(h, "MultiNotesOnBtn");
    ASSERT_EQ(h.position(), kAcoustic);
    ASSERT_EQ(h.state().MultiNotesOffOn, 1);
    tapFret(h, 5);
    ASSERT_EQ(h.state().navStack, (std::vector<int>{53, 56, 69, 69, 69}));

    for (const Press& expected : kPresses) {
        const int from = h.position();
        const int exitsBefore = h.fakes.lifecycle.exits;
        pressKey(h, runtime::keys::Back);
        h.advance(100);
        SCOPED_TRACE("back from " + std::to_string(from));
        EXPECT_EQ(h.position(), expected.position);
        EXPECT_EQ(h.fakes.lifecycle.exits - exitsBefore, expected.exits ? 1 : 0);
        if (h.position() == kAcoustic) {
            // Still the neck the learner was playing: its frets sound and light.
            const std::size_t tonesBefore = h.fakes.sound.tones.size();
            tapFret(h, 7);
            EXPECT_EQ(h.fakes.sound.tones.size(), tonesBefore + 1);
            EXPECT_EQ(h.state().MultiNotesOffOn, 1);
        } else {
            EXPECT_EQ(h.state().MultiNotesOffOn, 0) << "highlighting carried off the neck";
            EXPECT_EQ(h.state().SameNotesOffOn, 0);
            EXPECT_EQ(h.state().killListeners, 0);
        }
    }
}

} // namespace
} // namespace plectaro
