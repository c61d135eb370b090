/*
 * Follows a language from the device's locale code to the text and control names shown.
 * langFromLocale cuts the code down to two letters, remapLanguage joins some languages to Spanish
 * or Russian, and the result drives the text lookups and variantName. The order of calls matters,
 * because lookupTwelve can rewrite the caller's language: an unknown code becomes "en" and later
 * calls see English. lookupEight also falls back to English but leaves the code as it was.
 */
#include "model/language.hpp"
#include "model/text_tables.hpp"
#include "model/variant_controls.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace plectaro {
namespace {

TEST(LangFromLocale, FirstTwoLettersLowerCased) {
    struct Case {
        const char* systemCode;
        const char* lang;
    };
    // What follows the first two letters is ignored, whether it starts with an underscore or a
    // hyphen. A code that does not begin with two letters, the empty one included, reads as
    // English.
    const Case cases[] = {{"pt_BR", "pt"},       {"en-US", "en"},   {"DE", "de"}, {"fr", "fr"},
                          {"ja_JP.UTF-8", "ja"}, {"zh-Hans", "zh"}, {"x", "en"},  {"", "en"},
                          {"1x", "en"},          {"_R", "en"}};
    for (const Case& c : cases) {
        EXPECT_EQ(langFromLocale(c.systemCode), c.lang) << '"' << c.systemCode << '"';
    }
}

TEST(RemapLanguage, NeighbouringLanguagesJoinSpanishOrRussian) {
    for (const char* lang : {"gl", "ca", "eu"}) {
        EXPECT_EQ(remapLanguage(lang), "es") << lang;
    }
    for (const char* lang : {"be", "uk", "kk", "tg", "ky"}) {
        EXPECT_EQ(remapLanguage(lang), "ru") << lang;
    }
    // Codes outside the two groups come back unchanged, even sv, which has no texts of its own;
    // replacing it with English is left to lookupTwelve.
    for (const char* lang : {"es", "ru", "sv", "en", "hi"}) {
        EXPECT_EQ(remapLanguage(lang), lang) << lang;
    }
}

TEST(LookupTwelve, RemappedDeviceLanguagesGetTheirTexts) {
    struct Case {
        const char* device;
        const char* lang;
        const char* title;
    };
    const Case cases[] = {{"gl_ES", "es", "6 Cuerdas - Guitarra"},
                          {"eu", "es", "6 Cuerdas - Guitarra"},
                          {"uk_UA", "ru", "6-струнная гитара"},
                          {"kk", "ru", "6-струнная гитара"}};
    for (const Case& c : cases) {
        // lookupTwelve needs a variable it can write to. Here it must leave the code alone, since
        // es and ru have their own entries.
        std::string lang = remapLanguage(langFromLocale(c.device));
        EXPECT_EQ(lookupTwelve(texts::fretboardbook, lang), c.title) << c.device;
        EXPECT_EQ(lang, c.lang) << c.device;
    }
}

// A Swedish device: the first lookup turns the language into English for good.
TEST(LookupTwelve, UnknownLanguageBecomesEnglish) {
    std::string lang = remapLanguage(langFromLocale("sv_SE"));
    // Remapping has not touched the code yet, so the change to "en" checked below can only come
    // from the lookup.
    ASSERT_EQ(lang, "sv");
    EXPECT_EQ(lookupTwelve(texts::fretboardbook, lang), "6 STRING GUITAR");
    EXPECT_EQ(lang, "en");
    EXPECT_EQ(lookupTwelve(texts::aboutbook, lang), "ABOUT");
    // The rewritten language decides the control name too: English takes the base name with no
    // suffix.
    EXPECT_EQ(variantName("GuitarElectric", lang, false), "GuitarElectric");
}

constexpr EightLanguageTable kAdvertText{{
    {"en", "advert"},
    {"es", "anuncio"},
    {"fr", "publicité"},
    {"de", "Werbung"},
    {"ja", "広告"},
    {"ru", "реклама"},
    {"pt", "anúncio"},
    {"zh", "广告"},
}};
// A language that is missing or listed twice stops the build here, before a test can run on a
// broken table.
static_assert(isComplete(kAdvertText));

// Italian, Dutch and Polish have the shell texts but not the advertising ones.
TEST(LookupEight, MissingLanguagesReadEnglishAndKeepTheirCode) {
    const char* own[] = {"Chitarra 6 Corde", "6 Snarige Gitaar", "Gitara 6 Strun "};
    const char* codes[] = {"it", "nl", "pl"};
    for (int i = 0; i < 3; ++i) {
        // Each round starts from a fresh code, so a rewrite in one round could not leak into the
        // next.
        std::string lang = codes[i];
        EXPECT_EQ(lookupTwelve(texts::fretboardbook, lang), own[i]);
        EXPECT_EQ(lang, codes[i]);
        EXPECT_EQ(lookupEight(kAdvertText, lang), "advert") << codes[i];
        // The code must survive the English fallback. Were it changed to "en", later shell texts
        // would turn English although Italian, Dutch and Polish ones exist.
        EXPECT_EQ(lang, codes[i]);
    }
    EXPECT_EQ(lookupEight(kAdvertText, "hi"), "advert");
    EXPECT_EQ(lookupEight(kAdvertText, "sv"), "advert");
    EXPECT_EQ(lookupEight(kAdvertText, "de"), "Werbung");
}

TEST(TextTables, CompletenessNeedsEachLanguageOnce) {
    // The table has the right number of rows, but "en" stands twice and "es" is absent, so
    // counting rows would not be enough.
    constexpr EightLanguageTable twiceEnglish{{{"en", "a"},
                                               {"en", "b"},
                                               {"fr", "c"},
                                               {"de", "d"},
                                               {"ja", "e"},
                                               {"ru", "f"},
                                               {"pt", "g"},
                                               {"zh", "h"}}};
    EXPECT_FALSE(isComplete(twiceEnglish));
}

TEST(VariantName, LanguageCodeInCapitals) {
    struct Case {
        const char* base;
        const char* lang;
        bool underscore;
        const char* name;
    };
    // The underscore goes in only together with a suffix: with the flag set, de gives
    // GuitarElectricOpenD_DE but en gives plain GuitarElectricOpenD. A language without variants,
    // such as sv, gets the base name as well.
    const Case cases[] = {
        {"GuitarElectric", "de", false, "GuitarElectricDE"},
        {"GuitarElectricOpenD", "de", true, "GuitarElectricOpenD_DE"},
        {"helpfretboardScreen_OPEN", "ja", true, "helpfretboardScreen_OPEN_JA"},
        {"helpfretboardScreenTrans", "pt", false, "helpfretboardScreenTransPT"},
        {"GuitarElectric", "hi", false, "GuitarElectricHI"},
        {"GuitarElectricDropD", "zh", true, "GuitarElectricDropD_ZH"},
        {"GuitarElectric", "en", false, "GuitarElectric"},
        {"GuitarElectricOpenD", "en", true, "GuitarElectricOpenD"},
        {"GuitarElectric", "sv", false, "GuitarElectric"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(variantName(c.base, c.lang, c.underscore), c.name) << c.base << " " << c.lang;
    }
}

TEST(VariantName, EveryInterfaceLanguageButEnglishHasVariants) {
    for (const std::string_view lang : kInterfaceLanguages) {
        EXPECT_EQ(hasVariants(lang), lang != "en") << lang;
    }
    EXPECT_FALSE(hasVariants("sv"));
}

TEST(VariantName, ControlVariantsNeverCollide) {
    std::set<std::string> names;
    for (const VariantControl& control : kVariantControls) {
        // The address must be that of this very row. If two rows had the same base, the search
        // could return only one of them and the other would fail here.
        EXPECT_EQ(findVariantControl(control.base), &control);
        names.insert(std::string(control.base));
        for (const std::string_view lang : kVariantLanguages) {
            names.insert(variantName(control.base, lang, control.underscore));
        }
    }
    // Each control adds its base name and one name per variant language, hence the + 1. A suffixed
    // name equal to another control's name would lower the count.
    EXPECT_EQ(names.size(), kVariantControls.size() * (kVariantLanguages.size() + 1));
    EXPECT_FALSE(findVariantControl("GuitarElectric")->underscore);
    EXPECT_TRUE(findVariantControl("helpfretboardScreen_OPEN")->underscore);
    // The search takes base names only; a name that already has its language suffix is not found.
    EXPECT_EQ(findVariantControl("GuitarElectricDE"), nullptr);
}

} // namespace
} // namespace plectaro
