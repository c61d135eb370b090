/*
 * Checks that a reachability probe can be stopped quickly, and that it reports in time, when the
 * other end misbehaves. A local server that stays silent or trickles bytes, a port that refuses,
 * and an external helper with a dead resolver supply the bad conditions. The monitor probes on its
 * own while the test thread measures elapsed time. Its report reaches the test only through
 * runtime.deliverPosted(), so a test that waits for one has to keep calling that.
 */
#include "platform/desktop/curl_reachability.hpp"

#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// However the network behaves, stopping the probe ends within a second, so quitting the app
// never waits on it. All traffic stays on 127.0.0.1.
namespace plectaro::desktop {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A TCP server on 127.0.0.1 that accepts and then answers as told: never, or one byte of a
// status line every 100 ms for ever.
class BadServer {
public:
    enum class Manner { Silent, Trickling };

    explicit BadServer(Manner manner) : manner_(manner) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, and getsockname below reads back which one it
        // was.
        bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        listen(listener_, 8);
        socklen_t len = sizeof at;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &len);
        port_ = ntohs(at.sin_port);
        // The thread starts last, since serve() uses the listener and the members set up before
        // it.
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters. done_ ends the serving loop, and shutdown wakes an accept that is still
    // waiting when no client ever came; without it join() could block for ever. A loop that is
    // asleep notices done_ after at most about 100 ms.
    ~BadServer() {
        done_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void serve() {
        // One client is served. Later connections wait in the listen queue without an answer.
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        // The line has no end after X-Slow, and the endless 'x' bytes extend that header's value,
        // so the response head never completes. At one byte per 100 ms, the 17 bytes of the status
        // line alone take about 1.6 s.
        const std::string line = "HTTP/1.1 200 OK\r\nX-Slow: ";
        std::size_t sent = 0;
        while (!done_) {
            if (manner_ == Manner::Trickling) {
                const char c = sent < line.size() ? line[sent] : 'x';
                // The probe may have hung up already. Without MSG_NOSIGNAL the write would raise
                // SIGPIPE and end the whole test program.
                send(client, &c, 1, MSG_NOSIGNAL);
                ++sent;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        close(client);
    }

    Manner manner_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the destructor and read by the serving thread, hence atomic.
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on: connections are refused at once.
std::string refusingUrl() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t len = sizeof at;
    getsockname(s, reinterpret_cast<sockaddr*>(&at), &len);
    close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/";
}

struct ServerCase {
    const char* what;
    std::optional<BadServer::Manner> manner; // none: refusing
};

void PrintTo(const ServerCase& c, std::ostream* out) {
    *out << c.what;
}

class ProbeStop : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ProbeStop, EndsWithinASecondWithAProbeInFlight) {
    // Declared before the monitor, so it is destroyed after it and the probe has its server until
    // the end. It stays empty for the refusing case.
    std::optional<BadServer> server;
    if (GetParam().manner) {
        server.emplace(*GetParam().manner);
    }
    runtime::Runtime runtime(70);
    ReachabilitySettings settings;
    settings.watchNetwork = false;
    CurlReachabilityMonitor monitor(runtime, settings);
    monitor.start(server ? server->url() : refusingUrl(), {}, 50);
    // Long enough for the probe to be connected and waiting. A refused probe is over at once, so
    // with the 50 ms interval stop() may there meet the pause between two probes instead.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto stopping = Clock::now();
    monitor.stop();
    EXPECT_LT(msSince(stopping), 1000);
}

INSTANTIATE_TEST_SUITE_P(Table, ProbeStop,
                         ::testing::Values(ServerCase{"silent", BadServer::Manner::Silent},
                                           ServerCase{"trickling", BadServer::Manner::Trickling},
                                           ServerCase{"refusing", std::nullopt}),
                         [](const ::testing::TestParamInfo<ServerCase>& info) {
                             return std::string(info.param.what);
                         });

// A trickling server keeps the connection busy; the total timeout still ends the probe.
TEST(ProbeReport, ATricklingServerIsUnavailableByTheTotalTimeout) {
    BadServer server(BadServer::Manner::Trickling);
    runtime::Runtime runtime(70);
    ReachabilitySettings settings;
    settings.watchNetwork = false;
    settings.connectTimeoutMs = 500;
    settings.totalTimeoutMs = 800;
    CurlReachabilityMonitor monitor(runtime, settings);
    std::optional<bool> reported;
    monitor.onStatus = [&](bool available) { reported = available; };
    const auto started = Clock::now();
    monitor.start(server.url(), {}, 0);
    // The 5 s limit turns a report that never comes into a failure instead of a hang. The callback
    // runs inside deliverPosted() on this thread, so reported needs no lock.
    while (!reported && msSince(started) < 5000) {
        runtime.deliverPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(reported.has_value());
    EXPECT_FALSE(*reported);
    // The 700 ms on top of the total timeout are slack for a busy machine.
    EXPECT_LT(msSince(started), 800 + 700);
}

// Runs the helper that puts the probe behind a resolver that never answers; nullopt and a
// skip when this machine gives it no namespaces.
std::optional<std::string> silentResolverRun(const char* mode) {
    const std::string command = std::string(SILENT_RESOLVER_PROBE) + " " + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string out;
    std::array<char, 256> buffer{};
    // fgets stores at most 255 characters at a time, so longer lines are put together from pieces.
    // Reading to the end before pclose keeps the helper from blocking on a full pipe.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        out += buffer.data();
    }
    const int status = pclose(pipe);
    // Exit status 77 is the helper's way of saying it cannot run here, and the callers turn the
    // nullopt into a skip.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        return std::nullopt;
    }
    // EXPECT and not ASSERT, because ASSERT returns without a value and works only in void
    // functions.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return out;
}

double figure(const std::string& out, const std::string& name) {
    const std::size_t at = out.find(name + "=");
    // From "stop_ms=12" the name stop_ms gives 12. A missing figure becomes 1e9, which fails the
    // upper bounds of the tests instead of passing unnoticed.
    return at == std::string::npos ? 1e9 : std::stod(out.substr(at + name.size() + 1));
}

TEST(SilentResolver, StopEndsWithinASecondWhileTheLookupHangs) {
    const std::optional<std::string> out = silentResolverRun("stop");
    if (!out) {
        GTEST_SKIP() << "no private namespaces here";
    }
    EXPECT_LT(figure(*out, "stop_ms"), 1000) << *out;
}

TEST(SilentResolver, TheReportComesByTheTotalTimeoutNotTheResolversRetries) {
    const std::optional<std::string> out = silentResolverRun("report");
    if (!out) {
        GTEST_SKIP() << "no private namespaces here";
    }
    // The helper's total timeout is 1.5 s; the resolver alone would take 10 s.
    EXPECT_LT(figure(*out, "report_ms"), 2500) << *out;
    EXPECT_LT(figure(*out, "stop_ms"), 1000) << *out;
}

} // namespace
} // namespace plectaro::desktop
