#include "guitars/pane_layout.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

// Which rule wins where: iOS by height, elsewhere tablet or not, then exact sizes and the
// 1125-pixel width on every platform; an edition a size has no values for keeps rule 1's.
TEST(PaneLayout, LaterRulesOverrideEarlierOnes) {
    struct Case {
        const char* what;
        DeviceScreen screen;
        bool acoustic;
        bool free;
        PaneGeometry expected;
    };
    const Case cases[] = {
        {"iOS 1136, free", {true, 640, 1136}, false, true, {99, 807, 704}},
        {"iOS 1136, paid", {true, 640, 1136}, false, false, {0, 887, 704}},
        {"iOS 1136, acoustic has its own values", {true, 640, 1136}, true, true, {103, 803, 704}},
        {"Android phone", {false, 640, 1136}, false, true, {90, 816, 704}},
        {"Android tablet height", {false, 1536, 2048}, false, true, {60, 826, 700}},
        {"iOS 2048 like 1024", {true, 1536, 2048}, false, false, {0, 886, 700}},
        {"exact size beats the height rule", {false, 1080, 1920}, false, true, {98, 808, 704}},
        {"free-only size, paid keeps rule 1", {false, 768, 1280}, false, false, {0, 896, 704}},
        {"free-only size, free", {false, 768, 1280}, false, true, {64, 822, 700}},
        {"one set for both editions", {false, 1440, 3120}, false, false, {40, 866, 708}},
        {"1125 wide on iOS", {true, 1125, 2436}, false, true, {44, 862, 708}},
        {"unlisted iOS height keeps the design's", {true, 828, 1792}, false, true, {99, 807, 704}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paneGeometry(c.screen, c.acoustic, c.free), c.expected) << c.what;
    }
}

} // namespace
} // namespace plectaro
