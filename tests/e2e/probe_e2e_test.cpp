#include "e2e/desktop_session.hpp"
#include "platform/desktop/letterbox.hpp"
#include "platform/desktop/png_probe.hpp"
#include "support/headless_app.hpp"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The about screen of the real app tells whether its probe got through: a red heart and
// "uM~" when the probe address answers 204, a black heart and "uM" when nothing listens
// there. Both addresses are on 127.0.0.1.
namespace plectaro {
namespace {

using namespace std::chrono_literals;

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// The colours the hearts and the status texts are drawn in.
constexpr std::uint32_t kHeartRed = 0xE63946;
constexpr std::uint32_t kHeartBlack = 0x1B1B1B;
constexpr std::uint32_t kStatusGrey = 0x999999;

// Answers every request with 204 and no body, as the public probe address does.
class NoContentServer {
public:
    NoContentServer() {
        server_.Get("/.*", [this](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.status = 204;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~NoContentServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/generate_204";
    }
    std::atomic<int> asked{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

std::string closedPortUrl() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t len = sizeof at;
    getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/generate_204";
}

// Where a control of the twin lies in the window, in whole pixels.
desktop::PixelBox windowBox(runtime::Node& node) {
    const desktop::Letterbox box = desktop::fitStage(kWindowWidth, kWindowHeight);
    const runtime::Point p = node.stagePosition();
    const runtime::Point from = box.toPixels(p.x, p.y);
    const runtime::Point to = box.toPixels(p.x + node.width, p.y + node.height);
    return {static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x - from.x),
            static_cast<int>(to.y - from.y)};
}

// The black heart stands on a background only a little bluer than itself, so its colour is
// matched closely.
double share(const std::filesystem::path& shot, desktop::PixelBox box, std::uint32_t rgb,
             int tolerance = 40) {
    return desktop::shareOfColour(shot.string(), box, rgb, tolerance).value_or(-1);
}

// The column, counted from the box's left edge, right of which no pixel of the colour
// shows; 0 when none shows at all.
int inkedWidth(const std::filesystem::path& shot, desktop::PixelBox box, std::uint32_t rgb) {
    int width = 0;
    for (int x = 0; x < box.w; ++x) {
        if (share(shot, {box.x + x, box.y, 1, box.h}, rgb) > 0) {
            width = x + 1;
        }
    }
    return width;
}

struct AboutSeen {
    double red = 0;
    double black = 0;
    int indicatorInk = 0;
    std::filesystem::path shot;
    // The app's own mappings of libcurl and the TLS libraries, once the probe has told.
    std::vector<std::string> networkLibraries;
};

// The probe runs in a helper of its own: libcurl and its TLS libraries never enter the app.
std::vector<std::string> networkLibrariesMapped(int pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);) {
        for (const char* library : {"libcurl", "libcrypto", "libssl", "libgnutls"}) {
            if (line.find(library) != std::string::npos) {
                found.push_back(line.substr(line.rfind(' ') + 1));
            }
        }
    }
    return found;
}

// Opens the about screen of the real app probing `probeUrl` and reads the heart and the
// monitor indicator off screenshots until the heart shows `expectRed` (the first report
// may come a moment after the screen does).
AboutSeen aboutScreen(const std::string& name, const std::string& probeUrl, bool expectRed) {
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / name;
    e2e::DesktopSession app({PLECTARO_BINARY, "--size", "1080x1920", "--window",
                             std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight),
                             "--lang", "en", "--ads", "unsupported", "--probe-url", probeUrl},
                            dir);
    testing::HeadlessApp twin;
    twin.fakes.ads.isSupported = false; // as --ads unsupported
    twin.startToHome();
    AboutSeen seen;
    EXPECT_TRUE(app.waitForScreen(53, 20s)) << "no home screen";
    runtime::Node& about = twin.control("ABOUT");
    const desktop::PixelBox button = windowBox(about);
    twin.tap(about);
    app.click(button.x + button.w / 2.0, button.y + button.h / 2.0);
    EXPECT_TRUE(app.waitForScreen(60, 10s)) << "no about screen";
    const desktop::PixelBox heart = windowBox(twin.control("heartRed"));
    const desktop::PixelBox indicator = windowBox(twin.control("urlMonitorIndicator"));
    for (auto until = std::chrono::steady_clock::now() + 8s;
         std::chrono::steady_clock::now() < until;) {
        seen.shot = app.shootNow(5s);
        if (seen.shot.empty()) {
            ADD_FAILURE() << "no screenshot";
            break;
        }
        seen.red = share(seen.shot, heart, kHeartRed);
        seen.black = share(seen.shot, heart, kHeartBlack, 8);
        if ((seen.red > seen.black) == expectRed) {
            break;
        }
        std::this_thread::sleep_for(300ms);
    }
    seen.indicatorInk = inkedWidth(seen.shot, indicator, kStatusGrey);
    seen.networkLibraries = networkLibrariesMapped(app.pid());
    std::printf("%s: heart %.2f red, %.2f black; uM indicator %d px wide; %s\n", name.c_str(),
                seen.red, seen.black, seen.indicatorInk, seen.shot.c_str());
    app.terminate();
    EXPECT_EQ(app.waitExit(5s), std::optional<int>(0));
    return seen;
}

TEST(EndToEnd, AboutScreenHeartFollowsTheProbe) {
    NoContentServer server;
    const AboutSeen online = aboutScreen("probe-answers-204", server.url(), true);
    EXPECT_GE(server.asked.load(), 1) << "the app never asked the probe address";
    const AboutSeen offline = aboutScreen("probe-closed-port", closedPortUrl(), false);

    // The heart fills about half of its box; the other heart is not drawn at all.
    EXPECT_GT(online.red, 0.3);
    EXPECT_LT(online.black, 0.02);
    EXPECT_GT(offline.black, 0.3);
    EXPECT_LT(offline.red, 0.02);
    // "uM~" reaches further right than "uM" by its tilde, at this size some 8 pixels.
    EXPECT_GT(offline.indicatorInk, 10) << "no uM drawn";
    EXPECT_GE(online.indicatorInk, offline.indicatorInk + 6) << "no tilde after uM";
    EXPECT_EQ(online.networkLibraries, std::vector<std::string>{});
    EXPECT_EQ(offline.networkLibraries, std::vector<std::string>{});
}

} // namespace
} // namespace plectaro
