/*
 * Calls the note handlers directly and reads back the text they put on the guitar screens. A touch
 * goes from a button's id and the current mode to a pitch, and from there to the letter, solfege,
 * frequency and landmark displays. Layers are read by name, so no neck has to be opened first. A
 * failed lookup must leave the displays alone.
 */
#include "artwork/artwork.hpp"
#include "fretboard/note_touch.hpp"
#include "model/tuning_catalogue.hpp"
#include "support/headless_app.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using testing::HeadlessApp;

struct Displays {
    std::string letter, solfege, hertz, landmark;
    bool operator==(const Displays&) const = default;
};

Displays read(HeadlessApp& h, std::string_view layer) {
    auto text = [&](const char* name) {
        return h.app->onLayerAs<runtime::TextField>(layer, name).text();
    };
    return {text("noteDisplay"), text("noteDisplay2"), text("HertzDisplay"), text("HertzDisplay3")};
}

// A fret or string button as the touch handlers see it: its id is all they read.
runtime::Event touchOn(runtime::Node& button) {
    // The event holds plain pointers to the button, so the button has to outlive it.
    runtime::Event e;
    e.type = runtime::EventType::Press;
    e.target = &button;
    e.currentTarget = &button;
    return e;
}

TEST(NoteTouch, ShowNoteWritesBothScreensAndClearsTheRemark) {
    HeadlessApp h;
    h.start();
    NoteTouch& notes = *h.app->notes;
    notes.showNote(37);
    for (auto layer : {artwork::layers::Electric, artwork::layers::Acoustic}) {
        EXPECT_EQ(read(h, layer), (Displays{"C", "Do", "261.6", "Middle C (Do)"}));
    }
    // Pitch 39 is two semitones above middle C at 37 and has no landmark, so the fourth display
    // must be emptied.
    notes.showNote(39);
    EXPECT_EQ(read(h, artwork::layers::Acoustic), (Displays{"D", "Re", "293.7", ""}));
    h.state().lang = "ru";
    notes.showNote(46);
    EXPECT_EQ(read(h, artwork::layers::Electric),
              (Displays{"A", "Ля", "440.0", "Concert Pitch: A (La)"}));
}

TEST(NoteTouch, FretAndStringLookupFollowTheMode) {
    struct Case {
        int mode;
        bool string;
        int id;
        Displays shown;
    };
    // Ids 21 and 22 lie on either side of a string change: 21 is string 0, fret 22, E2 plus 22
    // semitones = D4, while 22 is string 1, fret 1, A2 plus 1 = A#2.
    const Case cases[] = {
        {modes::E1, false, 0, {"F", "Fa", "87.31", ""}},
        {modes::E1, false, 21, {"D", "Re", "293.7", ""}},
        {modes::E1, false, 22, {"A#", "La#", "116.5", ""}},
        {modes::E14, true, 0, {"G", "Sol", "49.00", ""}},
        {modes::E4a, false, 0, {"C", "Do", "65.41", ""}},
        {modes::E14d, true, 3, {"B", "Ti", "246.9", ""}},
        {modes::E13d, true, 5, {"G#", "Sol#", "415.3", ""}},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        h.start();
        h.state().lang = "en";
        h.state().GuitarFretMode = c.mode;
        runtime::Node button;
        button.id = c.id;
        runtime::Event e = touchOn(button);
        if (c.string) {
            h.app->notes->playPickup_Guit(e);
        } else {
            h.app->notes->onBtnOverHz(e);
        }
        EXPECT_EQ(read(h, artwork::layers::Acoustic), c.shown) << c.mode << "/" << c.id;
    }
}

TEST(NoteTouch, UnknownModeOrIdLeavesTheDisplays) {
    HeadlessApp h;
    h.start();
    // Pitch 46 has a landmark, so wiping the fourth display would be noticed as well.
    h.app->notes->showNote(46);
    const Displays before = read(h, artwork::layers::Acoustic);
    struct Case {
        int mode;
        int id;
        bool string;
    };
    // Fret ids end at 131 and string ids at 5, so 132, -1 and 6 lie just outside; the last case
    // pairs a valid string with an unknown mode.
    for (Case c : {Case{0, 3, false}, Case{36, 3, false}, Case{modes::E1, 132, false},
                   Case{modes::E1, -1, false}, Case{modes::E1, 6, true}, Case{0, 0, true}}) {
        h.state().GuitarFretMode = c.mode;
        runtime::Node button;
        button.id = c.id;
        runtime::Event e = touchOn(button);
        if (c.string) {
            h.app->notes->playPickup_Guit(e);
        } else {
            h.app->notes->onBtnOverHz(e);
        }
        EXPECT_EQ(read(h, artwork::layers::Acoustic), before) << c.mode << "/" << c.id;
    }
}

} // namespace
} // namespace plectaro
