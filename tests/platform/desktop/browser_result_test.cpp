/*
 * Runs XdgBrowser against short shell scripts and a missing program, and reads the lines it passes
 * to its log callback. open() tells only whether the opener started; how it ended is logged when
 * the browser object is destroyed and the child is collected. The table test therefore looks at
 * the log twice, before and after that scope closes.
 */
#include "platform/desktop/xdg_browser.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// What open() answers and what the log says, for openers that succeed, fail or are absent.
namespace plectaro::desktop {
namespace {

namespace fs = std::filesystem;

struct OpenerCase {
    // Also used as a directory name and as the test's name suffix, so it must be unique and made
    // of letters, digits and underscores.
    const char* what;
    int exitStatus;
    const char* logged; // empty: nothing logged
};

void PrintTo(const OpenerCase& c, std::ostream* out) {
    *out << c.what;
}

class OpenerExit : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(OpenerExit, OpenSaysItStartedAndTheLogSaysHowItEnded) {
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("opener-exit-" + std::to_string(getpid()) + "-" + GetParam().what);
    fs::create_directories(dir);
    const fs::path script = dir / "opener";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is run.
    std::ofstream(script) << "#!/bin/sh\ntouch '" << (dir / "ran").string() << "'\nexit "
                          << GetParam().exitStatus << "\n";
    fs::permissions(script, fs::perms::owner_all);
    // Declared outside the browser's scope because the destructor still writes to it through the
    // captured reference.
    std::vector<std::string> log;
    {
        XdgBrowser browser(script.string(), [&](const std::string& line) { log.push_back(line); });
        EXPECT_TRUE(browser.open("https://example.com/store"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(dir / "ran") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The marker file appears just before the script exits. This pause lets it finish, so the
        // empty log below shows that an ended opener is not reported until it is collected.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(log.empty()) << "nothing is known until the opener is collected";
    } // collected here
    if (std::string(GetParam().logged).empty()) {
        EXPECT_TRUE(log.empty()) << log.front();
    } else {
        // A failed opener gives exactly one line, holding both the status and the address.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(GetParam().logged), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("https://example.com/store"), std::string::npos) << log[0];
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenerExit,
                         ::testing::Values(OpenerCase{"opened", 0, ""},
                                           OpenerCase{"bad_syntax", 1, "exit status 1"},
                                           OpenerCase{"no_browser", 3, "exit status 3"},
                                           OpenerCase{"action_failed", 4, "exit status 4"}),
                         [](const ::testing::TestParamInfo<OpenerCase>& info) {
                             return std::string(info.param.what);
                         });

TEST(OpenerStart, AnOpenerThatCannotStartIsAFalseResultAndALogLine) {
    std::vector<std::string> log;
    XdgBrowser browser("/nonexistent/opener",
                       [&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(browser.open("https://example.com/"));
    // A failed start is logged during open() itself; the browser is still alive here.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot start"), std::string::npos) << log[0];
}

} // namespace
} // namespace plectaro::desktop
