#include "e2e/desktop_session.hpp"
#include "host/hosted_session.hpp"
#include "platform/desktop/letterbox.hpp"
#include "support/headless_app.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace plectaro {
namespace {

using namespace std::chrono_literals;

int shotsOf(const std::filesystem::path& dir, const std::string& marker) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        count += entry.path().filename().string().find(marker) != std::string::npos ? 1 : 0;
    }
    return count;
}

bool waitForShots(e2e::DesktopSession& app, const std::string& marker, int count) {
    for (auto until = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < until && app.alive();
         std::this_thread::sleep_for(50ms)) {
        if (shotsOf(app.shots(), marker) >= count) {
            std::this_thread::sleep_for(150ms);
            return true;
        }
    }
    return false;
}

// The host binary in a real X server: its screen, the sub-app opened in the same window, and
// the back button on tuning menu page 1 handing the window back to the host screen.
TEST(EndToEnd, HostedBuild) {
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / "hosted";
    e2e::DesktopSession app(
        {PLECTARO_HOST_BINARY, "--size", "1080x1920", "--window", "540x960", "--lang", "en"}, dir);
    const desktop::Letterbox box = desktop::fitStage(540, 960);
    auto pixelOf = [&](runtime::Node& node) {
        const runtime::Point p = node.stagePosition();
        return box.toPixels(p.x + node.width / 2, p.y + node.height / 2);
    };
    // Headless twins of the host and of the sub-app say where their controls sit.
    headless::HeadlessPlatform fakes;
    runtime::Runtime hostTwin{1};
    host::HostedSession hostSession(hostTwin, fakes.platform(), BuildSettings::fromBuild(),
                                    [](runtime::Runtime&) {});
    testing::HeadlessApp appTwin;
    appTwin.settings.INDEPENDANT = 0;
    appTwin.hosted = true;
    appTwin.startToHome();

    ASSERT_TRUE(waitForShots(app, "-p1-hostScreen", 1)) << "no host screen";
    runtime::Point open = pixelOf(hostSession.screen().openButton());
    app.click(open.x, open.y);
    ASSERT_TRUE(app.waitForScreen(53, 20s)) << "the sub-app did not open";
    runtime::Point six = pixelOf(appTwin.control("SIXStringGuitar"));
    appTwin.tap("SIXStringGuitar");
    app.click(six.x, six.y);
    ASSERT_TRUE(app.waitForScreen(56, 10s));
    runtime::Point back = pixelOf(appTwin.control("backButtonNew"));
    app.click(back.x, back.y);
    ASSERT_TRUE(waitForShots(app, "-p1-hostScreen", 2)) << "the host did not take the window back";
    ASSERT_TRUE(app.alive());

    // And the host opens it again.
    app.click(open.x, open.y);
    ASSERT_TRUE(waitForShots(app, "-p53-", 2)) << "the sub-app did not open a second time";
    app.terminate();
    EXPECT_EQ(app.waitExit(5s), std::optional<int>(0));
}

} // namespace
} // namespace plectaro
