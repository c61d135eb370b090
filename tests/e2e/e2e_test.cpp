#include "artwork/artwork.hpp"
#include "e2e/desktop_session.hpp"
#include "model/language.hpp"
#include "platform/desktop/letterbox.hpp"
#include "platform/desktop/png_probe.hpp"
#include "support/headless_app.hpp"
#include "support/touch.hpp"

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
    // The same for a control of the fretboard screen shown, where both screens have one.
    runtime::Point touchOnScreen(std::string_view name) {
        const std::string_view layer =
            twin_.position() == 67 ? artwork::layers::Electric : artwork::layers::Acoustic;
        runtime::Node& node = twin_.app->onLayer(layer, name);
        runtime::Point p = touch::centreOf(node);
        twin_.tap(node);
        return box_.toPixels(p.x, p.y);
    }
    // The same for a control above the panes of the fretboard screen shown.
    runtime::Point touchAbovePanes(std::string_view name) {
        const std::string_view layer =
            twin_.position() == 67 ? artwork::layers::ElectricTop : artwork::layers::AcousticTop;
        runtime::Node& node = *twin_.stage().overlay().find(layer)->find(name);
        runtime::Point p = touch::centreOf(node);
        twin_.tap(node);
        return box_.toPixels(p.x, p.y);
    }
    // Where the neck pane's middle line falls in the window.
    double neckMiddleX() {
        runtime::Node& pane = twin_.control("FRETBOARDSCROLLER_G");
        return box_.toPixels(pane.stagePosition().x + pane.width / 2, 0).x;
    }
    std::string readout(std::string_view field) {
        const std::string_view layer =
            twin_.position() == 67 ? artwork::layers::Electric : artwork::layers::Acoustic;
        return dynamic_cast<runtime::TextField&>(twin_.app->onLayer(layer, field)).text();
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
    // What --left-handed does to the real app before its first fretboard.
    void startLeftHanded() { twin_.state().leftHanded = 1; }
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

// The tuning buttons are drawn per language: "GuitarElectricDE", "GuitarElectricPL".
std::string variant(const Run& run, std::string base) {
    const std::string lang = run.lang;
    if (lang == "en") {
        return base;
    }
    for (char c : lang) {
        base += static_cast<char>(c - 'a' + 'A');
    }
    return base;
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
        // Closing it uncovers the neck the choice already entered: no new screen to wait for.
        runtime::Point close = twin.touch("addExitBtnInstance");
        app.click(close.x, close.y);
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(app.alive());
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

std::optional<double> waitForNote(e2e::DesktopSession& app, const std::filesystem::path& dir) {
    std::optional<double> hz;
    for (auto until = std::chrono::steady_clock::now() + 15s;
         !hz && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(300ms);
        hz = e2e::measuredFundamental(app.audioFile(), dir);
    }
    return hz;
}

enum class LeftHandedBy { Switch, Option };

// The left-handed neck by a real click on its switch (or by --left-handed), then the low E
// string's first fret clicked where the mirror puts it. Screenshots (F12) keep the mirrored
// acoustic neck with the note and its octave, the B string's name in the run's language, the
// mirrored electric neck, same-note mode with the unisons of A2 marked, a mirrored capo neck
// and its help held open.
void walkLeftHanded(const Run& run, LeftHandedBy by) {
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / run.name;
    std::vector<std::string> args = appArgs(run, kPhone);
    if (by == LeftHandedBy::Option) {
        args.push_back("--left-handed");
    }
    e2e::DesktopSession app(args, dir);
    Twin twin(run, kPhone);
    if (by == LeftHandedBy::Option) {
        twin.startLeftHanded();
    }
    ASSERT_TRUE(app.waitForScreen(53, 20s)) << "no home screen";
    auto click = [&](runtime::Point at) {
        app.click(at.x, at.y);
        // A rebuild of the same screen writes no screenshot of its own; give it a moment.
        std::this_thread::sleep_for(400ms);
        ASSERT_TRUE(app.alive());
    };
    std::size_t keyShots = 0;
    auto shoot = [&](const char* what) {
        app.key("F12");
        const std::filesystem::path shot = app.waitForShot("-key", ++keyShots, 10s);
        ASSERT_FALSE(shot.empty()) << "no screenshot of " << what;
        std::printf("%s: %s in %s\n", run.name, what, shot.c_str());
    };
    std::map<int, int> visits{{53, 1}};
    // A tuning choice may show a house interstitial first; its close button leads on.
    auto chooseTuning = [&](const std::string& button) {
        click(twin.touch(button));
        ASSERT_EQ(twin.position(), 69);
        ASSERT_TRUE(app.waitForScreen(69, 10s, ++visits[69])) << button;
        if (twin.shown("houseInterstitials")) {
            // Closing it uncovers the neck the choice already entered.
            click(twin.touch("addExitBtnInstance"));
        }
    };
    click(twin.touch("SIXStringGuitar"));
    ASSERT_TRUE(app.waitForScreen(56, 10s, ++visits[56]));
    chooseTuning(variant(run, "GuitarElectric"));

    if (by == LeftHandedBy::Switch) {
        click(twin.touchOnScreen("leftHandedOnBtn"));
    }
    const runtime::Point fret = twin.touch("E1Ffb");
    EXPECT_GT(fret.x, twin.neckMiddleX()) << "the low E string stands on the right";
    app.click(fret.x, fret.y);
    const std::optional<double> hz = waitForNote(app, dir);
    ASSERT_TRUE(app.alive());
    ASSERT_TRUE(hz) << "no note in the recording";
    std::printf("%s: mirrored fret 1 of the low E string measured %.4f Hz\n", run.name, *hz);
    const double expected = 440.0 * std::pow(2.0, (18 - 46) / 12.0);
    EXPECT_NEAR(1200.0 * std::log2(*hz / expected), 0.0, 1.0)
        << "measured " << *hz << " Hz, expected " << expected;
    EXPECT_EQ(twin.readout("noteDisplay"), "F");
    EXPECT_EQ(twin.readout("octaveDisplay"), "F2");
    shoot("the mirrored acoustic neck after F2");

    click(twin.touch("newGuitarBVIB"));
    shoot("the open B string");

    click(twin.touch("GOelectric"));
    ASSERT_TRUE(app.waitForScreen(67, 10s));
    shoot("the mirrored electric neck");
    click(twin.touchOnScreen("SameNotesOnBtn"));
    // Held down, so the touched string shows its mark too: it goes back to rest on the lift.
    const runtime::Point openA = twin.touch("newGuitarAVIB");
    app.hold(openA.x, openA.y);
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(twin.readout("octaveDisplay"), "A2");
    shoot("same notes of A2 with its unisons marked");
    app.lift();

    // A capo tuning: the badge sits in the mirrored margin and steps the capo from there.
    click(twin.touchOnScreen("SameNotesOffBtn"));
    click(twin.touch("GUITAR_BACK_ELECTRIC"));
    ASSERT_EQ(twin.position(), 56);
    ASSERT_TRUE(app.waitForScreen(56, 10s, ++visits[56]));
    chooseTuning(variantName("GuitarElectricBEBEBE", run.lang, true));
    click(twin.touchOnScreen("capoOff"));
    const runtime::Point badge = twin.touch("BIGcapo");
    EXPECT_LT(badge.x, twin.neckMiddleX()) << "the badge is in the margin left of the board";
    click(badge);
    EXPECT_EQ(twin.readout("guitarName").find("C#F#C#"), 0u) << "the capo at fret 2";
    shoot("the mirrored neck with the capo at fret 2");
    const runtime::Point help = twin.touchAbovePanes("helpPopFretsButt_GO");
    app.hold(help.x, help.y);
    std::this_thread::sleep_for(800ms);
    shoot("the open-tuning help held open");
    app.lift();
    app.terminate();
    EXPECT_EQ(app.waitExit(1s), std::optional<int>(0));
}

TEST(EndToEnd, LeftHandedEnglishAndroid) {
    walkLeftHanded({"left-handed-english-android", "en", false}, LeftHandedBy::Switch);
}

// The desktop option instead of the switch: the first neck the run shows is mirrored.
TEST(EndToEnd, LeftHandedGermanIos) {
    walkLeftHanded({"left-handed-german-ios", "de", true}, LeftHandedBy::Option);
}

TEST(EndToEnd, LeftHandedPolishAndroid) {
    walkLeftHanded({"left-handed-polish-android", "pl", false}, LeftHandedBy::Switch);
}

} // namespace
} // namespace plectaro
