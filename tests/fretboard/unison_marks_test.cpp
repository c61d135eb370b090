/*
 * Checks the marks that same-note mode puts on the places sounding exactly the touched pitch, as
 * opposed to the highlight, which covers the note name in every octave. Marks are read from a
 * child node of each button and highlights from the button's frame, so the two are judged apart.
 * Both are gathered over the whole neck, so a stray mark fails a test just as a missing one does.
 */
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>
#include <set>

namespace plectaro {
namespace {

using namespace testing;

constexpr int kHighlighted = 20;

// Fret and string ids overlap, 1 being both a fret and a string, so they are kept in separate
// sets.
struct Places {
    std::set<int> frets;
    std::set<int> strings;
    friend bool operator==(const Places&, const Places&) = default;
};

std::ostream& operator<<(std::ostream& out, const Places& places) {
    out << "frets {";
    for (int id : places.frets) {
        out << ' ' << id;
    }
    out << " } strings {";
    for (int id : places.strings) {
        out << ' ' << id;
    }
    return out << " }";
}

// A button may have no mark node or a hidden one; both count as unmarked.
bool marked(const runtime::Clip& button) {
    const runtime::Node* mark = button.child("unisonMark");
    return mark != nullptr && mark->visible;
}

Places markedPlaces(HeadlessApp& h) {
    Places places;
    for (int id = 0; id < 132; ++id) {
        if (marked(fret(h, id))) {
            places.frets.insert(id);
        }
    }
    for (int id = 0; id < 6; ++id) {
        if (marked(openString(h, id))) {
            places.strings.insert(id);
        }
    }
    return places;
}

Places litPlaces(HeadlessApp& h) {
    Places places;
    for (int id = 0; id < 132; ++id) {
        if (fret(h, id).currentFrame() == kHighlighted) {
            places.frets.insert(id);
        }
    }
    for (int id = 0; id < 6; ++id) {
        if (openString(h, id).currentFrame() == kHighlighted) {
            places.strings.insert(id);
        }
    }
    return places;
}

void touchPlace(HeadlessApp& h, bool isString, int id) {
    if (isString) {
        h.press(openString(h, id));
    } else {
        pressFret(h, id);
    }
}

void liftFrom(HeadlessApp& h, bool isString, int id) {
    h.release(isString ? openString(h, id) : fret(h, id));
}

// Standard tuning, worked out on paper from the open strings E2 A2 D3 G3 B3 E4: the places
// of each touched pitch, and every place of its note name that same-note mode lights.
struct UnisonCase {
    const char* what;
    bool isString;
    int id;
    Places unisons;
    Places lit;
};

// Copied into kCases while statics are initialised in order of definition, so these two stay above
// it.
const Places kAPlaces{{4, 16, 33, 50, 62, 67, 79, 97, 109, 114, 126}, {1}};
const Places kEPlaces{{11, 28, 40, 45, 57, 74, 86, 92, 104, 121}, {0, 5}};

// A3 has four places: 33 is string 1, fret 12 (A2 + 12), 16 is string 0, fret 17 (E2 + 17), 50 is
// string 2, fret 7, and 67 is string 3, fret 2. E2 has one, since nothing else on the neck goes
// that low.
const UnisonCase kCases[] = {
    {"A2 on the open A string", true, 1, {{4}, {1}}, kAPlaces},
    {"A2 on the low E string's fret 5", false, 4, {{4}, {1}}, kAPlaces},
    {"A3 on the A string's fret 12", false, 33, {{16, 33, 50, 67}, {}}, kAPlaces},
    {"A4 on the high E string's fret 5", false, 114, {{62, 79, 97, 114}, {}}, kAPlaces},
    {"A5 on the B string's fret 22", false, 109, {{109, 126}, {}}, kAPlaces},
    {"E2 on the open low E string", true, 0, {{}, {0}}, kEPlaces},
    {"E3 on the low E string's fret 12", false, 11, {{11, 28, 45}, {}}, kEPlaces},
    {"E4 on the open high E string", true, 5, {{40, 57, 74, 92}, {5}}, kEPlaces},
};

TEST(UnisonMarks, OnExactlyThePlacesThatSoundTheTouchedPitch) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    tapOnScreen(h, "SameNotesOnBtn");
    ASSERT_EQ(h.state().SameNotesOffOn, 1);
    ASSERT_EQ(markedPlaces(h), Places{}) << "a fresh neck carries no marks";
    // The cases share one neck, so each touch must also clear what the last one marked; from A2 to
    // A3 the marks move while the lit places stay the same.
    for (const UnisonCase& c : kCases) {
        touchPlace(h, c.isString, c.id);
        EXPECT_EQ(markedPlaces(h), c.unisons) << c.what;
        // Every lit place, unison or octave, is in the one highlighted state.
        EXPECT_EQ(litPlaces(h), c.lit) << c.what;
        liftFrom(h, c.isString, c.id);
        // Lets the release finish; the touched place then rests and has to be lit again by the
        // next touch of its note name.
        h.advanceFrames(12);
    }
}

TEST(UnisonMarks, TheTouchedPlaceDropsItsMarkWhenItComesBackToRest) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    tapOnScreen(h, "SameNotesOnBtn");
    touchPlace(h, true, 1); // A2
    ASSERT_EQ(markedPlaces(h), (Places{{4}, {1}}));
    liftFrom(h, true, 1);
    h.advanceFrames(12);
    EXPECT_EQ(openString(h, 1).currentFrame(), 1) << "the touched string plays its release";
    EXPECT_EQ(markedPlaces(h), (Places{{4}, {}})) << "no ring is left on the resting string";

    // The next note name takes the marks with it.
    pressFret(h, 11); // E3
    EXPECT_EQ(markedPlaces(h), (Places{{11, 28, 45}, {}}));
}

TEST(UnisonMarks, NoneWithoutSameNoteMode) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    touchPlace(h, true, 1);
    EXPECT_EQ(markedPlaces(h), Places{});
    tapOnScreen(h, "MultiNotesOnBtn");
    pressFret(h, 4);
    EXPECT_EQ(markedPlaces(h), Places{});
}

// Rebuilding the neck (here by a guitar switch) starts with clean buttons.
TEST(UnisonMarks, ARebuiltNeckStartsUnmarked) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    tapOnScreen(h, "SameNotesOnBtn");
    pressFret(h, 33);
    ASSERT_FALSE(markedPlaces(h).frets.empty());
    h.release(fret(h, 33));
    tapOnScreen(h, "GOelectric");
    ASSERT_EQ(h.position(), kElectric);
    EXPECT_EQ(markedPlaces(h), Places{});
    // The same-note toggle is not tapped again, so the mode has to survive the guitar switch for
    // these marks to appear.
    pressFret(h, 114);
    EXPECT_EQ(markedPlaces(h), (Places{{62, 79, 97, 114}, {}}));
}

} // namespace
} // namespace plectaro
