#include "platform/desktop/renderer.hpp"
#include "platform/desktop/text_layout.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/runtime/text_field.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace plectaro::desktop {
namespace {

struct Sample {
    const char* language;
    const char* text;
};

void PrintTo(const Sample& s, std::ostream* os) {
    *os << s.language;
}

// The interface languages in their own scripts.
const Sample kSamples[] = {
    {"en", "Touch a fret to hear its note"},
    {"es", "Toca un traste para oír su nota"},
    {"fr", "Touchez une case, écoutez"},
    {"de", "Berühre einen Bund, höre den Ton"},
    {"ja", "フレットに触れて音を聴こう"},
    {"ru", "Коснитесь лада, чтобы услышать ноту"},
    {"pt", "Toque numa casa para ouvir a nota"},
    {"hi", "स्वर सुनने के लिए फ्रेट छुएँ"},
    {"zh", "触摸品格，聆听音符"},
    {"it", "Tocca un tasto per sentire la nota"},
    {"nl", "Raak een fret aan, hoor de toon"},
    {"pl", "Dotknij progu, usłysz dźwięk"},
};

class EveryScript : public ::testing::TestWithParam<Sample> {};

TEST_P(EveryScript, HasAFontForEveryCharacter) {
    PangoTextMetrics metrics;
    EXPECT_EQ(metrics.unknownGlyphs(GetParam().text), 0) << GetParam().language;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScript, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.language); });

int codePoints(const std::string& utf8) {
    return static_cast<int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(Shaping, DevanagariJoinsLettersIntoFewerGlyphs) {
    PangoTextMetrics metrics;
    // "हिन्दी": the vowel sign i goes before its consonant and न् + द join; unshaped, every
    // code point would be a glyph of its own.
    const std::string hindi = "हिन्दी";
    EXPECT_LT(metrics.glyphCount(hindi), codePoints(hindi));
    // Latin letters stay one glyph each, so the count above means shaping, not a broken
    // counter.
    EXPECT_EQ(metrics.glyphCount("Polski"), 6);
}

TEST(Metrics, ScaleInProportionToTheFontSize) {
    PangoTextMetrics metrics;
    for (const Sample& s : kSamples) {
        const TextBox small = metrics.textBox(s.text, 20, false);
        const TextBox large = metrics.textBox(s.text, 60, false);
        EXPECT_NEAR(large.width / small.width, 3.0, 0.01) << s.language;
        EXPECT_NEAR(large.height / small.height, 3.0, 0.01) << s.language;
    }
}

TEST(Metrics, AddTheGutterOnEverySide) {
    PangoTextMetrics metrics;
    const TextBox text = metrics.textBox("Gutter", 30, false);
    const runtime::Point box = metrics.measure("Gutter", 30, false);
    EXPECT_DOUBLE_EQ(box.x, text.width + 2 * kTextGutter);
    EXPECT_DOUBLE_EQ(box.y, text.height + 2 * kTextGutter);
}

TEST(Metrics, CountLinesAndWeight) {
    PangoTextMetrics metrics;
    const TextBox one = metrics.textBox("Mi", 24, false);
    const TextBox two = metrics.textBox("Mi\nLa", 24, false);
    EXPECT_NEAR(two.height, 2 * one.height, 1.0);
    EXPECT_GT(metrics.textBox("Notes on the neck", 24, true).width,
              metrics.textBox("Notes on the neck", 24, false).width);
    EXPECT_DOUBLE_EQ(metrics.textBox("", 24, false).width, 0);
}

// The pixels of a frame that are not the stage's own colour.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool any() const { return x1 >= 0; }
};

Ink inkOf(const Renderer& r, std::uint32_t background, int fromRow = 0, int toRow = 1 << 30) {
    Ink ink;
    for (int y = std::max(0, fromRow); y < std::min(r.height(), toRow); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            if ((r.pixel(x, y) & 0xFFFFFF) != background) {
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
            }
        }
    }
    return ink;
}

class AutoSizedField : public ::testing::TestWithParam<Sample> {};

// What auto-size measured is what the renderer draws: the ink fills the field's width
// (less its gutters) and stays inside its box, at a scale that is not a whole number.
TEST_P(AutoSizedField, FitsWhatIsDrawn) {
    Renderer renderer;
    renderer.resize(1080, 1920); // scale 1.6875
    runtime::Stage stage;
    stage.setTextMetrics(&renderer.textMetrics());
    auto& field = stage.add<runtime::TextField>("caption");
    field.x = 20;
    field.y = 500;
    field.fontSize = 22;
    field.color = 0xFFFFFF;
    field.setAutoSize(runtime::TextField::AutoSize::Left);
    field.setText(GetParam().text);
    ASSERT_TRUE(renderer.render(stage));

    // Rows well beyond the field's, so that ink outside it would be seen.
    const Ink ink = inkOf(renderer, 0x000000, 700, 1100);
    ASSERT_TRUE(ink.any());
    const double s = renderer.letterbox().scale;
    const double left = field.x * s, right = (field.x + field.width) * s;
    const double top = field.y * s, bottom = (field.y + field.height) * s;
    EXPECT_GE(ink.x0, left - 1);
    EXPECT_LE(ink.x1, right + 1);
    EXPECT_GE(ink.y0, top - 1);
    EXPECT_LE(ink.y1, bottom + 1);
    // Glyphs have side bearings, so ink stops a little short of the text's advance width.
    const double textWidth = (field.width - 2 * kTextGutter) * s;
    EXPECT_GT(ink.x1 - ink.x0 + 1, textWidth - 0.4 * field.fontSize * s) << GetParam().language;
}

INSTANTIATE_TEST_SUITE_P(Languages, AutoSizedField, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.language); });

// The reward offer's first lines, as the app writes them in each of its languages.
const Sample kOfferLines[] = {
    {"en", "Watch a short video to receive .. "},
    {"es", "Vea un video corto para recibir .. "},
    {"fr", "Regarder une courte vidéo pour recevoir.. "},
    {"de", "Sehen sie sich ein kurzes video zu erhalten.. "},
    {"ja", "受信する短いビデオを見る 。。"},
    {"ru", "Смотреть короткое видео, чтобы получить .. "},
    {"pt", "Assista a um pequeno vídeo para receber .. "},
    {"zh", "观看短视频接收 。。?"},
};

class ShrunkField : public ::testing::TestWithParam<Sample> {};

// A text that must stand as written is drawn inside its box, however long its language
// makes it, and one that fits keeps the size it was given.
TEST_P(ShrunkField, DrawsEveryLineInsideTheBox) {
    Renderer renderer;
    renderer.resize(640, 1136); // scale 1
    runtime::Stage stage;
    stage.setTextMetrics(&renderer.textMetrics());
    auto& field = stage.add<runtime::TextField>("offer");
    field.x = 80;
    field.y = 400;
    field.width = 480;
    field.height = 170;
    field.fontSize = 30;
    field.bold = true;
    field.color = 0xFFFFFF;
    field.align = runtime::TextField::Align::Center;
    field.setAutoSize(runtime::TextField::AutoSize::Shrink);
    const std::string text = std::string(GetParam().text) + "\n10 minutes with no ads.\n";
    field.setText(text);
    EXPECT_EQ(field.width, 480);
    EXPECT_LE(field.fontSize, 30);
    EXPECT_GE(field.fontSize, 15);
    ASSERT_TRUE(renderer.render(stage));
    const Ink ink = inkOf(renderer, 0x000000);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.x0, field.x - 1);
    EXPECT_LE(ink.x1, field.x + field.width + 1);
    // Wider than the box at the size given: the text shrank only as far as it had to.
    if (renderer.textMetrics().measure(text, 30, true).x <= field.width) {
        EXPECT_EQ(field.fontSize, 30);
    } else {
        EXPECT_GT(renderer.textMetrics().measure(text, field.fontSize / 0.9, true).x, field.width);
    }
}

INSTANTIATE_TEST_SUITE_P(OfferLanguages, ShrunkField, ::testing::ValuesIn(kOfferLines),
                         [](const auto& info) { return std::string(info.param.language); });

struct AlignCase {
    runtime::TextField::Align align;
    const char* name;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PlacesTheTextWithinTheFieldsWidth) {
    Renderer renderer;
    renderer.resize(640, 1136); // scale 1
    runtime::Stage stage;
    auto& field = stage.add<runtime::TextField>("f");
    field.x = 100;
    field.y = 100;
    field.width = 400;
    field.height = 50;
    field.fontSize = 30;
    field.color = 0xFFFFFF;
    field.align = GetParam().align;
    field.setText("Concert A");
    renderer.render(stage);
    const Ink ink = inkOf(renderer, 0x000000);
    ASSERT_TRUE(ink.any());
    const double centre = (ink.x0 + ink.x1) / 2.0;
    switch (GetParam().align) {
    case runtime::TextField::Align::Left:
        EXPECT_NEAR(ink.x0, 100 + kTextGutter, 4);
        break;
    case runtime::TextField::Align::Center:
        EXPECT_NEAR(centre, 300, 3);
        break;
    case runtime::TextField::Align::Right:
        EXPECT_NEAR(ink.x1, 500 - kTextGutter, 4);
        break;
    }
    EXPECT_GE(ink.y0, 100);
}

INSTANTIATE_TEST_SUITE_P(Table, Alignment,
                         ::testing::Values(AlignCase{runtime::TextField::Align::Left, "left"},
                                           AlignCase{runtime::TextField::Align::Center, "centre"},
                                           AlignCase{runtime::TextField::Align::Right, "right"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultiLineText, CentresEachLineOnItsOwn) {
    Renderer renderer;
    renderer.resize(640, 1136);
    runtime::Stage stage;
    auto& field = stage.add<runtime::TextField>("f");
    field.width = 640;
    field.height = 200;
    field.fontSize = 40;
    field.color = 0xFFFFFF;
    field.align = runtime::TextField::Align::Center;
    field.setText("A very long first line\nB");
    renderer.render(stage);
    // The short second line's ink sits in the middle, not at the left like the first.
    int x0 = 1 << 30, x1 = -1;
    for (int y = 60; y < 110; ++y) {
        for (int x = 0; x < 640; ++x) {
            if ((renderer.pixel(x, y) & 0xFFFFFF) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        }
    }
    ASSERT_GE(x1, 0);
    EXPECT_NEAR((x0 + x1) / 2.0, 320, 6);
}

TEST(TextCache, AFieldsTextIsRasterisedOncePerContent) {
    Renderer renderer;
    renderer.resize(640, 1136);
    runtime::Stage stage;
    auto& field = stage.add<runtime::TextField>("note");
    field.width = 300;
    field.height = 60;
    field.color = 0xFFFFFF;
    for (const char* text : {"C4", "A4", "C4", "A4", "C4"}) {
        field.setText(text);
        renderer.render(stage);
    }
    EXPECT_EQ(renderer.stats().textsRasterised, 2u);
    // The same text in another colour is painted through the same letters, and the frame
    // that shows it is drawn anew, in the new colour only.
    field.color = 0xFF0000;
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(renderer.stats().textsRasterised, 2u);
    int red = 0, white = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 300; ++x) {
            const std::uint32_t rgb = renderer.pixel(x, y) & 0xFFFFFF;
            red += rgb == 0xFF0000;
            white += rgb == 0xFFFFFF;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(white, 0);
}

} // namespace
} // namespace plectaro::desktop
