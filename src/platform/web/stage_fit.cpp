#include "platform/web/stage_fit.hpp"

#include <algorithm>
#include <cmath>

namespace plectaro::web {

namespace {
// A canvas with no pixels yet (a hidden tab) still needs every division defined.
constexpr double kSmallestScale = 1e-6;
} // namespace

StageFit fitStage(int pixelWidth, int pixelHeight, services::ScaleMode mode) {
    StageFit fit;
    fit.pixelWidth = std::max(0, pixelWidth);
    fit.pixelHeight = std::max(0, pixelHeight);
    const double w = runtime::Stage::Width;
    const double h = runtime::Stage::Height;
    fit.scale = mode == services::ScaleMode::NoScale
                    ? 1.0
                    : std::max(kSmallestScale, std::min(fit.pixelWidth / w, fit.pixelHeight / h));
    // Whole-pixel margins keep the stage's edges crisp, as on the desktop.
    fit.offsetX = std::floor((fit.pixelWidth - w * fit.scale) / 2);
    fit.offsetY = std::floor((fit.pixelHeight - h * fit.scale) / 2);
    return fit;
}

} // namespace plectaro::web
