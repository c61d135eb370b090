#include "platform/desktop/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace plectaro::desktop {

namespace {
// A minimised window has no pixels; a tiny scale keeps every division defined.
constexpr double kSmallestScale = 1e-6;
} // namespace

runtime::Point Letterbox::toStage(double px, double py) const {
    const double s = std::max(scale, kSmallestScale);
    // Hit tests treat a node's right and bottom edges as outside, so the last point that
    // counts as on the stage lies just inside them.
    const double maxX = std::nextafter(stageWidth, 0.0);
    const double maxY = std::nextafter(stageHeight, 0.0);
    return {std::clamp((px - offsetX) / s, 0.0, maxX), std::clamp((py - offsetY) / s, 0.0, maxY)};
}

Letterbox fitStage(int pixelWidth, int pixelHeight, services::ScaleMode mode, double stageWidth,
                   double stageHeight) {
    Letterbox box;
    box.pixelWidth = std::max(0, pixelWidth);
    box.pixelHeight = std::max(0, pixelHeight);
    box.stageWidth = stageWidth;
    box.stageHeight = stageHeight;
    if (mode == services::ScaleMode::NoScale) {
        box.scale = 1;
    } else {
        box.scale = std::max(kSmallestScale,
                             std::min(box.pixelWidth / stageWidth, box.pixelHeight / stageHeight));
    }
    // Whole-pixel margins keep the stage's edges crisp.
    box.offsetX = std::floor((box.pixelWidth - stageWidth * box.scale) / 2);
    box.offsetY = std::floor((box.pixelHeight - stageHeight * box.scale) / 2);
    return box;
}

} // namespace plectaro::desktop
