#include "app/screens_ahead.hpp"
#include "model/language.hpp"
#include "support/headless_app.hpp"
#include "support/touch.hpp"
#include "support/user_gestures.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro {
namespace {

using testing::HeadlessApp;
using testing::Stroke;

enum class Act { Tap, SwipeDown, SwipeUp };

// One step of a user's walk: what they do, where it lands, and the screens the app then
// says are one tap away, likeliest first.
struct WalkStep {
    Act act;
    const char* control;
    int lands;
    std::vector<int> ahead;
};

void perform(HeadlessApp& h, const WalkStep& step) {
    switch (step.act) {
    case Act::Tap:
        h.tap(step.control);
        break;
    case Act::SwipeDown:
        testing::swipe(h, Stroke::Down);
        break;
    case Act::SwipeUp:
        testing::swipe(h, Stroke::Up);
        break;
    }
    h.advanceFrames(2);
    // The house advertisement that now and then covers a screen is closed, as a user would.
    if (h.control("houseInterstitials").visible) {
        h.tap("addExitBtnInstance");
        h.advanceFrames(2);
    }
}

std::vector<int> positionsOf(const std::vector<services::ScreenAhead>& screens) {
    std::vector<int> out;
    for (const services::ScreenAhead& s : screens) {
        out.push_back(s.position);
    }
    return out;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The announced screen at a position, or null.
const services::ScreenAhead* announcedAt(const std::vector<services::ScreenAhead>& screens,
                                         int position) {
    for (const services::ScreenAhead& s : screens) {
        if (s.position == position) {
            return &s;
        }
    }
    return nullptr;
}

std::vector<std::string> shownOverlay(HeadlessApp& h) {
    std::vector<std::string> names;
    for (const auto& child : h.stage().overlay().children()) {
        if (child->visible) {
            names.push_back(child->name);
        }
    }
    return names;
}

// Each step is one tap or swipe, so every screen a step lands on was one gesture away from
// the screen before it: each must be in the list announced there.
const std::vector<WalkStep> kWalk{
    {Act::Tap, "SIXStringGuitar", 56, {69, 57, 53}},
    {Act::SwipeDown, "", 57, {69, 56, 53}},
    {Act::Tap, "menubuttonG", 53, {56, 60, 63}},
    {Act::Tap, "ABOUT", 60, {53, 56}},
    {Act::SwipeUp, "", 56, {69, 57, 53}},
    {Act::Tap, "menubuttonG", 53, {56, 60, 63}},
    {Act::Tap, "HELP", 63, {64, 53}},
    {Act::SwipeDown, "", 64, {63, 53}},
    {Act::Tap, "menubuttonG", 53, {56, 60, 63}},
    {Act::Tap, "SIXStringGuitar", 56, {69, 57, 53}},
    {Act::Tap, "GuitarElectric", 69, {67, 56}},
    {Act::Tap, "GOelectric", 67, {69, 56}},
    {Act::Tap, "GOacoustic", 69, {67, 56}},
    {Act::Tap, "GUITAR_BACK_ACOUSTIC", 56, {69, 57, 53}},
};

TEST(ScreensAhead, EachScreenAnnouncesTheScreensOneGestureAway) {
    HeadlessApp h;
    h.startToHome();
    ASSERT_EQ(h.position(), 53);
    ASSERT_FALSE(h.fakes.display.ahead.empty());
    EXPECT_EQ(positionsOf(h.fakes.display.ahead.back()), (std::vector<int>{56, 60, 63}));
    int from = 53;
    std::vector<int> announced = positionsOf(h.fakes.display.ahead.back());
    for (const WalkStep& step : kWalk) {
        SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(step.lands));
        const std::size_t calls = h.fakes.display.ahead.size();
        const std::vector<services::ScreenAhead> before = h.fakes.display.ahead.back();
        const std::vector<std::string> shownBefore = shownOverlay(h);
        perform(h, step);
        ASSERT_EQ(h.position(), step.lands);
        EXPECT_NE(std::find(announced.begin(), announced.end(), step.lands), announced.end())
            << "the screen reached was not announced as one tap away";
        // What the entry showed over the screen is what was named for it.
        const services::ScreenAhead* there = announcedAt(before, step.lands);
        ASSERT_NE(there, nullptr);
        std::vector<std::string> layers;
        for (const runtime::Node* layer : h.runtime.sequence().layers(step.lands)) {
            layers.push_back(layer->name);
        }
        for (const std::string& name : shownOverlay(h)) {
            if (contains(layers, name)) {
                continue;
            }
            const bool named =
                contains(there->shows, name) || contains(there->showsAnyPictureOf, name);
            EXPECT_TRUE(named || contains(shownBefore, name)) << name << " shows, not named";
        }
        for (const std::string& name : there->shows) {
            EXPECT_TRUE(h.control(name).visible) << name << " named, not shown";
        }
        ASSERT_GT(h.fakes.display.ahead.size(), calls) << "entering it announced nothing";
        announced = positionsOf(h.fakes.display.ahead.back());
        EXPECT_EQ(announced, step.ahead);
        from = step.lands;
    }
}

TEST(ScreensAhead, TheIntroAnnouncesHomeBeforeItEnds) {
    HeadlessApp h;
    h.start();
    ASSERT_FALSE(h.fakes.display.ahead.empty());
    EXPECT_EQ(positionsOf(h.fakes.display.ahead.front()), (std::vector<int>{53}));
    EXPECT_LT(h.position(), 53);
}

// A screen one tap away names the shell's controls its entry shows over it: the pages their
// menu and back buttons, the fretboards the neck and open-string panes, home none.
TEST(ScreensAhead, ScreensNameTheShellsControlsTheirEntryShows) {
    const std::vector<std::string> buttons{"menubuttonG", "backButtonNew"};
    const std::vector<std::string> panes{"FRETBOARDSCROLLER_G", "TUNERSCROLLER_G"};
    const std::vector<std::string> none;
    struct Case {
        int position;
        const std::vector<std::string>& shows;
    };
    for (Case c : {Case{56, buttons}, Case{57, buttons}, Case{60, buttons}, Case{63, buttons},
                   Case{64, buttons}, Case{53, none}, Case{67, panes}, Case{69, panes}}) {
        bool found = false;
        for (int from : {53, 56, 57, 60, 63, 64, 67, 69}) {
            for (const services::ScreenAhead& s : screensAheadOf(from)) {
                if (s.position == c.position) {
                    found = true;
                    EXPECT_EQ(s.shows, c.shows) << c.position << " from " << from;
                }
            }
        }
        EXPECT_TRUE(found) << c.position << " is one tap away from nowhere";
    }
}

// A menu page one tap away already holds its buttons as the language has them, hidden as
// the page is, so what is got ready ahead is what its first frame shows.
TEST(ScreensAhead, MenuPagesOneTapAwayHoldTheLanguagesButtons) {
    for (const char* lang : {"ja", "hi", "de"}) {
        SCOPED_TRACE(lang);
        HeadlessApp h;
        h.fakes.device.given.languageCode = lang;
        h.startToHome();
        runtime::Node& page = h.app->layer("menu1Layer");
        runtime::Node* variant = page.find(variantName("GuitarElectric", lang, false));
        ASSERT_NE(variant, nullptr);
        EXPECT_FALSE(page.visible);
        EXPECT_TRUE(variant->visible);
        EXPECT_FALSE(page.find("GuitarElectric")->visible);
    }
}

// So does a fretboard one tap away hold its captions as the language has them: the looks
// its entry gives, and in Hindi not the English ones it was built with.
TEST(ScreensAhead, FretboardsOneTapAwayHoldTheLanguagesCaptions) {
    const std::vector<std::string> captioned{"SameNotesOnBtn", "MultiNotesOnBtn", "locked",
                                             "unlocked",       "leftHandedOnBtn", "scrollStopped"};
    auto looksOf = [&](runtime::Node& layer) {
        std::vector<const runtime::Look*> looks;
        for (const std::string& name : captioned) {
            runtime::Node* node = layer.find(name);
            looks.push_back(node != nullptr ? node->look.get() : nullptr);
        }
        return looks;
    };
    HeadlessApp english;
    english.startToHome();
    const std::vector<const runtime::Look*> built = looksOf(english.app->layer("acousticLayer"));
    for (const char* lang : {"hi", "ja", "de"}) {
        SCOPED_TRACE(lang);
        HeadlessApp h;
        h.fakes.device.given.languageCode = lang;
        h.startToHome();
        h.tap("SIXStringGuitar");
        h.advanceFrames(2);
        ASSERT_EQ(h.position(), 56);
        runtime::Node& neck = h.app->layer("acousticLayer");
        const std::vector<const runtime::Look*> ahead = looksOf(neck);
        h.tap(variantName("GuitarElectric", lang, false));
        h.advanceFrames(2);
        ASSERT_EQ(h.position(), 69);
        EXPECT_EQ(ahead, looksOf(neck));
        for (std::size_t i = 0; i < captioned.size(); ++i) {
            EXPECT_NE(ahead[i], nullptr) << captioned[i];
            EXPECT_NE(ahead[i], built[i]) << captioned[i] << " kept its English caption";
        }
    }
}

// In Hindi the home screen's captions are pictures; while the intro plays, the home screen
// one tap away shows them already, and the English captions not.
TEST(ScreensAhead, HomeOneTapAwayHoldsHindisCaptionPictures) {
    struct Caption {
        const char* english;
        const char* picture;
    };
    for (const char* lang : {"hi", "de"}) {
        SCOPED_TRACE(lang);
        HeadlessApp h;
        h.fakes.device.given.languageCode = lang;
        h.start();
        h.advanceFrames(2);
        ASSERT_LT(h.position(), 53);
        runtime::Node& home = h.app->layer("homeLayer");
        EXPECT_FALSE(home.visible);
        const bool hindi = std::string(lang) == "hi";
        for (Caption c : {Caption{"HELP", "helpTxtHindi"}, Caption{"ABOUT", "aboutTxtHindi"}}) {
            EXPECT_EQ(home.find(c.picture)->visible, hindi) << c.picture;
            EXPECT_EQ(home.find(c.english)->visible, !hindi) << c.english;
        }
    }
}

// The about screen one tap away from home holds what its entry writes: the credits, the
// device's facts and the upgrade panel, in the language.
TEST(ScreensAhead, AboutOneTapAwayHoldsWhatItsEntryWrites) {
    const std::vector<std::string> fields{"aboutScreenTrans", "MYresX", "MYos", "MYcpu",
                                          "upGradeText"};
    for (const char* lang : {"de", "ja"}) {
        SCOPED_TRACE(lang);
        HeadlessApp h;
        h.fakes.device.given.languageCode = lang;
        h.fakes.device.given.resX = 1080;
        h.startToHome();
        runtime::Node& about = h.app->layer("aboutLayer");
        auto written = [&] {
            std::vector<std::string> texts;
            for (const std::string& name : fields) {
                texts.push_back(dynamic_cast<runtime::TextField&>(*about.find(name)).text());
            }
            return texts;
        };
        EXPECT_FALSE(about.visible);
        const std::vector<std::string> ahead = written();
        EXPECT_EQ(ahead[1], "1080");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_FALSE(ahead[i].empty()) << fields[i];
        }
        EXPECT_TRUE(about.find("upGradeViewInst")->visible);
        const runtime::Point button = touch::centreOf(h.control("ABOUT"));
        h.tap(*h.stage().hitTest(button.x, button.y));
        h.advanceFrames(2);
        ASSERT_EQ(h.position(), 60);
        EXPECT_EQ(written(), ahead);
    }
}

// A help page one tap away holds its text in the language too: the home screen's help
// page, and from there the next one.
TEST(ScreensAhead, HelpPagesOneTapAwayHoldTheLanguagesText) {
    struct Page {
        const char* layer;
        const char* text;
        bool underscore;
    };
    const Page first{"help1Layer", "helpfretboardScreenTrans", false};
    const Page second{"help2Layer", "helpfretboardScreen_OPEN", true};
    for (const char* lang : {"ja", "hi", "de"}) {
        SCOPED_TRACE(lang);
        HeadlessApp h;
        h.fakes.device.given.languageCode = lang;
        h.startToHome();
        auto expectLanguagesText = [&](const Page& page) {
            SCOPED_TRACE(page.layer);
            runtime::Node& layer = h.app->layer(page.layer);
            runtime::Node* variant = layer.find(variantName(page.text, lang, page.underscore));
            ASSERT_NE(variant, nullptr);
            EXPECT_FALSE(layer.visible);
            EXPECT_TRUE(variant->visible);
            EXPECT_FALSE(layer.find(page.text)->visible);
        };
        expectLanguagesText(first);
        // Where the help button is, as a finger finds it (its caption in the language).
        const runtime::Point help = touch::centreOf(h.control("HELP"));
        h.tap(*h.stage().hitTest(help.x, help.y));
        h.advanceFrames(2);
        ASSERT_EQ(h.position(), 63);
        expectLanguagesText(second);
    }
}

// A step that draws the house banner's picture anew (a menu 1, about or help 1 entry, a tuning
// chosen) makes its first frame show a picture nobody could know ahead: the screen announced
// one step before names the banner as one whose every picture is wanted, and only then. The
// paid edition never shows the banner, never draws it and names nothing.
TEST(ScreensAhead, AScreenReachedByDrawingTheHouseBannerNamesItAhead) {
    const std::vector<std::string> banner{"houseBanners"};
    for (int free : {1, 0}) {
        SCOPED_TRACE(free == 1 ? "free" : "paid");
        HeadlessApp h;
        h.settings.FREE = free;
        h.startToHome();
        int drawsSeen = 0;
        for (const WalkStep& step : kWalk) {
            const int from = h.position();
            const std::vector<services::ScreenAhead> announced = h.fakes.display.ahead.back();
            // No pick: a draw on the way leaves one.
            h.state().randHouseBan = 0;
            perform(h, step);
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(h.position()));
            const bool drawn = h.state().randHouseBan != 0;
            drawsSeen += drawn ? 1 : 0;
            const services::ScreenAhead* there = announcedAt(announced, h.position());
            ASSERT_NE(there, nullptr);
            EXPECT_EQ(there->showsAnyPictureOf, drawn ? banner : std::vector<std::string>{});
            EXPECT_EQ(h.control("houseBanners").visible, free == 1 && h.position() != 53);
        }
        EXPECT_EQ(drawsSeen > 0, free == 1) << "the walk drew no banner";
    }
}

// Redirects and the intro's plain positions announce nothing of their own.
TEST(ScreensAhead, OnlyScreensThatSettleHaveScreensAhead) {
    for (int position : {2, 30, 52, 54, 55, 58, 59, 61, 62, 65, 66, 68, 70}) {
        EXPECT_TRUE(screensAheadOf(position).empty()) << position;
    }
}

} // namespace
} // namespace plectaro
