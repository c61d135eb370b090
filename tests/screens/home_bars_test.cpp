/*
 * Starts the app once for each listed resolution and measures the two gold bars on the home
 * screen. The expected widths come from the row's percentages, or from a second app started at a
 * resolution outside the table where a row gives none. Both bars must also stand centred on a
 * stage 640 units wide, whatever the screen's own width.
 */
#include "support/headless_app.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// The widths of the two gold bars on the home screen, screen by screen, as the layout rows
// are written: a percentage of the screen width in pixels, or unchanged (nullopt).
namespace plectaro {
namespace {

struct BarRow {
    int resX, resY;
    std::optional<double> topPercent, footerPercent;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BarRow; without
// it a failing row would print as raw bytes.
void PrintTo(const BarRow& r, std::ostream* out) {
    *out << r.resX << "x" << r.resY;
}

// A bar may be wider than the stage: 210 % of 320 is 672, so its x comes out at (640 - 672) / 2 =
// -16. Each resolution may stand here once only, as it also names its test.
constexpr BarRow kBarRows[] = {
    {320, 480, 210, 210},    {480, 800, 125, 125}, {480, 854, {}, {}},   {640, 960, 102, 102},
    {640, 1136, 93, 92},     {720, 1280, 84, 84},  {750, 1334, 80, 80},  {768, 1024, 97, 97},
    {768, 1280, 77, 77},     {800, 1280, 79, 79},  {828, 1792, 72, 72},  {1080, 1920, 56, 56},
    {1080, 2160, 56, 56},    {1080, 2220, 56, 56}, {1125, 2436, 51, 51}, {1200, 1920, 54, 54},
    {1200, 777, 54, 54},     {1242, 2208, 49, 49}, {1242, 2688, {}, {}}, {1440, 2560, 42, 42},
    {1440, 2880, 42, 42},    {1440, 2960, 42, 42}, {1440, 3120, 42, 42}, {1536, 2048, 49, 49},
    {1536, 999, 49, 49},     {1600, 2560, 39, 39}, {1668, 2224, 45, 45}, {1800, 2560, 39, 39},
    {2048, 2732, 36.5, 36.5}};

struct Bars {
    double topWidth, footerWidth, topX, footerX;
};

// The sizes are copied out because the app ends with this function.
Bars barsAt(int resX, int resY) {
    testing::HeadlessApp h;
    h.fakes.device.given.resX = resX;
    h.fakes.device.given.resY = resY;
    h.startToHome();
    const runtime::Node& top = h.control("GOLDBARmenu");
    const runtime::Node& footer = h.control("GOLDBARfooter");
    return {top.width, footer.width, top.x, footer.x};
}

class HomeBars : public ::testing::TestWithParam<BarRow> {};

TEST_P(HomeBars, WidthIsTheRowsShareOfTheScreenAndTheBarsAreCentred) {
    const BarRow& row = GetParam();
    // A screen in no row keeps the bars as placed.
    const Bars placed = barsAt(999, 1777);
    const Bars bars = barsAt(row.resX, row.resY);
    const double top = row.topPercent ? row.resX * *row.topPercent / 100 : placed.topWidth;
    const double footer =
        row.footerPercent ? row.resX * *row.footerPercent / 100 : placed.footerWidth;
    EXPECT_NEAR(bars.topWidth, top, 1e-6);
    EXPECT_NEAR(bars.footerWidth, footer, 1e-6);
    EXPECT_NEAR(bars.topX, (640 - top) / 2, 1e-6);
    EXPECT_NEAR(bars.footerX, (640 - footer) / 2, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, HomeBars, ::testing::ValuesIn(kBarRows),
                         [](const ::testing::TestParamInfo<BarRow>& info) {
                             return std::to_string(info.param.resX) + "x" +
                                    std::to_string(info.param.resY);
                         });

} // namespace
} // namespace plectaro
