/*
 * Feeds text a user or the environment might supply into the desktop option code and checks what
 * comes back. The tables and the window-limit test go through parse(), which fixes locale and host
 * so that only the arguments vary, and read the outcome's kind, profile or message. Other tests
 * call systemLanguage(), windowTooLarge() and noDisplayMessage() directly. Messages are matched by
 * fragment, so their wording may change as long as the named value and the single line remain.
 */
#include "platform/desktop/device_profile.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Outside input that a user types or an environment carries, tried as an attacker or a
// typo would: each bad value is refused with one line that names it.
namespace plectaro::desktop {
namespace {

ProfileOutcome parse(std::vector<std::string_view> args) {
    return parseDeviceProfile(args, LocaleEnvironment{}, HostFacts{"Linux", "6.1", "x86_64"});
}

struct TagCase {
    const char* value;
    // The {} in a table row builds an empty optional, not a null pointer, so the if in the test
    // asks whether a tag is expected at all.
    std::optional<const char*> language; // nullopt: refused
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const TagCase& c, std::ostream* out) {
    *out << '"' << c.value << '"';
}

class LangValue : public ::testing::TestWithParam<TagCase> {};

TEST_P(LangValue, IsAcceptedExactlyWhenItIsALanguageTag) {
    const TagCase& c = GetParam();
    const ProfileOutcome out = parse({"--lang", c.value});
    if (c.language) {
        ASSERT_EQ(out.kind, ProfileOutcome::Kind::Run) << out.message;
        EXPECT_EQ(out.profile.languageCode, *c.language);
    } else {
        ASSERT_EQ(out.kind, ProfileOutcome::Kind::Error)
            << "accepted as " << out.profile.languageCode;
        EXPECT_EQ(out.message.find('\n'), std::string::npos);
        EXPECT_NE(out.message.find("--lang"), std::string::npos) << out.message;
        EXPECT_NE(out.message.find(c.value), std::string::npos) << out.message;
    }
}

// A codeset after '.' and a modifier after '@' are accepted but dropped: "sr_RS.UTF-8@latin" gives
// "sr_RS". An empty suffix ("en."), a repeated one ("en@a@b") or a slash inside it ("en.UTF/8")
// refuses the whole value instead of being trimmed away.
INSTANTIATE_TEST_SUITE_P(
    Table, LangValue,
    ::testing::Values(TagCase{"en", "en"}, TagCase{"pt_BR", "pt_BR"}, TagCase{"zh-Hans", "zh-Hans"},
                      TagCase{"pt_BR.UTF-8", "pt_BR"}, TagCase{"de_DE@euro", "de_DE"},
                      TagCase{"sr_RS.UTF-8@latin", "sr_RS"}, TagCase{"fil", "fil"},
                      TagCase{"../../etc/passwd", {}}, TagCase{".", {}}, TagCase{"@", {}},
                      TagCase{".UTF-8", {}}, TagCase{"@latin", {}}, TagCase{"en.", {}},
                      TagCase{"en@", {}}, TagCase{"en.UTF-8.x", {}}, TagCase{"en@a@b", {}},
                      TagCase{"en.UTF/8", {}}, TagCase{"en;rm", {}}, TagCase{"en US", {}},
                      TagCase{"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", {}}, TagCase{"C", {}},
                      TagCase{"english", {}}, TagCase{"en_", {}}, TagCase{"e", {}}));

// The environment never stops a run: what is not a tag reads as English.
TEST(LocaleVariable, AnythingButATagOrCReadsEnglish) {
    // The first two fields stay empty so that the third decides the answer.
    for (const char* value : {"../../etc/passwd", ".UTF-8", "@latin", "en@a@b"}) {
        EXPECT_EQ(systemLanguage({"", "", value}), "en") << value;
    }
    // "C" is an error after --lang but means English here, with or without a codeset.
    EXPECT_EQ(systemLanguage({"", "", "C.UTF-8"}), "en");
    EXPECT_EQ(systemLanguage({"", "", "sr_RS.UTF-8@latin"}), "sr_RS");
}

TEST(WindowOption, NoSideBeyondWhatAnyDisplayShows) {
    // Both sides over, then each side alone by one pixel, so a check that looks at only one
    // dimension fails.
    for (const char* size : {"16384x16384", "8193x600", "600x8193"}) {
        const ProfileOutcome out = parse({"--window", size});
        ASSERT_EQ(out.kind, ProfileOutcome::Kind::Error) << size;
        EXPECT_NE(out.message.find("8192"), std::string::npos) << out.message;
        EXPECT_NE(out.message.find(size), std::string::npos) << out.message;
    }
    // The limit is inclusive: 8192 passes, 8193 does not.
    EXPECT_EQ(parse({"--window", "8192x8192"}).kind, ProfileOutcome::Kind::Run);
}

TEST(WindowOption, AWindowLargerThanTheDisplayIsRefusedByName) {
    const std::optional<std::string> refused = windowTooLarge({1600, 1700}, {1280, 1600});
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("--window 1600x1700"), std::string::npos) << *refused;
    EXPECT_NE(refused->find("1280x1600"), std::string::npos) << *refused;
    EXPECT_EQ(refused->find('\n'), std::string::npos);
    // One side over by one pixel is enough: 1281 against 1280, then 1601 against 1600. An exact
    // fit is accepted.
    EXPECT_TRUE(windowTooLarge({1281, 100}, {1280, 1600}).has_value());
    EXPECT_TRUE(windowTooLarge({100, 1601}, {1280, 1600}).has_value());
    EXPECT_FALSE(windowTooLarge({1280, 1600}, {1280, 1600}).has_value());
    EXPECT_FALSE(windowTooLarge({540, 960}, {1280, 1600}).has_value());
    // A 0x0 display stands for an unknown size and must skip the comparison; otherwise 540 > 0
    // would refuse every real window.
    EXPECT_FALSE(windowTooLarge({540, 960}, {0, 0}).has_value()) << "unknown display";
}

struct DisplayCase {
    const char* display;
    const char* wayland;
    const char* says;
    const char* neverSays;
};

// Streaming a null char pointer is undefined, so unset variables are spelled out.
void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << (c.display ? c.display : "(unset)") << " " << (c.wayland ? c.wayland : "(unset)");
}

class NoDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplay, SaysWhatIsWrong) {
    const std::string said = noDisplayMessage(GetParam().display, GetParam().wayland);
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
    EXPECT_EQ(said.find(GetParam().neverSays), std::string::npos) << said;
    EXPECT_NE(said.find("xvfb-run"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos);
}

// Null and empty both count as unset. When just one variable has a value, the message quotes that
// one and must not say "not set" about the other.
INSTANTIATE_TEST_SUITE_P(
    Table, NoDisplay,
    ::testing::Values(DisplayCase{nullptr, nullptr, "DISPLAY is not set", "answers"},
                      DisplayCase{"", "", "DISPLAY is not set", "answers"},
                      DisplayCase{":99", nullptr, "DISPLAY=\":99\"", "not set"},
                      DisplayCase{"garbage", nullptr, "DISPLAY=\"garbage\"", "not set"},
                      DisplayCase{nullptr, "wayland-9", "WAYLAND_DISPLAY=\"wayland-9\"", "not set"},
                      DisplayCase{":7", "wayland-0", "DISPLAY=\":7\" nor WAYLAND_DISPLAY",
                                  "not set"}));

} // namespace
} // namespace plectaro::desktop
