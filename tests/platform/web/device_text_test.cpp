/*
 * Checks three mappings from what a browser reports to what the app reads: language tag to
 * language code, user agent to version text, and key name to phone key.
 */
#include "platform/runtime/event.hpp"
#include "platform/web/device_text.hpp"
#include "platform/web/key_map.hpp"

#include <gtest/gtest.h>

namespace plectaro::web {
namespace {

TEST(BrowserFacts, LanguageTagsBecomeTheAppsLanguageCodes) {
    struct Case {
        const char* tag;
        const char* code;
    };
    // Hyphens become underscores and letter case is kept. A malformed tag is dropped whole rather
    // than trimmed: "en-US;q=1" gives "en", not "en_US".
    const Case cases[] = {
        {"ja", "ja"},       {"pt-BR", "pt_BR"}, {"hi-IN", "hi_IN"}, {"zh-Hant-TW", "zh_Hant_TW"},
        {"", "en"},         {"x", "en"},        {"1a", "en"},       {"en-US;q=1", "en"},
        {"de-DE", "de_DE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageFromTag(c.tag), c.code) << c.tag;
    }
}

TEST(BrowserFacts, TheVersionTextNamesThePlatformAndOnlyIosSaysIos) {
    struct Case {
        const char* agent;
        const char* text;
    };
    // The Android agent also says Linux, while the desktop Linux one gets the bare text, so Linux
    // alone must not select AND. An empty agent counts as an unknown platform.
    const Case cases[] = {
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15",
         "IOS WEB 1,0,0,1"},
        {"Mozilla/5.0 (iPad; CPU OS 16_6 like Mac OS X) AppleWebKit/605.1.15", "IOS WEB 1,0,0,1"},
        {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/120.0",
         "AND WEB 1,0,0,1"},
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 HeadlessChrome/156.0", "WEB 1,0,0,1"},
        {"", "WEB 1,0,0,1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(versionTextFor(c.agent), c.text) << c.agent;
    }
}

TEST(BrowserKeys, EscapeAndTheBrowsersBackKeyAreBackExceptOnIos) {
    // The second argument is true on iOS, where even Escape maps to nothing. An empty result also
    // stands for keys without a phone counterpart, such as "a".
    EXPECT_EQ(phoneKeyFor("Escape", false), runtime::keys::Back);
    EXPECT_EQ(phoneKeyFor("BrowserBack", false), runtime::keys::Back);
    EXPECT_EQ(phoneKeyFor("ContextMenu", false), runtime::keys::Menu);
    EXPECT_EQ(phoneKeyFor("a", false), std::nullopt);
    EXPECT_EQ(phoneKeyFor("Escape", true), std::nullopt);
}

} // namespace
} // namespace plectaro::web
