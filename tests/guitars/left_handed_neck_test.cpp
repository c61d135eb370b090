/*
 * Verifies that the left-handed neck is an exact mirror of the right-handed one and that the
 * choice lasts. For the mirror, two apps are taken through the same steps, one of them turned, and
 * their buttons, tones, capo pieces and touches are compared pair by pair. For the lasting choice,
 * a table of paths rebuilds the screen in different ways and checks the neck after each. The rest
 * covers fret numbers, the switch itself, a run that begins left-handed, and the switch's captions
 * by language.
 */
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>
#include <string>

namespace plectaro {
namespace {

using namespace testing;

// Needs a right-handed fretboard on the screen, because leftHandedOnBtn shows only then. The tap
// rebuilds the screen, so look buttons up again afterwards instead of keeping references.
void turnLeftHanded(HeadlessApp& h) {
    tapOnScreen(h, "leftHandedOnBtn");
}

// Both panes have to be turned for this to hold; a mirrored neck above an unmirrored string strip
// gives false.
bool neckIsMirrored(HeadlessApp& h) {
    // The lowest string's first fret stands right of the highest string's.
    return fret(h, 0).x > fret(h, 110).x && openString(h, 0).x > openString(h, 5).x;
}

void expectMirrorOf(const runtime::Node& left, const runtime::Node& right, double contentWidth,
                    const std::string& where) {
    EXPECT_EQ(left.name, right.name) << where;
    // Mirroring puts the right edge where the left edge was, hence the width in the formula. In
    // content 600 wide, a button at 100 with width 50 belongs at 600 - 100 - 50 = 450. The
    // subtraction may round, so this line allows a tiny tolerance.
    EXPECT_NEAR(left.x, contentWidth - right.x - right.width, 1e-9) << where << " " << left.name;
    EXPECT_DOUBLE_EQ(left.y, right.y) << where << " " << left.name;
    EXPECT_DOUBLE_EQ(left.width, right.width) << where << " " << left.name;
    EXPECT_DOUBLE_EQ(left.height, right.height) << where << " " << left.name;
}

void expectSameTone(runtime::Clip& left, runtime::Clip& right, const std::string& where) {
    auto l = left.frameTone(left.frameOf("GREENOVER"));
    auto r = right.frameTone(right.frameOf("GREENOVER"));
    // Both tones must exist before they are dereferenced. A failure leaves only this helper, and
    // the caller carries on with the next button.
    ASSERT_TRUE(l && r) << where << " " << left.name;
    EXPECT_DOUBLE_EQ(l->frequencyHz, r->frequencyHz) << where << " " << left.name;
    EXPECT_EQ(l->timbre, r->timbre) << where << " " << left.name;
}

// A finger on the stage at the mirror image, across the neck pane, of where the right-handed
// button sits; the left-handed app must sound and show what the right-handed button does.
void touchMirroredPlace(HeadlessApp& left, HeadlessApp& right, runtime::Clip& rightButton,
                        runtime::ScrollPane& rightPane, int id, bool isString,
                        const std::string& where) {
    // The left button is found by the same id, since turning the neck moves the buttons but keeps
    // their numbering.
    runtime::Clip& leftButton = isString ? openString(left, id) : fret(left, id);
    if (!isString) {
        // The neck scrolls, so both apps must bring the fret into view before its place on the
        // stage is measured. Open strings are touched where they stand.
        bringIntoView(right, rightButton);
        bringIntoView(left, leftButton);
    }
    // A wrong touch may rebuild the screen under the test; keep what the messages need.
    const std::string name = leftButton.name;
    const runtime::Point r = touch::centreOf(rightButton);
    const double paneX = rightPane.stagePosition().x;
    // Reflects the point about the middle of the pane. With the pane at 20 and 600 wide, a touch
    // at 100 maps to 40 + 600 - 100 = 540. The height is reused unchanged, which relies on both
    // necks being scrolled alike.
    const double mirroredX = 2 * paneX + rightPane.width - r.x;
    right.tap(rightButton);
    // The right-handed results are copied now, to be compared after the left-handed touch below.
    const std::string rightHertz = readout(right, "HertzDisplay");
    const double rightHz = lastToneHz(right);
    EXPECT_EQ(left.stage().hitTest(mirroredX, r.y), &leftButton)
        << where << " " << name << " is not at the mirrored place";
    // Raw pointer events are sent instead of a tap on the button, so whatever really stands at the
    // mirrored place gets the touch.
    left.stage().pointerDown(mirroredX, r.y);
    left.stage().pointerUp(mirroredX, r.y);
    EXPECT_EQ(readout(left, "HertzDisplay"), rightHertz) << where << " " << name;
    EXPECT_DOUBLE_EQ(lastToneHz(left), rightHz) << where << " " << name;
}

void expectMirrorOfScreen(HeadlessApp& left, HeadlessApp& right, const std::string& where) {
    // These sizes guard the lookups by id further down; with too few buttons the comparison stops
    // before the loops.
    ASSERT_EQ(left.state().fretboardArr.size(), 132u) << where;
    ASSERT_EQ(left.state().stringsArr.size(), 6u) << where;
    EXPECT_EQ(neckPane(left).source(), neckPane(right).source()) << where;
    EXPECT_EQ(stringsPane(left).source(), stringsPane(right).source()) << where;
    // The widths come from the right-handed app and serve as the mirror's measure for both, so a
    // left-handed neck of another width is caught by the check just below.
    const double neckWidth = neckPane(right).content()->width;
    const double stripWidth = stringsPane(right).content()->width;
    EXPECT_DOUBLE_EQ(neckPane(left).content()->width, neckWidth) << where;
    for (int id = 0; id < 132; ++id) {
        EXPECT_EQ(fret(left, id).id, id) << where;
        expectMirrorOf(fret(left, id), fret(right, id), neckWidth, where);
        expectSameTone(fret(left, id), fret(right, id), where);
    }
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(openString(left, id).id, id) << where;
        expectMirrorOf(openString(left, id), openString(right, id), stripWidth, where);
        expectSameTone(openString(left, id), openString(right, id), where);
    }
    // The capo goes over with the board: its bar across the strings, its badge in the margin.
    for (const char* piece : {"capoBar", "BIGcapo"}) {
        const runtime::Node* r = neckPane(right).content()->find(piece);
        const runtime::Node* l = neckPane(left).content()->find(piece);
        // A mode may have no capo pieces, but then both apps must lack them. Once this passes,
        // testing one pointer is enough for both.
        ASSERT_EQ(l != nullptr, r != nullptr) << where << " " << piece;
        if (r != nullptr) {
            expectMirrorOf(*l, *r, neckWidth, where);
        }
    }
    // Each string has 22 consecutive ids, so these are the first and last fret of the lowest
    // string, the first of the next string, and the last of the highest. The other buttons are
    // compared by position and tone alone.
    for (int id : {0, 21, 22, 131}) {
        touchMirroredPlace(left, right, fret(right, id), neckPane(right), id, false, where);
    }
    for (int id : {0, 5}) {
        touchMirroredPlace(left, right, openString(right, id), stringsPane(right), id, true, where);
    }
}

TEST(LeftHandedNeck, MirrorsEveryButtonInEveryModeOnBothGuitars) {
    for (int mode = 1; mode <= kModeCount; ++mode) {
        HeadlessApp right;
        HeadlessApp left;
        openAcoustic(right, mode);
        openAcoustic(left, mode);
        // Makes sure the neck starts right-handed, so that the mirror found later is the work of
        // the switch.
        ASSERT_FALSE(neckIsMirrored(left));
        turnLeftHanded(left);
        // The left-handed app is turned just once, on the acoustic screen. On the electric pass
        // the neck must come up mirrored without another tap.
        for (bool electric : {false, true}) {
            if (electric) {
                tapOnScreen(right, "GOelectric");
                tapOnScreen(left, "GOelectric");
            }
            const std::string where =
                std::string(modeRecord(mode).constantName) + (electric ? " electric" : " acoustic");
            ASSERT_EQ(left.position(), electric ? kElectric : kAcoustic) << where;
            ASSERT_EQ(right.position(), left.position()) << where;
            ASSERT_TRUE(neckIsMirrored(left)) << where;
            expectMirrorOfScreen(left, right, where);
        }
    }
}

// The fret numbers read in the margin on the far side of the board from the lowest string.
TEST(LeftHandedNeck, FretNumbersMoveToTheOtherMargin) {
    auto fretNumberXs = [](HeadlessApp& h) {
        std::vector<double> xs;
        const runtime::Node* board = neckPane(h).content()->find("fingerboard");
        for (const runtime::Shape& shape : board->look->shapes) {
            if (shape.kind == runtime::Shape::Kind::Text) {
                // The middle of the text box is used, so the result does not depend on how wide a
                // one-digit or two-digit number is drawn.
                xs.push_back(shape.x + shape.w / 2);
            }
        }
        return xs;
    };
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    const std::vector<double> right = fretNumberXs(h);
    ASSERT_EQ(right.size(), 9u) << "fret numbers at the nine inlay frets";
    for (double x : right) {
        // Button 110 is the first fret of the highest string, which stands rightmost here, so its
        // right edge marks where the margin begins.
        EXPECT_GT(x, fret(h, 110).x + fret(h, 110).width) << "right of the highest string";
    }
    turnLeftHanded(h);
    const std::vector<double> left = fretNumberXs(h);
    ASSERT_EQ(left.size(), 9u);
    for (double x : left) {
        // After turning, the highest string is leftmost, so the margin ends at the button's left
        // edge and no width is added.
        EXPECT_LT(x, fret(h, 110).x) << "left of the highest string";
    }
}

// A way to rebuild the screen, starting from a left-handed acoustic neck. take is a plain function
// pointer, so the lambdas in the table cannot capture anything and work only through the app
// passed in.
struct RebuildPath {
    const char* what;
    void (*take)(HeadlessApp&);
    int mode; // the mode the path starts in
};

// Leaves for the tuning menu and comes back with a different tuning, so the choice must survive
// both the menu and a change of mode.
void chooseTuningAgain(HeadlessApp& h) {
    tapOnScreen(h, "GUITAR_BACK_ACOUSTIC");
    ASSERT_EQ(h.position(), 56);
    h.tap("GuitarElectricOpenD");
    ASSERT_EQ(h.position(), kAcoustic);
    ASSERT_EQ(h.state().GuitarFretMode, modes::E2);
}

const RebuildPath kRebuildPaths[] = {
    {"same notes on", [](HeadlessApp& h) { tapOnScreen(h, "SameNotesOnBtn"); }, modes::E1},
    {"same notes on and off",
     [](HeadlessApp& h) {
         // These paths start in modes::E1 because the same-notes button is offered in that mode
         // only.
         tapOnScreen(h, "SameNotesOnBtn");
         tapOnScreen(h, "SameNotesOffBtn");
     },
     modes::E1},
    {"multi notes on and off",
     [](HeadlessApp& h) {
         tapOnScreen(h, "MultiNotesOnBtn");
         tapOnScreen(h, "MultiNotesOffBtn");
     },
     modes::E1},
    {"lock and unlock",
     [](HeadlessApp& h) {
         // The two controls replace each other: unlocked shows while the neck is still, and
         // tapping it brings up locked, which the second tap needs.
         tapOnScreen(h, "unlocked");
         tapOnScreen(h, "locked");
     },
     modes::E1},
    {"to the electric and back",
     [](HeadlessApp& h) {
         tapOnScreen(h, "GOelectric");
         ASSERT_EQ(h.position(), kElectric);
         // Checked halfway too, since a neck that lost its mirror on the electric and regained it
         // on return would pass the final check.
         ASSERT_TRUE(neckIsMirrored(h)) << "on the electric";
         tapOnScreen(h, "GOacoustic");
     },
     modes::E1},
    {"capo on, stepped, off",
     [](HeadlessApp& h) {
         // The capo steps change the mode, from 4 to 5, then 6, and back to 4, so each step loads
         // another neck and the mirror is tested between them.
         tapOnScreen(h, "capoOff");
         ASSERT_EQ(h.state().GuitarFretMode, 5); // E4a
         ASSERT_TRUE(neckIsMirrored(h)) << "at capo 1";
         h.tap(*neckPane(h).content()->find("BIGcapo"));
         ASSERT_EQ(h.state().GuitarFretMode, 6); // E4b
         ASSERT_TRUE(neckIsMirrored(h)) << "at capo 2";
         tapOnScreen(h, "capoOn");
         ASSERT_EQ(h.state().GuitarFretMode, 4); // E4
     },
     4},
    {"another tuning from the menu", chooseTuningAgain, modes::E1},
    {"home and a tuning again",
     [](HeadlessApp& h) {
         // Goes all the way back to the home screen at position 53, so the choice must outlast
         // leaving the guitar section.
         tapOnScreen(h, "GUITAR_BACK_ACOUSTIC");
         h.tap("menubuttonG");
         ASSERT_EQ(h.position(), 53);
         h.tap("SIXStringGuitar");
         h.tap("GuitarElectricOpenD");
         ASSERT_EQ(h.position(), kAcoustic);
     },
     modes::E1},
};

TEST(LeftHandedNeck, TheChoiceSurvivesEveryRebuild) {
    for (const RebuildPath& path : kRebuildPaths) {
        HeadlessApp h;
        openAcoustic(h, path.mode);
        turnLeftHanded(h);
        ASSERT_EQ(h.state().leftHanded, 1) << path.what;
        path.take(h);
        // The checks below read controls of a fretboard screen, so a path that ended elsewhere
        // stops the test here.
        ASSERT_TRUE(h.position() == kAcoustic || h.position() == kElectric) << path.what;
        EXPECT_EQ(h.state().leftHanded, 1) << path.what;
        EXPECT_TRUE(neckIsMirrored(h)) << path.what;
        EXPECT_TRUE(onScreen(h, "leftHandedOffBtn").visible) << path.what;
        EXPECT_FALSE(onScreen(h, "leftHandedOnBtn").visible) << path.what;
    }
}

TEST(LeftHandedNeck, TheSwitchRebuildsTheScreenItIsOn) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    tapOnScreen(h, "GOelectric");
    ASSERT_EQ(h.position(), kElectric);
    EXPECT_TRUE(onScreen(h, "leftHandedOnBtn").visible);
    EXPECT_FALSE(onScreen(h, "leftHandedOffBtn").visible);
    const std::size_t entries = h.state().navStack.size();
    // Sounds a note first, so the switch has something to stop. The stop count is read after this
    // press, which keeps any stop made by the press out of the comparison.
    pressFret(h, 0);
    const auto stopsBefore = h.fakes.sound.stops;
    tapOnScreen(h, "leftHandedOnBtn");
    // The rebuild must return to the guitar in use; going back to the acoustic screen would be a
    // failure.
    EXPECT_EQ(h.position(), kElectric) << "back on the same guitar";
    EXPECT_EQ(h.state().navStack.size(), entries + 1) << "one more entry, as for every rebuild";
    EXPECT_GT(h.fakes.sound.stops, stopsBefore);
    EXPECT_TRUE(neckIsMirrored(h));
    EXPECT_TRUE(onScreen(h, "leftHandedOffBtn").visible);
    EXPECT_FALSE(onScreen(h, "leftHandedOnBtn").visible);

    // Turning back is tested in the same app, so the flag, the neck and the visible button must
    // all return to where they began.
    tapOnScreen(h, "leftHandedOffBtn");
    EXPECT_EQ(h.state().leftHanded, 0);
    EXPECT_FALSE(neckIsMirrored(h));
    EXPECT_TRUE(onScreen(h, "leftHandedOnBtn").visible);
}

// What the desktop's --left-handed does: the run starts with the choice made.
TEST(LeftHandedNeck, ARunThatStartsLeftHandedOpensMirrored) {
    HeadlessApp h;
    h.start();
    // The flag is set after start and before the first frame is run here, so the choice stands
    // before any fretboard is built.
    h.state().leftHanded = 1;
    // Runs until the home screen appears but gives up after 200 frames, so a start that never gets
    // there fails on the next check instead of hanging.
    for (int frames = 0; frames < 200 && h.position() != 53; ++frames) {
        h.runtime.frame();
    }
    ASSERT_EQ(h.position(), 53);
    h.tap("SIXStringGuitar");
    h.tap("GuitarElectric");
    ASSERT_EQ(h.position(), kAcoustic);
    EXPECT_TRUE(neckIsMirrored(h));
    EXPECT_TRUE(onScreen(h, "leftHandedOffBtn").visible);
}

// The switch's two captions as a learner reads them in each interface language.
struct SwitchCaptions {
    // turnLeft is the caption of leftHandedOnBtn and turnRight that of leftHandedOffBtn: each
    // names the neck the tap would give, not the one showing.
    const char* lang;
    const char* turnLeft;
    const char* turnRight;
};
// Swedish is not an interface language, so its row expects the English captions. The line breaks
// are only for reading, as both sides go through words before they are compared.
const SwitchCaptions kSwitchCaptions[] = {
    {"en", "LEFT-HANDED\nNECK", "RIGHT-HANDED\nNECK"},
    {"es", "MÁSTIL\nZURDO", "MÁSTIL\nDIESTRO"},
    {"fr", "MANCHE\nGAUCHER", "MANCHE\nDROITIER"},
    {"de", "HALS FÜR\nLINKSHÄNDER", "HALS FÜR\nRECHTSHÄNDER"},
    {"ja", "左利き用\nネック", "右利き用\nネック"},
    {"ru", "ГРИФ\nДЛЯ ЛЕВШИ", "ГРИФ\nДЛЯ ПРАВШИ"},
    {"pt", "BRAÇO\nCANHOTO", "BRAÇO\nDESTRO"},
    {"hi", "बाएँ हाथ\nकी नेक", "दाएँ हाथ\nकी नेक"},
    {"zh", "左手\n琴颈", "右手\n琴颈"},
    {"it", "MANICO\nMANCINO", "MANICO\nDESTRO"},
    {"nl", "LINKSHANDIGE\nHALS", "RECHTSHANDIGE\nHALS"},
    {"pl", "GRYF DLA\nLEWORĘCZNYCH", "GRYF DLA\nPRAWORĘCZNYCH"},
    {"sv", "LEFT-HANDED\nNECK", "RIGHT-HANDED\nNECK"},
};

// Joins the text shapes with nothing in between. A control without a look gives an empty string,
// which then fails against the expected caption.
std::string captionOf(HeadlessApp& h, std::string_view control) {
    std::string text;
    if (const runtime::Look* look = onScreen(h, control).currentLook()) {
        for (const runtime::Shape& shape : look->shapes) {
            if (shape.kind == runtime::Shape::Kind::Text) {
                text += shape.text;
            }
        }
    }
    return text;
}

TEST(LeftHandedNeck, TheSwitchIsCaptionedInEveryLanguageOnBothGuitars) {
    for (const SwitchCaptions& c : kSwitchCaptions) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.lang;
        openAcoustic(h, modes::E1);
        // The words in order; where a caption breaks into lines is the artwork's to choose.
        EXPECT_EQ(words(captionOf(h, "leftHandedOnBtn")), words(c.turnLeft)) << c.lang;
        // The first caption is read before this tap and the second after it, so each is checked
        // while its button is the one on show.
        turnLeftHanded(h);
        EXPECT_EQ(words(captionOf(h, "leftHandedOffBtn")), words(c.turnRight)) << c.lang;
        tapOnScreen(h, "GOelectric");
        EXPECT_EQ(words(captionOf(h, "leftHandedOffBtn")), words(c.turnRight))
            << c.lang << " electric";
    }
}

} // namespace
} // namespace plectaro
