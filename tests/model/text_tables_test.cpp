/*
 * Guards the wording of the shell texts, which are stored in twelve-language tables. Some entries
 * are compared letter by letter through entryOf, which also proves that the language has an entry
 * of its own. Others are checked for form across a whole table: valid UTF-8, line breaks, endings
 * and the names a credit must contain. Hindi is the exception to several rules, with blank or
 * empty entries that must stay that way.
 */
#include "model/language.hpp"
#include "model/text_tables.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace plectaro {
namespace {

// The language is taken by value because lookupTwelve may overwrite it. A missing entry shows as a
// code that has turned into "en"; without the comparison, the English text would pass for the
// entry asked for.
std::string_view entryOf(const TwelveLanguageTable& table, std::string lang) {
    const std::string asked = lang;
    const std::string_view text = lookupTwelve(table, lang);
    EXPECT_EQ(lang, asked) << "a twelve-language table lacks " << asked;
    return text;
}

// Well-formed UTF-8, so that Pango shapes what we meant and nothing is replaced by boxes.
bool isUtf8(std::string_view text) {
    // The header has no increment: i moves on by a whole sequence at the end of the body, so it
    // stands on a lead byte each time round.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length. Ü is C3 9C: 0xC3 >> 5 is 6, so two bytes.
        // A stray 0x9C in lead position matches no pattern and gets 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // This has to come before the loop below, which would otherwise read past the end when the
        // last sequence is cut short.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // A following byte must have the top bits 10, as in 0x9C >> 6 == 2.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

const TwelveLanguageTable* const kShellTables[] = {&texts::fretboardbook, &texts::helpbook,
                                                   &texts::aboutbook,     &texts::menuBtTxt,
                                                   &texts::aboutScreen,   &texts::upGrade};

TEST(ShellTexts, EveryEntryIsValidUtf8) {
    for (const TwelveLanguageTable* table : kShellTables) {
        for (const LangText& entry : *table) {
            EXPECT_TRUE(isUtf8(entry.text)) << entry.lang << ": " << entry.text;
        }
    }
}

TEST(ShellTexts, GermanAndRussianCaptions) {
    EXPECT_EQ(entryOf(texts::aboutbook, "de"), "ÜBER");
    EXPECT_EQ(entryOf(texts::menuBtTxt, "de"), "MENÜ");
    EXPECT_EQ(entryOf(texts::aboutbook, "ru"), "о Vintrel");
    EXPECT_EQ(entryOf(texts::menuBtTxt, "ru"), "МЕНЮ");
}

TEST(ShellTexts, PolishTitleKeepsItsTrailingSpace) {
    EXPECT_EQ(entryOf(texts::fretboardbook, "pl"), "Gitara 6 Strun ");
}

// Hindi shows pictures for three home texts; the single space keeps those fields harmless.
TEST(ShellTexts, HindiHomeTextsAreBlankButTheMenu) {
    EXPECT_EQ(entryOf(texts::fretboardbook, "hi"), " ");
    EXPECT_EQ(entryOf(texts::helpbook, "hi"), " ");
    EXPECT_EQ(entryOf(texts::aboutbook, "hi"), " ");
    EXPECT_EQ(entryOf(texts::menuBtTxt, "hi"), "MENU");
}

TEST(ShellTexts, UpgradeBreaksLinesOnlyInAsianScripts) {
    const std::set<std::string_view> broken{"ja", "hi", "zh"};
    for (const LangText& entry : texts::upGrade) {
        // The comparison works both ways: the three listed languages must have a line break, and
        // the others must not.
        EXPECT_EQ(entry.text.find('\n') != std::string_view::npos, broken.count(entry.lang) == 1)
            << entry.lang;
        // A backslash in the text would mean that an escape was doubled and shows as characters
        // instead of breaking the line.
        EXPECT_EQ(entry.text.find('\\'), std::string_view::npos) << entry.lang;
        EXPECT_TRUE(entry.text.ends_with(" ↓")) << entry.lang;
    }
    EXPECT_EQ(entryOf(texts::upGrade, "zh"), "立即升级。\n无广告。 ↓");
}

TEST(ShellTexts, CreditsNameTheMakerAndTheTeamInEveryLanguage) {
    std::set<std::string_view> sentences;
    for (const LangText& entry : texts::aboutScreen) {
        // Hindi has no credits text, so it skips the checks below and stays out of the set, which
        // leaves 12 - 1 = 11 sentences.
        if (entry.lang == "hi") {
            EXPECT_TRUE(entry.text.empty());
            continue;
        }
        EXPECT_NE(entry.text.find("Orvane Ltd"), std::string_view::npos) << entry.lang;
        // The team is named after the app: "Plectaro" once for the app, once for the team.
        const std::size_t firstName = entry.text.find("Plectaro");
        EXPECT_NE(firstName, std::string_view::npos) << entry.lang;
        // Starting one past the first hit makes this find a second one. If the first is missing,
        // npos + 1 wraps to 0 and the search again finds nothing.
        EXPECT_NE(entry.text.find("Plectaro", firstName + 1), std::string_view::npos)
            << entry.lang << ": the team";
        EXPECT_TRUE(entry.text.ends_with(".") || entry.text.ends_with("。")) << entry.lang;
        // A full stop followed by a space would begin a second sentence; the closing one has
        // nothing after it and so passes.
        EXPECT_EQ(entry.text.find(". "), std::string_view::npos) << entry.lang << ": one sentence";
        sentences.insert(entry.text);
    }
    EXPECT_EQ(sentences.size(), 11u) << "each language has its own sentence";
}

} // namespace
} // namespace plectaro
