#include "support/user_gestures.hpp"

#include <gtest/gtest.h>

// The Android back and menu keys belong to the app once home has shown: their key-down is
// cancelled and reaches no other key handler of the stage; every other key passes.
namespace plectaro {
namespace {

using namespace testing;

struct KeyCase {
    const char* what;
    int keyCode;
    bool taken;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.what;
}

class KeyDown : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDown, TheAppsKeysReachNoOtherHandler) {
    HeadlessApp h;
    h.startToHome();
    int othersSaw = 0;
    h.stage().addListener(
        runtime::EventType::KeyDown,
        runtime::Listener(&othersSaw, "other", [&](runtime::Event&) { ++othersSaw; }));
    const bool cancelled = h.stage().key(runtime::EventType::KeyDown, GetParam().keyCode);
    EXPECT_EQ(cancelled, GetParam().taken);
    EXPECT_EQ(othersSaw, GetParam().taken ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDown,
                         ::testing::Values(KeyCase{"back", runtime::keys::Back, true},
                                           KeyCase{"menu", runtime::keys::Menu, true},
                                           KeyCase{"escape", runtime::keys::Escape, false},
                                           KeyCase{"letter", 'a', false}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.what);
                         });

// A swipe moves the screen and then refreshes the status once more than the entry it leads
// to: the hosted build shows it, since every refresh there copies the host's fields.
TEST(SwipeRefresh, ASwipeRefreshesAfterTheEntryItLeadsTo) {
    auto readsFor = [](bool bySwipe) {
        HeadlessApp h;
        h.hosted = true;
        h.settings.INDEPENDANT = 0;
        h.startToHome();
        h.tap("SIXStringGuitar");
        EXPECT_EQ(h.position(), 56);
        const int before = h.fakes.host.fieldReads();
        if (bySwipe) {
            swipe(h, Stroke::Down);
        } else {
            h.app->sequence().gotoAndStop(57);
        }
        EXPECT_EQ(h.position(), 57);
        return h.fakes.host.fieldReads() - before;
    };
    const int entry = readsFor(false);
    EXPECT_GT(entry, 0);
    EXPECT_EQ(readsFor(true), entry + 1);
}

} // namespace
} // namespace plectaro
