#include "e2e/desktop_session.hpp"
#include "platform/desktop/letterbox.hpp"
#include "support/headless_app.hpp"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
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

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

// A headless twin of the app walks the same path, so the test knows where each control
// the user touches sits on the stage, whatever the language or layout.
class Twin {
public:
    explicit Twin(const Run& run) {
        twin_.fakes.device.given.languageCode = run.lang;
        twin_.fakes.device.given.versionS = run.ios ? "IOS 17,0,0,1" : "AND 34,0,0,1";
        twin_.fakes.device.given.resX = 1080;
        twin_.fakes.device.given.resY = 1920;
        // The desktop has no phone ad network: house ads stand in, as on the twin.
        twin_.fakes.ads.isSupported = false;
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
    bool shown(std::string_view name) { return twin_.control(name).visibleOnStage(); }

private:
    testing::HeadlessApp twin_;
    desktop::Letterbox box_ = desktop::fitStage(kWindowWidth, kWindowHeight);
};

std::string variant(const Run& run, std::string base) {
    return std::string(run.lang) == "en" ? base : base + "DE";
}

void walk(const Run& run, bool exitAtTheEnd) {
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / run.name;
    std::vector<std::string> args{PLECTARO_BINARY, "--size",     "1080x1920",
                                  "--window",      "540x960",    "--lang",
                                  run.lang,        "--platform", run.ios ? "ios" : "android"};
    e2e::DesktopSession app(args, dir);
    Twin twin(run);

    ASSERT_TRUE(app.waitForScreen(53, 20s)) << "no home screen";
    auto step = [&](std::string_view control) {
        runtime::Point at = twin.touch(control);
        app.click(at.x, at.y);
        ASSERT_TRUE(app.waitForScreen(twin.position(), 10s))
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

// On iOS the exit button opens the tuning menu, so this run ends as the system would end it.
TEST(EndToEnd, GermanIos) {
    walk({"german-ios", "de", true}, false);
}

} // namespace
} // namespace plectaro
