#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace plectaro {

inline constexpr std::string_view kEnglish = "en";

// The interface languages; any other device language ends up English.
inline constexpr std::array<std::string_view, 12> kInterfaceLanguages{
    "en", "es", "fr", "de", "ja", "ru", "pt", "hi", "zh", "it", "nl", "pl"};

// The advertising and reward texts were only ever written in these.
inline constexpr std::array<std::string_view, 8> kEightLanguages{"en", "es", "fr", "de",
                                                                 "ja", "ru", "pt", "zh"};

// Languages with their own copies of controls drawn as artwork.
inline constexpr std::array<std::string_view, 11> kVariantLanguages{
    "de", "es", "fr", "hi", "it", "ja", "nl", "pl", "pt", "ru", "zh"};

// Users of these languages read Spanish or Russian more easily than English.
struct LanguageRemap {
    std::string_view from;
    std::string_view to;
};

inline constexpr std::array<LanguageRemap, 8> kLanguageRemaps{{
    {"gl", "es"},
    {"ca", "es"},
    {"eu", "es"},
    {"be", "ru"},
    {"uk", "ru"},
    {"kk", "ru"},
    {"tg", "ru"},
    {"ky", "ru"},
}};

// The first two letters of the system's language code, lower-cased ("pt_BR" gives "pt");
// "en" when the code does not start with two letters.
std::string langFromLocale(std::string_view systemCode);

// `lang` after the remaps above; any other code comes back unchanged.
std::string remapLanguage(std::string_view lang);

struct LangText {
    std::string_view lang;
    std::string_view text;
};

// Distinct types, so a table cannot be looked up under the other kind's fallback rule.
using TwelveLanguageTable = std::array<LangText, kInterfaceLanguages.size()>;
using EightLanguageTable = std::array<LangText, kEightLanguages.size()>;

template <std::size_t N>
constexpr bool coversEachOnce(const std::array<LangText, N>& table,
                              const std::array<std::string_view, N>& languages) {
    for (const std::string_view lang : languages) {
        int entries = 0;
        for (const LangText& entry : table) {
            entries += entry.lang == lang ? 1 : 0;
        }
        if (entries != 1) {
            return false;
        }
    }
    return true;
}

constexpr bool isComplete(const TwelveLanguageTable& table) {
    return coversEachOnce(table, kInterfaceLanguages);
}
constexpr bool isComplete(const EightLanguageTable& table) {
    return coversEachOnce(table, kEightLanguages);
}

// The entry for `lang`. A language the table lacks becomes "en" for the rest of the run, so
// every later lookup and variant switch sees one of the twelve codes.
std::string_view lookupTwelve(const TwelveLanguageTable& table, std::string& lang);

// The entry for `lang`, or the English one; `lang` stays as it is.
std::string_view lookupEight(const EightLanguageTable& table, std::string_view lang);

bool hasVariants(std::string_view lang);

// The control to show for `lang`: "GuitarElectricDE", "GuitarElectricOpenD_DE"; `base` itself
// for English and for languages without variants.
std::string variantName(std::string_view base, std::string_view lang, bool underscore);

// Hindi texts that are shown as pictures in place of a text field or button.
struct HindiPicture {
    std::string_view replaces;
    std::string_view picture;
};

inline constexpr std::array<HindiPicture, 4> kHindiPictures{{
    {"fretboardbookTrans", "fretboardTxtHindi"},
    {"HELP", "helpTxtHindi"},
    {"ABOUT", "aboutTxtHindi"},
    {"aboutScreenTrans", "aboutTransTxtHindi"},
}};

} // namespace plectaro
