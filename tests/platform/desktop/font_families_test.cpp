#include "platform/desktop/font_warm_up.hpp"
#include "platform/desktop/text_layout.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace plectaro::desktop {
namespace {

// The family of each run Pango shaped the text into, with the text the run covers.
struct ShapedRun {
    std::string text;
    std::string family;
};

std::vector<ShapedRun> runsOf(const std::string& text, bool bold) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = createTextLayout(cr, text, 24, bold);
    std::vector<ShapedRun> runs;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter)) {
            PangoFontDescription* described = pango_font_describe(run->item->analysis.font);
            const char* family = pango_font_description_get_family(described);
            runs.push_back({text.substr(run->item->offset, run->item->length),
                            family != nullptr ? family : ""});
            pango_font_description_free(described);
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return runs;
}

bool isCjk(const std::string& family) {
    return family.find("CJK") != std::string::npos;
}

// The family of the run holding `symbol`, the first place it appears in the text.
std::string familyOf(const std::string& text, const std::string& symbol, bool bold) {
    for (const ShapedRun& run : runsOf(text, bold)) {
        if (run.text.find(symbol) != std::string::npos) {
            return run.family;
        }
    }
    return "(no run holds it)";
}

int unknownGlyphs(const std::string& text) {
    PangoTextMetrics metrics;
    return metrics.unknownGlyphs(text);
}

// Each test picks the language it lays out in; the next one starts from English again.
class FontFamilies : public ::testing::Test {
protected:
    void TearDown() override { useFontLanguage("en"); }
};

struct SymbolText {
    const char* language;
    const char* text;
};

void PrintTo(const SymbolText& s, std::ostream* os) {
    *os << s.language << " " << s.text;
}

// Texts of the app's screens with symbols Noto Sans does not hold, in languages that do not
// write in Chinese characters: none of them may bring in a CJK face.
const SymbolText kSymbolsOutsideCjk[] = {
    {"en", "Upgrade Now to Ads Free Version ↓"},
    {"de", "Jetzt Upgraden - Keine Werbung ↓"},
    {"ru", "Обновите Сейчас - без Рекламы ↓"},
    {"hi", "अभी अपग्रेड कर \nविज्ञापन नहीं ↓"},
    {"pl", "Uaktualnij już dziś - Bez Reklam ↓"},
    {"en", "↔"},
    {"en", "↕"},
    {"en", "▶"},
    {"en", "♪"},
    {"it", "capotasto, lo mette ai tasti 1–4."},
    {"ru", "шесть струн одного лада — и тот"},
    {"pt_BR", "Atualize Agora - Sem Anúncios ↓"},
};

class SymbolsOutsideCjk : public FontFamilies, public ::testing::WithParamInterface<SymbolText> {};

TEST_P(SymbolsOutsideCjk, ComeFromNoCjkFaceAndAreNoBoxes) {
    useFontLanguage(GetParam().language);
    for (bool bold : {false, true}) {
        for (const ShapedRun& run : runsOf(GetParam().text, bold)) {
            EXPECT_FALSE(isCjk(run.family))
                << "\"" << run.text << "\" from " << run.family << (bold ? ", bold" : "");
        }
    }
    EXPECT_EQ(unknownGlyphs(GetParam().text), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SymbolsOutsideCjk, ::testing::ValuesIn(kSymbolsOutsideCjk));

TEST_F(FontFamilies, HindiLettersComeFromTheDevanagariFace) {
    useFontLanguage("hi");
    EXPECT_EQ(familyOf("विज्ञापन नहीं ↓", "वि", false), "Noto Sans Devanagari");
    EXPECT_EQ(familyOf("Plectaro विज्ञापन", "Plectaro", true), "Noto Sans");
}

struct ArrowCase {
    const char* languageCode;
    const char* text;
    bool fromCjkFace;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.languageCode;
}

// Japanese, Chinese and Korean keep their arrows and punctuation in the CJK face, beside the
// letters they follow; the code's region and case do not matter.
const ArrowCase kArrows[] = {
    {"ja", "今すぐアップグレード。\n広告なし。 ↓", true},
    {"zh", "立即升级。\n无广告。 ↓", true},
    {"ko", "지금 업그레이드 ↓", true},
    {"ja_JP", "↓", true},
    {"ZH", "↓", true},
    {"zh_TW", "↓", true},
    {"ko_KR", "↓", true},
    {"en", "↓", false},
    {"en_US", "↓", false},
    {"fr", "Mettre à Jour - Pas de Publicités ↓", false},
    {"nl", "↓", false},
    {"es", "↓", false},
    {"uk", "↓", false},
    {"", "↓", false},
    {"j", "↓", false},
};

class Arrow : public FontFamilies, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrow, ComesFromTheCjkFaceOnlyInCjkLanguages) {
    useFontLanguage(GetParam().languageCode);
    for (bool bold : {false, true}) {
        const std::string family = familyOf(GetParam().text, "↓", bold);
        EXPECT_EQ(isCjk(family), GetParam().fromCjkFace) << family << (bold ? ", bold" : "");
    }
    EXPECT_EQ(unknownGlyphs(GetParam().text), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, Arrow, ::testing::ValuesIn(kArrows),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(FontFamilies, JapaneseTextWithALatinLanguageStillFindsTheCjkFace) {
    useFontLanguage("en");
    EXPECT_TRUE(isCjk(familyOf("音名あア", "音", false)));
    EXPECT_EQ(unknownGlyphs("音名あア"), 0);
}

// The app picks its families where it warms its fonts, from the profile's language.
TEST_F(FontFamilies, WarmingUpForALanguagePicksItsFamilies) {
    {
        FontWarmUp warm("de", {}, std::nullopt);
        EXPECT_FALSE(isCjk(familyOf("Keine Werbung ↓", "↓", true)));
    }
    {
        FontWarmUp warm("ja", {}, std::nullopt);
        EXPECT_TRUE(isCjk(familyOf("広告なし。 ↓", "↓", true)));
    }
}

} // namespace
} // namespace plectaro::desktop
