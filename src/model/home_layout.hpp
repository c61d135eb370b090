#pragma once

#include <optional>

namespace plectaro {

// How the home screen is re-placed for one screen resolution (physical pixels). Widths of
// the bars are percentages of resX; every other value is in stage units. An empty value
// leaves that property as the artwork placed it.
struct HomeLayoutRow {
    int resX = 0;
    int resY = 0; // kAnyHeight: every height
    std::optional<double> topBarPercent;
    std::optional<double> footerPercent;
    std::optional<double> topBarY;
    std::optional<double> topBarHeight;
    std::optional<double> footerY;
    std::optional<double> buttonsY; // the menu and back buttons
    std::optional<double> menuButtonX;
    std::optional<double> backButtonX;
    std::optional<double> aboutHelpY; // the about and help buttons and their Hindi pictures
    std::optional<double> exitY;
};

inline constexpr int kAnyHeight = 0;

// The first row that matches, or nullptr: such a screen keeps the layout as placed.
const HomeLayoutRow* homeLayoutFor(int resX, int resY);

} // namespace plectaro
