#pragma once

#include "platform/runtime/look.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/services/display.hpp"

namespace plectaro::desktop {

// Where the design stage sits in the window, in window pixels: uniformly scaled so all of
// it shows, centred, with margins on the sides the window's shape leaves over.
struct Letterbox {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    double stageWidth = runtime::Stage::Width;
    double stageHeight = runtime::Stage::Height;

    // A window pixel as a stage point. The margins are screen too, so a point there maps
    // to the stage plane beyond the stage's edge as it is; only points off the window
    // (a drag that strays outside it) are pulled onto the window's edge.
    runtime::Point toStage(double px, double py) const;
    // The window in stage units: the stage and the margins around it.
    runtime::StageRect visibleArea() const;
    runtime::Point toPixels(double sx, double sy) const {
        return {offsetX + sx * scale, offsetY + sy * scale};
    }
};

Letterbox fitStage(int pixelWidth, int pixelHeight,
                   services::ScaleMode mode = services::ScaleMode::ShowAll,
                   double stageWidth = runtime::Stage::Width,
                   double stageHeight = runtime::Stage::Height);

} // namespace plectaro::desktop
