#include "platform/desktop/curl_reachability.hpp"
#include "platform/desktop/probe_server.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The probe's helper process as the monitor sees it: whatever a helper says or does, the
// monitor reads one answer, within its bound, and leaves no process behind.
namespace plectaro::desktop {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using probe_test::deliverUntil;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// This process's children, living or not yet reaped.
int childrenOfThisProcess() {
    int count = 0;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string state;
        long parent = 0;
        // The name is in brackets and may hold spaces; the parent's pid follows the state.
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(close + 1));
        rest >> state >> parent;
        count += parent == getpid() ? 1 : 0;
    }
    closedir(proc);
    return count;
}

struct FakeHelper {
    const char* what;
    const char* script; // the body of a shell script standing in for the helper
    bool reachable;
};

// Typed here once. The monitor's bound for these is 300 ms of libcurl's time plus one second
// for a helper that hangs before libcurl starts.
constexpr FakeHelper kFakeHelpers[] = {
    {"says status 204", "echo 'status 204'", true},
    {"says status 200 and lingers", "echo 'status 200'; exec sleep 30", true},
    {"says status 404", "echo 'status 404'", false},
    {"says no answer", "echo 'status 0'", false},
    {"says garbage", "echo 'HTTP/1.1 200 OK'", false},
    {"says a status out of range", "echo 'status 2000000204'", false},
    {"ends without a word", "exit 3", false},
    {"hangs without a word", "exec sleep 30", false},
    {"says half a line and hangs", "printf 'status 20'; exec sleep 30", false},
};

void PrintTo(const FakeHelper& helper, std::ostream* out) {
    *out << helper.what;
}

class ProbeHelperTest : public ::testing::TestWithParam<FakeHelper> {};

TEST_P(ProbeHelperTest, TheMonitorTakesOneAnswerInItsBoundAndLeavesNoProcess) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("plectaro-fake-probe-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path helper = dir / "plectaro-probe";
    std::ofstream(helper) << "#!/bin/sh\n" << GetParam().script << "\n";
    chmod(helper.c_str(), 0755);

    runtime::Runtime rt{70};
    ReachabilitySettings settings;
    settings.watchNetwork = false;
    settings.totalTimeoutMs = 300;
    settings.helper = helper.string();
    const int childrenBefore = childrenOfThisProcess();
    std::optional<bool> reported;
    double tookMs = 0;
    {
        CurlReachabilityMonitor monitor(rt, settings);
        const auto started = Clock::now();
        monitor.onStatus = [&](bool available) {
            reported = available;
            tookMs = msSince(started);
        };
        monitor.start("http://127.0.0.1:9/", {200, 204}, 0);
        deliverUntil(
            rt, [&] { return reported.has_value(); }, 5s);
        EXPECT_EQ(childrenOfThisProcess(), childrenBefore) << "the helper outlived its answer";
    }
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(*reported, GetParam().reachable);
    EXPECT_LT(tookMs, 300 + 1000 + 500);
}

INSTANTIATE_TEST_SUITE_P(Table, ProbeHelperTest, ::testing::ValuesIn(kFakeHelpers),
                         [](const ::testing::TestParamInfo<FakeHelper>& info) {
                             std::string name = info.param.what;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });

// A probe stopped on its way, with the real helper waiting on a server that never answers:
// the helper goes with it.
TEST(ProbeHelper, AStoppedProbeTakesItsHelperWithIt) {
    probe_test::ProbeServer silent(probe_test::Manner::Silent);
    runtime::Runtime rt{70};
    ReachabilitySettings settings;
    settings.watchNetwork = false;
    const int childrenBefore = childrenOfThisProcess();
    CurlReachabilityMonitor monitor(rt, settings);
    monitor.start(silent.url(), {200, 204}, 0);
    ASSERT_TRUE(deliverUntil(
        rt, [&] { return silent.accepted() == 1; }, 3s));
    EXPECT_EQ(childrenOfThisProcess(), childrenBefore + 1);
    const auto stopping = Clock::now();
    monitor.stop();
    EXPECT_LT(msSince(stopping), 1000) << "stop waited for the helper's own timeout";
    EXPECT_EQ(childrenOfThisProcess(), childrenBefore);
}

// Without the helper there is no network, said once, and the app goes on.
TEST(ProbeHelper, AMissingHelperMeansUnreachableSaidOnce) {
    runtime::Runtime rt{70};
    ReachabilitySettings settings;
    settings.watchNetwork = false;
    settings.helper = "/nonexistent/plectaro-probe";
    ::testing::internal::CaptureStderr();
    std::vector<bool> reports;
    CurlReachabilityMonitor monitor(rt, settings);
    monitor.onStatus = [&](bool available) { reports.push_back(available); };
    for (int i = 1; i <= 2; ++i) {
        monitor.start("http://127.0.0.1:9/", {200, 204}, 0);
        deliverUntil(
            rt, [&] { return static_cast<int>(reports.size()) == i; }, 2s);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("/nonexistent/plectaro-probe"), std::string::npos) << log;
}

} // namespace
} // namespace plectaro::desktop
