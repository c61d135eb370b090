#pragma once

#include "artwork/neck_geometry.hpp"

// How a fretboard screen shares the 640 x 1136 stage. The panes lie in the overlay, above
// the screen's own controls, so no control may sit where a pane can reach: the neck pane
// keeps to the left and above the band, the open-string pane to the column's foot.
namespace plectaro::artwork::fretboard_screen {

inline constexpr double kNeckPaneX = 16;
inline constexpr double kNeckPaneWidth = neck::kContentWidth;

inline constexpr double kColumnX = kNeckPaneX + kNeckPaneWidth + 12;
inline constexpr double kColumnWidth = 224;

inline constexpr double kStringsPaneX = kColumnX;
inline constexpr double kStringsPaneWidth = strip::kContentWidth;
inline constexpr double kStringsPaneHeight = strip::kContentHeight;

// The column's readouts and controls end here; the open-string pane starts below.
inline constexpr double kColumnFloor = 690;
// Neither pane reaches below this line; the button band starts under it.
inline constexpr double kPaneFloor = 910;
inline constexpr double kBandTop = 916;

static_assert(kColumnX + kColumnWidth <= 640);
static_assert(kStringsPaneWidth == kColumnWidth);

} // namespace plectaro::artwork::fretboard_screen
