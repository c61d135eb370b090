#include "e2e/desktop_session.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

// A user dragging the window's corner about: hundreds of sizes, each one new, must leave
// the app's memory where it was once the first few sizes have been drawn.
namespace plectaro {
namespace {

using namespace std::chrono_literals;

TEST(EndToEnd, ResizeStormLeavesMemoryWhereItWas) {
    // Freed memory goes back at once, so what stays counted is what the app still holds.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS",
           (std::string(asan != nullptr ? asan : "") +
            ":quarantine_size_mb=1:allocator_release_to_os_interval_ms=50")
               .c_str(),
           1);
    const std::filesystem::path dir = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / "ResizeStorm";
    e2e::DesktopSession app({PLECTARO_BINARY, "--size", "1080x1920", "--window", "540x960"}, dir);
    ASSERT_TRUE(app.waitForScreen(53, 20s)) << "no home screen";
    auto storm = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            app.resize(360 + (i * 37) % 700, 640 + (i * 53) % 800);
            std::this_thread::sleep_for(15ms);
        }
        app.resize(540, 960);
        std::this_thread::sleep_for(1s);
    };
    storm(0, 40);
    const long before = app.anonymousKb();
    ASSERT_GT(before, 0);
    storm(40, 400);
    ASSERT_TRUE(app.alive());
    const long after = app.anonymousKb();
    RecordProperty("anon_kb_before", std::to_string(before));
    RecordProperty("anon_kb_after", std::to_string(after));
    EXPECT_LT(after - before, 8 * 1024)
        << "anonymous memory went from " << before << " kB to " << after << " kB over 400 resizes";
    app.terminate();
}

} // namespace
} // namespace plectaro
