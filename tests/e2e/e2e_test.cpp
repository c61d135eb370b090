#include "e2e/desktop_session.hpp"
#include "platform/desktop/letterbox.hpp"
#include "platform/desktop/png_probe.hpp"
#include "support/headless_app.hpp"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace plectaro {
namespace {

using namespace std::chrono_literals;

// The phone the desktop stands in for, the window it opens and the language it reads.
struct Run {
    const char* name;
    const char* lang;
    bool ios;
};

// The phone's screen in pixels and the window that stands in for it, of the same shape.
struct Screen {
    int resX, resY;
    int windowWidth, windowHeight;
};
constexpr Screen kPhone{1080, 1920, 540, 960};
// A tall iPhone: 1125 x 2436, with bands above and below the stage that carry the bars and
// the menu and back buttons.
constexpr Screen kTallIphone{1125, 2436, 450, 974};

// A headless twin of the app walks the same path, so the test knows where each control
// the user touches sits on the stage, whatever the language or layout.
class Twin {
public:
    Twin(const Run& run, const Screen& screen)
        : box_(desktop::fitStage(screen.windowWidth, screen.windowHeight)) {
        twin_.fakes.device.given.languageCode = run.lang;
        twin_.fakes.device.given.versionS = run.ios ? "IOS 17,0,0,1" : "AND 34,0,0,1";
        twin_.fakes.device.given.resX = screen.resX;
        twin_.fakes.device.given.resY = screen.resY;
        // The desktop has no phone ad network: house ads stand in, as on the twin.
        twin_.fakes.ads.isSupported = false;
        // The same seed as the desktop's runtime, so both draw the same house pictures.
        twin_.runtime.seedRandom(1);
        twin_.startToHome();
    }
    // The window pixel at the centre of the named control, which the twin then taps too.
    runtime::Point touch(std::string_view name) {
        runtime::Node& node = twin_.control(name);
        runtime::Point p = node.stagePosition();
        runtime::Point pixel = box_.toPixels(p.x + node.width / 2, p.y + node.height / 2);
        twin_.tap(node);
        return pixel;
    }
    int position() { return twin_.position(); }
    // Where the named control lies in the window, in whole pixels.
    desktop::PixelBox pixels(runtime::Node& node) {
        runtime::Point p = node.stagePosition();
        runtime::Point from = box_.toPixels(p.x, p.y);
        runtime::Point to = box_.toPixels(p.x + node.width, p.y + node.height);
        return {static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x - from.x),
                static_cast<int>(to.y - from.y)};
    }
    desktop::PixelBox pixels(std::string_view name) { return pixels(twin_.control(name)); }
    testing::HeadlessApp& app() { return twin_; }
    bool shown(std::string_view name) { return twin_.control(name).visibleOnStage(); }

private:
    testing::HeadlessApp twin_;
    desktop::Letterbox box_;
};

std::vector<std::string> appArgs(const Run& run, const Screen& screen) {
    return {PLECTARO_BINARY,
            "--size",
            std::to_string(screen.resX) + "x" + std::to_string(screen.resY),
            "--window",
            std::to_string(screen.windowWidth) + "x" + std::to_string(screen.windowHeight),
            "--lang",
            run.lang,
            "--platform",
            run.ios ? "ios" : "android"};
}

std::string variant(const Run& run, std::string base) {
    return std::string(run.lang) == "en" ? base : base + "DE";
}

void walk(const Run& run, bool exitAtTheEnd) {
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / run.name;
    e2e::DesktopSession app(appArgs(run, kPhone), dir);
    Twin twin(run, kPhone);

    ASSERT_TRUE(app.waitForScreen(53, 20s)) << "no home screen";
    std::map<int, int> visits{{53, 1}};
    auto step = [&](std::string_view control) {
        const int before = twin.position();
        runtime::Point at = twin.touch(control);
        app.click(at.x, at.y);
        // A press that changes no screen (closing a house ad) waits for nothing new.
        const int visit =
            twin.position() != before ? ++visits[twin.position()] : visits[twin.position()];
        ASSERT_TRUE(app.waitForScreen(twin.position(), 10s, visit))
            << "pressing " << control << " did not show position " << twin.position();
        ASSERT_TRUE(app.alive());
    };
    step("SIXStringGuitar");
    EXPECT_EQ(twin.position(), 56);
    step(variant(run, "GuitarElectric"));
    EXPECT_EQ(twin.position(), 69);
    if (twin.shown("houseInterstitials")) {
        step("addExitBtnInstance");
    }

    runtime::Point fret = twin.touch("E1Ffb");
    app.click(fret.x, fret.y);
    // The disk driver writes in real time; wait until a second of the note is on file.
    std::optional<double> hz;
    for (auto until = std::chrono::steady_clock::now() + 15s;
         !hz && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(300ms);
        hz = e2e::measuredFundamental(app.audioFile(), dir);
    }
    ASSERT_TRUE(app.alive());
    ASSERT_TRUE(hz) << "no note in the recording";
    std::printf("%s: fret 1 of the low E string measured %.4f Hz\n", run.name, *hz);
    const double expected = 440.0 * std::pow(2.0, (17 + 1 - 46) / 12.0);
    EXPECT_NEAR(1200.0 * std::log2(*hz / expected), 0.0, 1.0)
        << "measured " << *hz << " Hz, expected " << expected;

    step("GUITAR_BACK_ACOUSTIC");
    EXPECT_EQ(twin.position(), 56);
    step("menubuttonG");
    EXPECT_EQ(twin.position(), 53);
    if (exitAtTheEnd) {
        runtime::Point exit = twin.touch("exitbutton");
        app.click(exit.x, exit.y);
        EXPECT_EQ(app.waitExit(10s), std::optional<int>(0));
    } else {
        app.terminate();
        EXPECT_EQ(app.waitExit(1s), std::optional<int>(0));
    }
}

TEST(EndToEnd, EnglishAndroid) {
    walk({"english-android", "en", false}, true);
}

// On a tall iPhone the menu and back buttons stand in the band below the stage, and iOS has
// no back key: help's back button and the menu page's menu button are the only ways home.
void walkTallIphone() {
    const Run run{"tall-iphone", "en", true};
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / run.name;
    e2e::DesktopSession app(appArgs(run, kTallIphone), dir);
    Twin twin(run, kTallIphone);
    ASSERT_TRUE(app.waitForScreen(53, 20s)) << "no home screen";
    std::map<int, int> visits{{53, 1}};
    auto step = [&](std::string_view control, int expected) {
        runtime::Point at = twin.touch(control);
        ASSERT_EQ(twin.position(), expected) << "the twin's " << control;
        ASSERT_GE(at.y, 0);
        ASSERT_LT(at.y, kTallIphone.windowHeight);
        app.click(at.x, at.y);
        ASSERT_TRUE(app.waitForScreen(expected, 10s, ++visits[expected]))
            << "pressing " << control << " did not show position " << expected;
        ASSERT_TRUE(app.alive());
    };
    step("HELP", 63);
    step("backButtonNew", 53);
    step("SIXStringGuitar", 56);
    step("menubuttonG", 53);
    app.terminate();
    EXPECT_EQ(app.waitExit(1s), std::optional<int>(0));
}

TEST(EndToEnd, TallIphone) {
    walkTallIphone();
}

// On iOS the exit button opens the tuning menu, so this run ends as the system would end it.
TEST(EndToEnd, GermanIos) {
    walk({"german-ios", "de", true}, false);
}

// How much of a control's box in a screenshot shows the given colour.
double share(const std::filesystem::path& shot, desktop::PixelBox box, std::uint32_t rgb) {
    std::optional<double> got = desktop::shareOfColour(shot.string(), box, rgb, 48);
    EXPECT_TRUE(got) << shot << " is no picture";
    return got.value_or(0);
}

constexpr std::uint32_t kCream = 0xF6EEDC;      // the about screen's texts
constexpr std::uint32_t kBrassLight = 0xF2C96B; // the house ad's "Get it free" button

// The about screen with its credits and device facts, then a tuning choice that brings the
// house interstitial up over the neck and its close button that leaves the app there.
TEST(EndToEnd, AboutScreenAndHouseInterstitial) {
    const plectaro::Run run{"about-and-house-ad", "en", false};
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / run.name;
    // No phone ad network, as on the twin: house ads stand in.
    std::vector<std::string> args = appArgs(run, kPhone);
    args.insert(args.end(), {"--ads", "unsupported"});
    e2e::DesktopSession app(args, dir);
    Twin twin(run, kPhone);
    ASSERT_TRUE(app.waitForScreen(53, 20s)) << "no home screen";
    std::map<int, int> visits{{53, 1}};
    auto step = [&](std::string_view control) {
        const int before = twin.position();
        runtime::Point at = twin.touch(control);
        app.click(at.x, at.y);
        // A press that changes no screen (closing a house ad) waits for nothing new.
        const int visit =
            twin.position() != before ? ++visits[twin.position()] : visits[twin.position()];
        ASSERT_TRUE(app.waitForScreen(twin.position(), 10s, visit))
            << "pressing " << control << " did not show position " << twin.position();
        ASSERT_TRUE(app.alive());
    };

    step("ABOUT");
    ASSERT_EQ(twin.position(), 60);
    const std::filesystem::path about = app.shootNow(5s);
    ASSERT_FALSE(about.empty()) << "no screenshot of the about screen";
    for (const char* field :
         {"aboutScreenTrans", "MYresX", "MYresY", "MYos", "MYver", "MYmanuf", "MYcpu"}) {
        auto& text = dynamic_cast<runtime::TextField&>(twin.app().control(field));
        ASSERT_FALSE(text.text().empty()) << field;
        const double inked = share(about, twin.pixels(text), kCream);
        std::printf("about: %s %.3f of its box inked\n", field, inked);
        EXPECT_GT(inked, 0.004) << field << " does not show";
    }

    step("menubuttonG");
    step("SIXStringGuitar");
    ASSERT_EQ(twin.position(), 56);
    // Half of the tuning choices bring the house interstitial; the twin knows which.
    for (int tries = 0; tries < 8 && !twin.shown("houseInterstitials"); ++tries) {
        if (twin.position() == 69) {
            step("GUITAR_BACK_ACOUSTIC");
        }
        step("GuitarElectric");
        ASSERT_EQ(twin.position(), 69);
    }
    ASSERT_TRUE(twin.shown("houseInterstitials")) << "no house interstitial in eight choices";
    const int pick = twin.app().state().randHouseInt;
    const std::filesystem::path covered = app.shootNow(5s);
    ASSERT_FALSE(covered.empty());
    // The house picture's button lies over the middle of the neck.
    const desktop::PixelBox button = twin.pixels(twin.app().control("houseInterstitials"));
    const desktop::PixelBox middle{button.x + button.w * 150 / 640,
                                   button.y + button.h * 760 / 1136, button.w * 340 / 640,
                                   button.h * 90 / 1136};
    const double over = share(covered, middle, kBrassLight);
    std::printf("house interstitial %d: %.3f of its button in brass\n", pick, over);
    EXPECT_GT(over, 0.5) << "the house interstitial does not cover the neck";

    step("addExitBtnInstance");
    EXPECT_EQ(twin.position(), 69);
    EXPECT_FALSE(twin.shown("houseInterstitials"));
    const std::filesystem::path neck = app.shootNow(5s);
    ASSERT_FALSE(neck.empty());
    const double after = share(neck, middle, kBrassLight);
    std::printf("after the close: %.3f in brass\n", after);
    EXPECT_LT(after, 0.2) << "the house interstitial is still up";
    ASSERT_TRUE(app.alive());
    app.terminate();
    EXPECT_EQ(app.waitExit(5s), std::optional<int>(0));
}

} // namespace
} // namespace plectaro
