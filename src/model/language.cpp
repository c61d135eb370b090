/*
 * Reduces a system locale code to a two-letter language code, then picks texts and artwork names
 * by it. The lookups share one search and one English fallback, but only lookupTwelve writes that
 * fallback into the caller's code. Codes are compared exactly, so they must be lower-case, as
 * langFromLocale leaves them.
 */
#include "model/language.hpp"

#include <algorithm>
#include <cassert>

namespace plectaro {

namespace {

constexpr bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr char toLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char toUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The pointer leads into `table` itself, so it is valid only while the table lives; nullptr means
// no entry.
template <std::size_t N>
const LangText* findEntry(const std::array<LangText, N>& table, std::string_view lang) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [lang](const LangText& entry) { return entry.lang == lang; });
    return found != table.end() ? &*found : nullptr;
}

template <std::size_t N> std::string_view englishEntry(const std::array<LangText, N>& table) {
    const LangText* english = findEntry(table, kEnglish);
    assert(english != nullptr && "every text table carries English");
    // With NDEBUG the assert is gone, and a table lacking English yields an empty text.
    return english != nullptr ? english->text : std::string_view{};
}

} // namespace

std::string langFromLocale(std::string_view systemCode) {
    // The size test must come first: it keeps short or empty codes from being indexed.
    if (systemCode.size() < 2 || !isAsciiLetter(systemCode[0]) || !isAsciiLetter(systemCode[1])) {
        return std::string(kEnglish);
    }
    return {toLower(systemCode[0]), toLower(systemCode[1])};
}

std::string remapLanguage(std::string_view lang) {
    for (const LanguageRemap& remap : kLanguageRemaps) {
        if (remap.from == lang) {
            return std::string(remap.to);
        }
    }
    return std::string(lang);
}

std::string_view lookupTwelve(const TwelveLanguageTable& table, std::string& lang) {
    if (const LangText* entry = findEntry(table, lang)) {
        return entry->text;
    }
    lang = kEnglish;
    return englishEntry(table);
}

// Taking `lang` by value lets "it" read the English text here yet keep its Italian artwork in
// variantName.
std::string_view lookupEight(const EightLanguageTable& table, std::string_view lang) {
    if (const LangText* entry = findEntry(table, lang)) {
        return entry->text;
    }
    return englishEntry(table);
}

bool hasVariants(std::string_view lang) {
    return std::find(kVariantLanguages.begin(), kVariantLanguages.end(), lang) !=
           kVariantLanguages.end();
}

std::string variantName(std::string_view base, std::string_view lang, bool underscore) {
    std::string name(base);
    // Returning before the underscore is added leaves English names without a trailing "_".
    if (!hasVariants(lang)) {
        return name;
    }
    if (underscore) {
        name += '_';
    }
    for (const char c : lang) {
        name += toUpper(c);
    }
    return name;
}

} // namespace plectaro
