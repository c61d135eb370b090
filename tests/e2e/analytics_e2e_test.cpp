/*
 * Drives the real program with X clicks and checks the analytics hits it posts to a collector in
 * the test process. A headless twin of the app runs beside it: the twin tells where a control lies
 * and which position a tap leads to, and the real app must then reach the same position. Both
 * therefore need the same ad support and must take the same steps in the same order.
 */
#include "e2e/desktop_session.hpp"
#include "platform/desktop/letterbox.hpp"
#include "support/headless_app.hpp"
#include "support/loopback_collector.hpp"

#include <gtest/gtest.h>
#include <thread>

namespace plectaro {
namespace {

using namespace std::chrono_literals;

// The screen name of each hit, in the order they arrived.
std::vector<std::string> screenNames(const std::vector<std::string>& bodies) {
    std::vector<std::string> names;
    for (const std::string& body : bodies) {
        const std::size_t at = body.find("&cd=");
        if (at == std::string::npos) {
            names.push_back("(no cd in " + body + ")");
            continue;
        }
        // In "v=1&cd=A+B&x" the marker is at 3, so the name starts at 7 and runs for 10 - 3 - 4 =
        // 3 characters, giving "A B" once the plus is replaced. When cd is the last field, find()
        // returns npos and substr() simply stops at the end of the body.
        std::string name = body.substr(at + 4, body.find('&', at + 4) - at - 4);
        for (char& c : name) {
            c = c == '+' ? ' ' : c;
        }
        names.push_back(name);
    }
    return names;
}

// The real binary reports the screens a user walks through to a loopback endpoint.
TEST(EndToEnd, AnalyticsFromTheApp) {
    testing::Collector collector;
    ASSERT_TRUE(collector.listening());
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / "analytics";
    // No ads, so that no interstitial can stand between a tuning and its fretboard.
    e2e::DesktopSession app({PLECTARO_BINARY, "--size", "1080x1920", "--window", "540x960",
                             "--lang", "en", "--ads", "unsupported", "--analytics-endpoint",
                             collector.url()},
                            dir);
    testing::HeadlessApp twin;
    twin.fakes.ads.isSupported = false; // as --ads unsupported
    twin.startToHome();
    // The size must match the --window argument above, or the clicks would land beside the
    // controls.
    const desktop::Letterbox box = desktop::fitStage(540, 960);
    auto step = [&](std::string_view control) {
        runtime::Node& node = twin.control(control);
        const runtime::Point p = node.stagePosition();
        const runtime::Point pixel = box.toPixels(p.x + node.width / 2, p.y + node.height / 2);
        // The twin is tapped first, so its position is already the one to wait for in the real
        // app.
        twin.tap(node);
        app.click(pixel.x, pixel.y);
        ASSERT_TRUE(app.waitForScreen(twin.position(), 10s)) << control;
    };
    ASSERT_TRUE(app.waitForScreen(53, 20s));
    step("SIXStringGuitar");
    step("GuitarElectric");
    ASSERT_EQ(twin.position(), 69);

    const std::vector<std::string> expected = {"Plectaro mainMenuGuitarStandAlone",
                                               "Plectaro guitarMenuStandAlone",
                                               "Plectaro Acoustic Acoustic Standard Tuning EADGBE"};
    // Hits may arrive after the screen is drawn, so this waits up to 10 seconds for all three.
    for (auto until = std::chrono::steady_clock::now() + 10s;
         collector.bodies().size() < expected.size() && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(screenNames(collector.bodies()), expected);
    for (const std::string& type : collector.contentTypes()) {
        EXPECT_EQ(type, "application/x-www-form-urlencoded");
    }
    app.terminate();
    // Exit code 0 shows that the app handled SIGTERM and ended by itself; death by the signal
    // would read as 143.
    EXPECT_EQ(app.waitExit(5s), std::optional<int>(0));
}

} // namespace
} // namespace plectaro
