/*
 * Exercises the fretboard's help pop-ups: opening and closing, the area the open panel covers, the
 * content picked for a language, and the wording inside it. Two pop-ups share the work,
 * helpPopFretsButt_G for modes::E1 and helpPopFretsButt_GO for the other modes opened here. Their
 * timeline rests at frame 20 when open and at frame 40 once closed, with the label HELPOUT
 * starting the way out. Tests that look at timing therefore press or tap first, then advance
 * enough frames to reach the rest.
 */
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro {
namespace {

using namespace testing;

// The pop-ups sit on the top layer of the guitar being shown, so the lookup depends on the current
// position; anything but the electric screen reads the acoustic layer. Call it again after
// changing guitars.
runtime::Clip& popup(HeadlessApp& h, std::string_view name) {
    const auto top =
        h.position() == kElectric ? artwork::layers::ElectricTop : artwork::layers::AcousticTop;
    return dynamic_cast<runtime::Clip&>(h.app->onLayer(top, name));
}

// Content that is missing counts as not shown. visibleOnStage is asked rather than the node's own
// flag, so that content inside a hidden parent counts as hidden too.
bool shows(runtime::Clip& pop, std::string_view content) {
    runtime::Node* node = pop.find(content);
    return node != nullptr && node->visibleOnStage();
}

TEST(HelpPopups, HoldingOpensItAndLiftingClosesIt) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    runtime::Clip& pop = popup(h, "helpPopFretsButt_G");
    EXPECT_FALSE(shows(pop, "helpfretboardScreenTrans"));
    h.press(pop);
    // Thirty frames are more than the opening needs, so landing on 20 also shows that the timeline
    // stops there instead of running on into the close.
    h.advanceFrames(30);
    EXPECT_EQ(pop.currentFrame(), 20);
    EXPECT_TRUE(shows(pop, "helpfretboardScreenTrans"));
    const runtime::Point away = touch::centreOf(fret(h, 0));
    // The finger is still down during this move. Closing is caused by leaving the pop-up, and the
    // label must change at once, before another frame runs.
    h.stage().pointerMove(away.x, away.y);
    EXPECT_EQ(pop.currentLabel(), "HELPOUT") << "sliding off closes it";
    h.advanceFrames(30);
    EXPECT_EQ(pop.currentFrame(), 40);
    EXPECT_FALSE(shows(pop, "helpfretboardScreenTrans"));
    // Ends the press only after the checks, so the lift cannot be what closed the pop-up here.
    h.stage().pointerUp(away.x, away.y);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap. With one
// spanning 0 to 10 across and the next starting at 10, 10 < 10 fails and the result is false.
bool overlaps(const runtime::StageRect& a, const runtime::StageRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// What the screen shows beside the panes: its own layers' nodes with a size, without the
// pictures that lie under the whole stage.
void screenNodes(const runtime::Node& node, std::vector<const runtime::Node*>& out) {
    // A hidden node ends the descent, since its children can't be seen either, whatever their own
    // flags say.
    if (!node.visible) {
        return;
    }
    const runtime::StageRect box = runtime::Stage::boundsOf(node);
    // A picture counts as background only if it takes no touches and also covers the full stage.
    // Without this exclusion it would overlap the panel, stick out on all sides and fail the test.
    const bool underEverything =
        !node.mouseEnabled && box.contains({0, 0, runtime::Stage::Width, runtime::Stage::Height});
    if (node.width > 0 && node.height > 0 && !underEverything) {
        out.push_back(&node);
    }
    // Children are visited even when the node itself was left out, because a container without a
    // size can still hold visible controls.
    for (const auto& child : node.children()) {
        screenNodes(*child, out);
    }
}

// Open, the panel hides what it stands over whole: no readout, caption or button of the
// screen shows a fragment at its edge. The neck pane runs on under it by design.
TEST(HelpPopups, TheOpenPanelCoversWhatItStandsOverWhole) {
    struct Case {
        int mode;
        const char* popupName;
        const char* content;
        const char* lang;
    };
    const Case cases[] = {
        {modes::E1, "helpPopFretsButt_G", "helpfretboardScreenTrans", "en"},
        {modes::E4a, "helpPopFretsButt_GO", "helpfretboardScreen_OPEN_RU", "ru"},
        {modes::E13c, "helpPopFretsButt_GO", "helpfretboardScreen_OPEN_DE", "de"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.lang;
        openAcoustic(h, c.mode);
        runtime::Clip& pop = popup(h, c.popupName);
        h.press(pop);
        h.advanceFrames(30);
        runtime::Node* panel = pop.find(c.content);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->visibleOnStage());
        const runtime::StageRect cover = runtime::Stage::boundsOf(*panel);
        std::vector<const runtime::Node*> shown;
        // Controls and readouts are spread over the screen's own layer and the top layer, so both
        // are collected.
        for (std::string_view layer : {artwork::layers::Acoustic, artwork::layers::AcousticTop}) {
            screenNodes(h.app->layer(layer), shown);
        }
        int covered = 0;
        for (const runtime::Node* node : shown) {
            bool inPopup = false;
            // Climbs the parents to leave out the pop-up and everything inside it; otherwise the
            // panel would be measured against its own parts.
            for (const runtime::Node* n = node; n != nullptr; n = n->parent()) {
                inPopup = inPopup || n == &pop;
            }
            if (inPopup) {
                continue;
            }
            const runtime::StageRect box = runtime::Stage::boundsOf(*node);
            // A node may stand clear of the panel or lie wholly inside it. Only a partial overlap
            // fails.
            if (overlaps(box, cover)) {
                ++covered;
                EXPECT_TRUE(cover.contains(box))
                    << node->name << " at (" << box.x << ", " << box.y << ") " << box.width << " x "
                    << box.height << " peeks out from under the panel";
            }
        }
        // Keeps the test from passing emptily: if the panel opened in the wrong place and met
        // nothing, the loop above would have no complaint.
        EXPECT_GT(covered, 3) << "the panel stands over the readouts";
    }
}

TEST(HelpPopups, ATapOpensAndClosesAtOnce) {
    HeadlessApp h;
    openAcoustic(h, modes::E2);
    runtime::Clip& pop = popup(h, "helpPopFretsButt_GO");
    // Press and lift come with no frames between them, so the pop-up is sent to its closing label
    // straight away and must still come to rest at frame 40.
    h.tap(pop);
    EXPECT_EQ(pop.currentLabel(), "HELPOUT");
    h.advanceFrames(30);
    EXPECT_EQ(pop.currentFrame(), 40);
    EXPECT_FALSE(pop.isPlaying());
}

TEST(HelpPopups, ContentFollowsTheLanguage) {
    struct Case {
        const char* device;
        int mode;
        const char* popupName;
        const char* shown;
        const char* english;
    };
    // The device codes carry a region, as in ja_JP, and must still find their language. Swedish
    // has no content of its own, so its row expects the English one.
    const Case cases[] = {
        {"ja_JP", modes::E5, "helpPopFretsButt_GO", "helpfretboardScreen_OPEN_JA",
         "helpfretboardScreen_OPEN"},
        {"en_GB", modes::E5, "helpPopFretsButt_GO", "helpfretboardScreen_OPEN",
         "helpfretboardScreen_OPEN"},
        {"de_DE", modes::E1, "helpPopFretsButt_G", "helpfretboardScreenTransDE",
         "helpfretboardScreenTrans"},
        {"sv_SE", modes::E1, "helpPopFretsButt_G", "helpfretboardScreenTrans",
         "helpfretboardScreenTrans"},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.device;
        openAcoustic(h, c.mode);
        runtime::Clip& pop = popup(h, c.popupName);
        h.press(pop);
        h.advanceFrames(30);
        EXPECT_TRUE(shows(pop, c.shown)) << c.device;
        // The English content may show only where it is the expected one. For de_DE the names
        // differ, so it must be hidden; for sv_SE they match, so it must be seen.
        EXPECT_EQ(shows(pop, c.english), std::string_view(c.shown) == c.english) << c.device;
        // Counts the visible variants, which catches a third language left showing beside the
        // expected one.
        int visible = 0;
        for (const auto& content : pop.child("helpContent")->children()) {
            visible += content->visible ? 1 : 0;
        }
        EXPECT_EQ(visible, 1) << c.device;
        h.release(pop);
    }
}

TEST(HelpPopups, OneHandlerPerEventAfterManyEntries) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    for (int i = 0; i < 4; ++i) {
        h.app->navigation->gotoLabel("capoE");
    }
    // Looked up after the last entry, so the counts belong to the pop-up now on the screen.
    runtime::Clip& pop = popup(h, "helpPopFretsButt_G");
    for (auto type :
         {runtime::EventType::Press, runtime::EventType::RollOut, runtime::EventType::Click}) {
        EXPECT_EQ(pop.listenerCount(type), 1);
    }
}

// All the words a look shows, without spaces or line breaks, so wrapping cannot hide a match.
std::string wordsOf(const runtime::Node& node) {
    // Takes the node's own words first and then its children's, depth first, so one string covers
    // a whole panel. SHOW SAME NOTES becomes SHOWSAMENOTES whether it was drawn on one line or
    // three.
    std::string out;
    if (const runtime::Look* look = node.currentLook()) {
        for (const runtime::Shape& shape : look->shapes) {
            for (char c : shape.text) {
                if (c != ' ' && c != '\n') {
                    out += c;
                }
            }
        }
    }
    for (const auto& child : node.children()) {
        out += wordsOf(*child);
    }
    return out;
}

// The help pop-ups and help page 1 name the highlighting modes with the words on their
// buttons, in every language.
TEST(HelpPopups, NameTheModesAsTheirButtonsDo) {
    struct Case {
        const char* lang;
        const char* suffix; // of the help content's variant name
    };
    const Case cases[] = {{"en", ""},   {"pt", "PT"}, {"es", "ES"}, {"ru", "RU"},
                          {"fr", "FR"}, {"de", "DE"}, {"ja", "JA"}, {"zh", "ZH"},
                          {"hi", "HI"}, {"nl", "NL"}, {"it", "IT"}, {"pl", "PL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.lang;
        openAcoustic(h, modes::E1);
        const std::string same = wordsOf(onScreen(h, "SameNotesOnBtn"));
        const std::string multi = wordsOf(onScreen(h, "MultiNotesOnBtn"));
        // An empty caption would be found in any text, so the searches below would pass without
        // proving anything.
        ASSERT_FALSE(same.empty());
        ASSERT_FALSE(multi.empty());
        const std::string suffix = c.suffix;
        const std::string standard =
            wordsOf(*popup(h, "helpPopFretsButt_G").find("helpfretboardScreenTrans" + suffix));
        // The suffix is joined in two ways: German gives helpfretboardScreenTransDE but
        // helpfretboardScreen_OPEN_DE, and English adds nothing to either. The content can be read
        // here although this pop-up is hidden in modes::E1.
        const std::string open =
            wordsOf(*popup(h, "helpPopFretsButt_GO")
                         .find("helpfretboardScreen_OPEN" + (suffix.empty() ? "" : "_" + suffix)));
        const std::string page =
            wordsOf(*h.app->layer("help1Layer").child("helpfretboardScreenTrans" + suffix));
        EXPECT_NE(standard.find(same), std::string::npos) << "standard pop-up: " << same;
        EXPECT_NE(standard.find(multi), std::string::npos) << "standard pop-up: " << multi;
        // The same-notes caption is not looked for here, because that button is offered in
        // modes::E1 alone and this pop-up serves the other modes.
        EXPECT_NE(open.find(multi), std::string::npos) << "open pop-up: " << multi;
        EXPECT_NE(page.find(same), std::string::npos) << "help page: " << same;
        EXPECT_NE(page.find(multi), std::string::npos) << "help page: " << multi;
    }
}

} // namespace
} // namespace plectaro
