/*
 * Starts XdgBrowser with a script in place of the real opener and checks what the child process
 * received. The fixture gives each test its own directory, where the script leaves its arguments
 * and its open descriptors as files. Tests of accepted addresses wait for the argument file, while
 * tests of refused ones check that it never appears.
 */
#include "platform/desktop/xdg_browser.hpp"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace plectaro::desktop {
namespace {

namespace fs = std::filesystem;

// A stand-in opener that writes down its arguments, one per line, and the descriptors it
// was started with.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs apart. A parameterized name contains a slash, as
        // in "NeverReachesTheOpener/0", so the nested directories need create_directories.
        dir = fs::path(::testing::TempDir()) /
              ("opener-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        script = dir / "opener";
        // The script prints the argument count and then each argument to a temporary file, lists
        // its descriptors, and renames the file to "args" last. Once "args" exists, it and "fds"
        // are therefore both complete. $$ is the shell's own process id, so the listing shows what
        // the shell holds, not what ls holds.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "printf '%s\\n' \"$#\" \"$@\" > '"
                              << (dir / "args.tmp").string() << "'\nls /proc/$$/fd > '"
                              << (dir / "fds").string() << "'\n"
                              << "mv '" << (dir / "args.tmp").string() << "' '"
                              << (dir / "args").string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // What the opener was given; empty when it did not run within a few seconds.
    std::string arguments() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(dir / "args") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // If the file never came, the stream fails to open, nothing is copied and the result is
        // the empty string.
        std::ifstream in(dir / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    fs::path script;
};

TEST_F(FakeOpener, GetsTheAddressAsOneUntouchedArgument) {
    XdgBrowser browser(script.string());
    // Characters a shell would act on reach the opener as they are.
    const std::string url = "https://example.com/store?a=1&b=$(touch%20x);c=|d";
    ASSERT_TRUE(browser.open(url));
    // The leading 1 is the argument count; an address split at the semicolon or ampersand would
    // change it.
    EXPECT_EQ(arguments(), "1\n" + url + "\n");
}

TEST_F(FakeOpener, InheritsNoneOfOurFileDescriptors) {
    const int inherited = open("/dev/null", O_RDONLY); // deliberately without O_CLOEXEC
    // A number below 3 would be mistaken for a standard stream, which the child does hold.
    ASSERT_GE(inherited, 3);
    XdgBrowser browser(script.string());
    ASSERT_TRUE(browser.open("https://example.com/"));
    // This call also waits for the script, so "fds" is fully written before it is read below.
    ASSERT_FALSE(arguments().empty());
    std::ifstream fds(dir / "fds");
    std::string fd;
    while (fds >> fd) {
        // 0-2 are the standard streams; the shell may hold one more for the listing itself.
        EXPECT_NE(fd, std::to_string(inherited));
    }
    close(inherited);
}

struct Refused {
    const char* url;
};

void PrintTo(const Refused& r, std::ostream* os) {
    *os << '"' << r.url << '"';
}

// Uses WithParamInterface because FakeOpener already derives from Test; TestWithParam would add a
// second Test base.
class RefusedAddress : public FakeOpener, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedAddress, NeverReachesTheOpener) {
    XdgBrowser browser(script.string());
    EXPECT_FALSE(browser.open(GetParam().url));
    // Absence cannot be waited for, so an opener started by mistake gets a short time to leave its
    // file.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "args"));
}

// Covers other schemes, a missing host, a host that starts with a dash, a space before or inside
// the address, double quotes and an empty string.
INSTANTIATE_TEST_SUITE_P(Table, RefusedAddress,
                         ::testing::Values(Refused{"file:///etc/passwd"},
                                           Refused{"javascript:alert(1)"},
                                           Refused{"mailto:someone@example.com"},
                                           Refused{"http://"}, Refused{"https://-flag"},
                                           Refused{" https://example.com/"},
                                           Refused{"https://example.com/ --new-window"},
                                           Refused{"https://example.com/\"quoted\""}, Refused{""}));

TEST(XdgBrowser, AMissingOpenerIsAFailureNotACrash) {
    XdgBrowser browser("/nonexistent/opener-that-is-not-there");
    EXPECT_FALSE(browser.open("https://example.com/"));
}

} // namespace
} // namespace plectaro::desktop
