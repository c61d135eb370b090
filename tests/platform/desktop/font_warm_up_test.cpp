#include "platform/desktop/filled_shape.hpp"
#include "platform/desktop/font_warm_up.hpp"
#include "platform/desktop/renderer.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

namespace plectaro::desktop {
namespace {

using runtime::Shape;
using runtime::TextFont;

// Fontconfig writes every match and sort it is asked for on standard output when FC_DEBUG
// asks for it, which it reads once, when it starts. Each match is a font size (and weight)
// Pango had not loaded yet: a fontconfig sort of about a millisecond and a thread or two.
class FontMatches : public ::testing::Test {
protected:
    void SetUp() override { setenv("FC_DEBUG", "1", 1); }
    void TearDown() override { useFontMap(nullptr); }

    // How many matches and sorts fontconfig was asked for while `work` ran.
    template <class Work> static int matchesDuring(Work work) {
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        work();
        std::fflush(stdout);
        std::istringstream out(::testing::internal::GetCapturedStdout());
        int matches = 0;
        for (std::string line; std::getline(out, line);) {
            if (line.starts_with("Match Pattern") || line.starts_with("Sort Pattern")) {
                ++matches;
            }
        }
        return matches;
    }

    // The text an app's first screen draws, in one font, as its look would hold it.
    static Shape textIn(TextFont font, double y) {
        Shape s = testing::filled(Shape::Kind::Text, 0, y, 640, font.size * 1.5, 0xFFFFFF);
        s.text = "Plectaro learns";
        s.fontSize = font.size;
        s.bold = font.bold;
        return s;
    }

    // Pango sorts a new size's fallback fonts on threads of its own, which may still be at it
    // after the warm-up's worker has ended, on a busy machine: wait until they are quiet, so
    // that what is counted next is what the frame asks for.
    static void letPangosSortsFinish() {
        for (int i = 0; i < 60; ++i) {
            const int late =
                matchesDuring([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
            if (late == 0) {
                return;
            }
        }
    }

    // Fontconfig started before FC_DEBUG was set (the case shares its process with others
    // that used fonts): nothing would show, so nothing can be told.
    void skipUnlessMatchesShow(PangoFontMap* map) {
        const int fresh = matchesDuring([&] {
            PangoTextMetrics metrics;
            useFontMap(map);
            metrics.measure("Plectaro", 77.5, true);
        });
        if (fresh == 0) {
            GTEST_SKIP() << "fontconfig was set up before this case; run it in a process of "
                            "its own, as ctest does";
        }
    }
};

// The window's first frame draws the opening's fonts at the window's scale and measures
// them and the measured ones in stage units: all of it from what the warm-up loaded, so the
// frame starts no font loading of its own.
TEST_F(FontMatches, TheFirstFrameFindsEveryOpeningFontLoaded) {
    const runtime::OpeningFonts opening{.measured = {{30, true}, {28, true}},
                                        .drawn = {{120, true}, {84, true}, {30, false}}};
    struct Case {
        const char* how;
        bool scaleKnownAtStart;
    };
    for (Case c : {Case{"window size given", true}, Case{"window size found later", false}}) {
        SCOPED_TRACE(c.how);
        Renderer renderer;
        // 1080 x 1920 pixels show the 640-wide stage at 1.6875 pixels a unit.
        renderer.resize(1080, 1920);
        const double scale = renderer.letterbox().scale;
        FontWarmUp warm("en", opening, c.scaleKnownAtStart ? std::optional(scale) : std::nullopt);
        if (!c.scaleKnownAtStart) {
            warm.atScale(scale);
        }
        PangoFontMap* map = warm.take();
        ASSERT_NE(map, nullptr);

        runtime::Stage stage;
        auto& title = stage.add<runtime::Node>("title");
        title.width = 640;
        title.height = 600;
        auto look = std::make_shared<runtime::Look>();
        for (std::size_t i = 0; i < opening.drawn.size(); ++i) {
            look->shapes.push_back(textIn(opening.drawn[i], 200.0 * static_cast<double>(i)));
        }
        title.look = look;
        letPangosSortsFinish();
        const int matches = matchesDuring([&] {
            useFontMap(map);
            for (TextFont font : opening.measured) {
                renderer.textMetrics().measure("", font.size, font.bold);
            }
            EXPECT_TRUE(renderer.render(stage));
        });
        EXPECT_GT(renderer.stats().textsRasterised + renderer.stats().looksRasterised, 0u);
        skipUnlessMatchesShow(map);
        EXPECT_EQ(matches, 0);
        g_object_unref(map);
    }
}

// Without a scale the worker does not wait for one past take(), and what it did load is
// there: the stage-unit sizes.
TEST_F(FontMatches, TakingWithoutAScaleEndsTheWarmUpWithTheStageSizesLoaded) {
    FontWarmUp warm("en", {.measured = {{31, true}}, .drawn = {}}, std::nullopt);
    PangoFontMap* map = warm.take();
    ASSERT_NE(map, nullptr);
    // A scale after the map was handed over changes nothing, and waits for nothing.
    warm.atScale(2);
    const int matches = matchesDuring([&] {
        PangoTextMetrics metrics;
        useFontMap(map);
        metrics.measure("", 31, true);
    });
    skipUnlessMatchesShow(map);
    EXPECT_EQ(matches, 0);
    g_object_unref(map);
}

} // namespace
} // namespace plectaro::desktop
