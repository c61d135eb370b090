#include "support/headless_app.hpp"
#include "support/touch.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Every screen shape the home layout knows, and one it does not: on each, what the user
// sees of home, both menu pages, help and about lies whole on the screen, margins
// included, and a tap at the centre of each control reaches that control.
namespace plectaro {
namespace {

using testing::HeadlessApp;

constexpr int kAnyHeight = 0;
constexpr int kHeightForAny = 1900; // a height to try the rows that take any height with

struct ScreenRow {
    int resX;
    int resY;
    std::optional<double> barsPercent; // empty: the bars keep the artwork's width
    std::optional<double> footerPercent;
    bool ios;
};

// The rows as a device maker would list them: resolution, the width of the bars as a
// share of the screen's width, and whether the shape is an iPhone's or iPad's.
const ScreenRow kRows[] = {
    {320, 480, 210, 210, true},
    {480, 800, 125, 125, false},
    {480, 854, std::nullopt, std::nullopt, false},
    {640, 960, 102, 102, true},
    {640, 1136, 93, 92, true},
    {720, 1280, 84, 84, false},
    {750, 1334, 80, 80, true},
    {768, 1024, 97, 97, true},
    {768, 1280, 77, 77, false},
    {800, 1280, 79, 79, false},
    {828, 1792, 72, 72, true},
    {1080, 1920, 56, 56, false},
    {1080, 2160, 56, 56, false},
    {1080, 2220, 56, 56, false},
    {1125, 2436, 51, 51, true},
    {1200, kAnyHeight, 54, 54, false},
    {1242, 2208, 49, 49, true},
    {1242, 2688, std::nullopt, std::nullopt, true},
    {1440, 2560, 42, 42, false},
    {1440, 2880, 42, 42, false},
    {1440, 2960, 42, 42, false},
    {1440, 3120, 42, 42, false},
    {1536, kAnyHeight, 49, 49, true},
    {1600, 2560, 39, 39, false},
    {1668, 2224, 45, 45, true},
    {1800, 2560, 39, 39, false},
    {2048, 2732, 36.5, 36.5, true},
    {900, 1600, std::nullopt, std::nullopt, false}, // in no row: as placed
};

constexpr double kArtworkBarWidth = 600;

struct Shape {
    const ScreenRow* row;
    const char* lang;
};

std::string nameOf(const Shape& s) {
    const int height = s.row->resY == kAnyHeight ? kHeightForAny : s.row->resY;
    return std::to_string(s.row->resX) + "x" + std::to_string(height) + "_" + s.lang;
}

void PrintTo(const Shape& s, std::ostream* os) {
    *os << nameOf(s);
}

std::vector<Shape> everyShape() {
    std::vector<Shape> shapes;
    for (const ScreenRow& row : kRows) {
        for (const char* lang : {"en", "hi"}) {
            shapes.push_back({&row, lang});
        }
    }
    return shapes;
}

// A picture that covers the whole stage is a backdrop: it may run on past the screen's
// edge, so that no shape of screen shows a bare band.
bool isBackdrop(const runtime::Node& node) {
    return !node.mouseEnabled && runtime::Stage::boundsOf(node).contains(
                                     {0, 0, runtime::Stage::Width, runtime::Stage::Height});
}

// Everything shown on the screen now: the nodes of the shown layers and of the overlay
// that are visible down from the stage and have a size, backdrops aside.
void collectShown(const runtime::Node& node, std::vector<const runtime::Node*>& out) {
    if (!node.visible) {
        return;
    }
    if (node.width > 0 && node.height > 0 && !isBackdrop(node)) {
        out.push_back(&node);
    }
    for (const auto& child : node.children()) {
        collectShown(*child, out);
    }
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const ScreenRow& row = *GetParam().row;
        h.fakes.device.given.resX = row.resX;
        h.fakes.device.given.resY = row.resY == kAnyHeight ? kHeightForAny : row.resY;
        h.fakes.device.given.versionS = row.ios ? "IOS 17,0,0,1" : "AND 34,0,0,1";
        h.fakes.device.given.languageCode = GetParam().lang;
        h.startToHome();
    }

    // Every shown node lies whole inside the visible area; every shown touch target is
    // what a finger at its centre reaches.
    void expectAllOnScreen(const char* screen) {
        std::vector<const runtime::Node*> shown;
        for (const auto& layer : h.stage().screens().children()) {
            collectShown(*layer, shown);
        }
        collectShown(h.stage().overlay(), shown);
        ASSERT_FALSE(shown.empty());
        const runtime::StageRect seen = h.stage().visibleArea();
        for (const runtime::Node* node : shown) {
            const runtime::StageRect at = runtime::Stage::boundsOf(*node);
            EXPECT_TRUE(h.stage().onScreen(*node))
                << screen << ": " << node->name << " at (" << at.x << ", " << at.y << ") "
                << at.width << " x " << at.height << " is cut by the screen (" << seen.x << ", "
                << seen.y << ") " << seen.width << " x " << seen.height;
        }
        for (const char* name : {"menubuttonG", "backButtonNew"}) {
            const runtime::Node& button = h.control(name);
            if (button.visible) {
                expectReached(screen, button);
            }
        }
    }

    void expectReached(const char* screen, const runtime::Node& node) {
        const runtime::Point centre = touch::centreOf(node);
        EXPECT_EQ(h.stage().hitTest(centre.x, centre.y), &node)
            << screen << ": a tap on the centre of " << node.name << " misses it";
    }

    // The gold header leaves the page's first tuning button free.
    void expectHeaderClearOfButtons(const char* layer, const char* header) {
        const runtime::Node& bar = h.app->onLayer(layer, header);
        const double bottom = runtime::Stage::boundsOf(bar).bottom();
        for (const auto& node : h.app->layer(layer).children()) {
            if (node->visible && node->buttonMode) {
                EXPECT_LE(bottom, runtime::Stage::boundsOf(*node).y)
                    << header << " overlaps " << node->name;
            }
        }
    }

    runtime::Node& homeControl(const char* english, const char* hindi) {
        return h.control(std::string(GetParam().lang) == "hi" ? hindi : english);
    }

    HeadlessApp h;
};

TEST_P(ScreenShapes, BarsTakeTheirShareOfTheScreenAndStandCentred) {
    const ScreenRow& row = *GetParam().row;
    const double top = row.barsPercent ? *row.barsPercent / 100 * row.resX : kArtworkBarWidth;
    const double footer =
        row.footerPercent ? *row.footerPercent / 100 * row.resX : kArtworkBarWidth;
    const runtime::Node& topBar = h.control("GOLDBARmenu");
    const runtime::Node& footerBar = h.control("GOLDBARfooter");
    EXPECT_NEAR(topBar.width, top, 1e-9);
    EXPECT_NEAR(footerBar.width, footer, 1e-9);
    EXPECT_NEAR(topBar.x + topBar.width / 2, 320, 1e-9);
    EXPECT_NEAR(footerBar.x + footerBar.width / 2, 320, 1e-9);
}

TEST_P(ScreenShapes, HomeShowsWholeAndEachButtonTakesItsTap) {
    expectAllOnScreen("home");
    for (runtime::Node* control :
         {&h.control("SIXStringGuitar"), &h.control("SIXStringGuitar2"), &h.control("exitbutton"),
          &homeControl("ABOUT", "aboutTxtHindi"), &homeControl("HELP", "helpTxtHindi")}) {
        expectReached("home", *control);
    }
}

TEST_P(ScreenShapes, MenuPagesHelpAndAboutShowWholeAndLeadHome) {
    h.tap("SIXStringGuitar");
    ASSERT_EQ(h.position(), 56);
    expectAllOnScreen("menu page 1");
    expectHeaderClearOfButtons("menu1Layer", "menuHeader1");
    testing::swipe(h, testing::Stroke::Down);
    ASSERT_EQ(h.position(), 57);
    expectAllOnScreen("menu page 2");
    expectHeaderClearOfButtons("menu2Layer", "menuHeader2");
    h.tap("menubuttonG");
    ASSERT_EQ(h.position(), 53);

    h.tap(homeControl("HELP", "helpTxtHindi"));
    ASSERT_EQ(h.position(), 63);
    expectAllOnScreen("help");
    h.tap("backButtonNew");
    EXPECT_EQ(h.position(), 53) << "help's back button leads home";

    h.tap(homeControl("ABOUT", "aboutTxtHindi"));
    ASSERT_EQ(h.position(), 60);
    expectAllOnScreen("about");
    h.tap("menubuttonG");
    EXPECT_EQ(h.position(), 53) << "about's menu button leads home";
}

INSTANTIATE_TEST_SUITE_P(HomeLayoutRows, ScreenShapes, ::testing::ValuesIn(everyShape()),
                         [](const auto& info) { return nameOf(info.param); });

} // namespace
} // namespace plectaro
