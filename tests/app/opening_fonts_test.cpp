#include "platform/runtime/text_field.hpp"
#include "support/headless_app.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace plectaro::runtime {
void PrintTo(const TextFont& font, std::ostream* out) {
    *out << font.size << (font.bold ? " bold" : " regular");
}
} // namespace plectaro::runtime

namespace plectaro {
namespace {

using runtime::TextFont;
using Fonts = std::vector<TextFont>;

Fonts sorted(Fonts fonts) {
    std::sort(fonts.begin(), fonts.end(), [](TextFont a, TextFont b) {
        return a.size != b.size ? a.size < b.size : a.bold < b.bold;
    });
    fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
    return fonts;
}

bool contains(const Fonts& fonts, TextFont font) {
    return std::find(fonts.begin(), fonts.end(), font) != fonts.end();
}

// Keeps the font of every measure, and answers roughly as a font would.
struct RecordedMetrics : runtime::TextMetrics {
    mutable Fonts fonts;
    runtime::Point measure(const std::string& text, double fontSize, bool bold) const override {
        fonts.push_back({fontSize, bold});
        return {static_cast<double>(text.size()) * fontSize * 0.5 + 4, fontSize * 1.2 + 4};
    }
};

// The fonts of every text the stage shows now: its looks' texts and its text fields.
void collectShown(const runtime::Node& node, Fonts& fonts) {
    if (!node.visible) {
        return;
    }
    if (const runtime::Look* look = node.currentLook()) {
        for (const runtime::Shape& shape : look->shapes) {
            if (shape.kind == runtime::Shape::Kind::Text) {
                fonts.push_back({shape.fontSize, shape.bold});
            }
        }
    }
    if (const auto* field = dynamic_cast<const runtime::TextField*>(&node)) {
        fonts.push_back({field->fontSize, field->bold});
    }
    for (const auto& child : node.children()) {
        collectShown(*child, fonts);
    }
}

// The desktop loads the opening fonts while its window opens; a font the start measures or
// the first screen draws and the list leaves out costs the first frame a font load, and
// one the list names and nothing uses costs the warm-up its time.
TEST(OpeningFonts, AreWhatTheStartMeasuresAndTheFirstScreenDraws) {
    struct Case {
        const char* build;
        bool hosted;
        int free;
    };
    for (Case c : {Case{"free stand-alone", false, 1}, Case{"paid stand-alone", false, 0},
                   Case{"hosted", true, 1}}) {
        SCOPED_TRACE(c.build);
        testing::HeadlessApp h;
        h.hosted = c.hosted;
        h.settings.INDEPENDANT = c.hosted ? 0 : 1;
        h.settings.FREE = c.free;
        RecordedMetrics metrics;
        h.stage().setTextMetrics(&metrics);
        h.start();
        Fonts shown;
        collectShown(h.stage(), shown);
        h.stage().setTextMetrics(nullptr);

        const runtime::OpeningFonts opening = PlectaroApp::openingFonts();
        Fonts listed = opening.measured;
        listed.insert(listed.end(), opening.drawn.begin(), opening.drawn.end());
        for (TextFont font : sorted(metrics.fonts)) {
            EXPECT_TRUE(contains(listed, font))
                << "measured at start, not listed: " << ::testing::PrintToString(font);
        }
        for (TextFont font : opening.measured) {
            EXPECT_TRUE(contains(metrics.fonts, font))
                << "listed as measured, never measured: " << ::testing::PrintToString(font);
        }
        // Every build's first screen draws a subset of the list; the free stand-alone one,
        // where the intro starts at its beginning, draws all of it.
        for (TextFont font : sorted(shown)) {
            EXPECT_TRUE(contains(opening.drawn, font))
                << "shown first, not listed: " << ::testing::PrintToString(font);
        }
        if (!c.hosted && c.free == 1) {
            EXPECT_EQ(sorted(shown), sorted(opening.drawn));
        }
    }
}

} // namespace
} // namespace plectaro
