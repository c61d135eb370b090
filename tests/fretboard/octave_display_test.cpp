#include "fretboard/note_touch.hpp"
#include "support/fretboard_path.hpp"

#include <array>
#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

const std::string& octaveShown(HeadlessApp& h, std::string_view layer) {
    return dynamic_cast<runtime::TextField&>(h.app->onLayer(layer, "octaveDisplay")).text();
}

// Scientific pitch notation, typed out: pitch 0 is B0, middle C (37) is C4, 67 is F#6.
// clang-format off
constexpr std::array<std::string_view, 68> kNames{
    "B0",
    "C1", "C#1", "D1", "D#1", "E1", "F1", "F#1", "G1", "G#1", "A1", "A#1", "B1",
    "C2", "C#2", "D2", "D#2", "E2", "F2", "F#2", "G2", "G#2", "A2", "A#2", "B2",
    "C3", "C#3", "D3", "D#3", "E3", "F3", "F#3", "G3", "G#3", "A3", "A#3", "B3",
    "C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4", "B4",
    "C5", "C#5", "D5", "D#5", "E5", "F5", "F#5", "G5", "G#5", "A5", "A#5", "B5",
    "C6", "C#6", "D6", "D#6", "E6", "F6", "F#6",
};
// clang-format on

// Both screens' fifth display, for every pitch, in a language that says B and in the three
// that say H for it, as their letter displays do.
TEST(OctaveDisplay, ShowsEveryPitchOnBothScreensWithTheLanguagesLetter) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    for (std::string_view lang : {"en", "fr", "de", "ru", "pl"}) {
        const bool saysH = lang == "de" || lang == "ru" || lang == "pl";
        h.state().lang = std::string(lang);
        for (PitchIndex p = 0; p < 68; ++p) {
            h.app->notes->showNote(p);
            std::string expected(kNames[static_cast<std::size_t>(p)]);
            if (saysH && expected.front() == 'B') {
                expected.front() = 'H';
            }
            for (std::string_view layer : {artwork::layers::Electric, artwork::layers::Acoustic}) {
                EXPECT_EQ(octaveShown(h, layer), expected) << lang << " pitch " << p;
            }
            EXPECT_EQ(readout(h, "noteDisplay"), expected.substr(0, expected.size() - 1))
                << "beside the letter it qualifies: " << lang << " pitch " << p;
        }
    }
}

TEST(OctaveDisplay, ChangesExactlyWhenTheNoteDisplaysDo) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    EXPECT_EQ(readout(h, "octaveDisplay"), "") << "nothing before the first touch";
    pressFret(h, 0);
    EXPECT_EQ(readout(h, "noteDisplay"), "F");
    EXPECT_EQ(readout(h, "octaveDisplay"), "F2");
    h.release(fret(h, 0));
    h.press(openString(h, 4));
    EXPECT_EQ(readout(h, "octaveDisplay"), "B3");
    h.release(openString(h, 4));

    // Entering a screen and changing language rewrite none of the displays.
    tapOnScreen(h, "GOelectric");
    ASSERT_EQ(h.position(), kElectric);
    EXPECT_EQ(readout(h, "noteDisplay"), "B");
    EXPECT_EQ(readout(h, "octaveDisplay"), "B3");
    h.state().lang = "de";
    EXPECT_EQ(readout(h, "octaveDisplay"), "B3");
    h.press(openString(h, 4));
    EXPECT_EQ(readout(h, "noteDisplay"), "H");
    EXPECT_EQ(readout(h, "octaveDisplay"), "H3");
    h.release(openString(h, 4));

    // A touch whose lookup fails leaves all five as they were.
    h.state().GuitarFretMode = 99;
    pressFret(h, 114);
    EXPECT_EQ(readout(h, "noteDisplay"), "H");
    EXPECT_EQ(readout(h, "HertzDisplay"), "246.9");
    EXPECT_EQ(readout(h, "octaveDisplay"), "H3");
}

TEST(OctaveDisplay, FollowsTheCatalogueNotTheButtonsName) {
    struct Case {
        int mode;
        bool isString;
        int id;
        std::string_view shown;
    };
    // From the tunings' open strings: E14 starts on G1, E4a's first fret is B1 + 1 = C2.
    const Case cases[] = {
        {modes::E1, false, 114, "A4"}, {modes::E1, false, 19, "C4"}, {modes::E1, false, 131, "D6"},
        {30, true, 0, "G1"},           {30, false, 0, "G#1"},        {5, true, 0, "C2"},
        {5, false, 0, "C2"},           {8, true, 5, "G#4"},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        openAcoustic(h, c.mode);
        if (c.isString) {
            h.press(openString(h, c.id));
        } else {
            pressFret(h, c.id);
        }
        EXPECT_EQ(readout(h, "octaveDisplay"), c.shown) << c.mode << " " << c.id;
    }
}

} // namespace
} // namespace plectaro
