#pragma once

#include <string>
#include <string_view>

namespace plectaro::artwork {

// A caption as a control family draws it: the words broken into lines and the size.
struct FittedCaption {
    std::string text;
    double fontSize = 0;
};

// The smallest share of a family's size a caption may shrink to; below it, it stops being
// readable next to its neighbours.
inline constexpr double kSmallestCaptionShare = 0.6;
// Lines of a caption stand this many font sizes apart.
inline constexpr double kCaptionLineSpacing = 1.2;

// Fits a caption into a box of `width` x `height` (room for its lines, margins already
// taken off) for a family drawn at `familySize`: at the family's size if it fits, on the
// lines it was written with or broken afresh onto two; only when two lines at that size do
// not fit, smaller, but never below kSmallestCaptionShare of the family's size; words that
// two lines cannot hold even then take a third. `widthFactor` widens the estimate for bold
// capitals.
FittedCaption fitCaption(std::string_view caption, double width, double height, double familySize,
                         double widthFactor = 1.0);

} // namespace plectaro::artwork
