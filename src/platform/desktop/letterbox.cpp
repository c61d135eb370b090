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
    const runtime::StageRect area = visibleArea();
    // Hit tests treat a node's right and bottom edges as outside, so the last point that
    // counts as on the screen lies just inside them.
    return {std::clamp((px - offsetX) / s, area.x, std::nextafter(area.right(), area.x)),
            std::clamp((py - offsetY) / s, area.y, std::nextafter(area.bottom(), area.y))};
}

runtime::StageRect Letterbox::visibleArea() const {
    const runtime::StageRect stage{0, 0, stageWidth, stageHeight};
    // A minimised window shows nothing; the stage stands in so touches stay defined.
    if (pixelWidth <= 0 || pixelHeight <= 0 || scale <= kSmallestScale) {
        return stage;
    }
    // Whole-pixel margins may leave the stage a fraction of a pixel past the window.
    const double x0 = std::min(stage.x, -offsetX / scale);
    const double y0 = std::min(stage.y, -offsetY / scale);
    const double x1 = std::max(stage.right(), (pixelWidth - offsetX) / scale);
    const double y1 = std::max(stage.bottom(), (pixelHeight - offsetY) / scale);
    return {x0, y0, x1 - x0, y1 - y0};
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
