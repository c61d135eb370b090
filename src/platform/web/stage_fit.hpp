#pragma once

#include "platform/runtime/look.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/services/display.hpp"

namespace plectaro::web {

// Where the design stage sits on the canvas, in canvas pixels: uniformly scaled so all of it
// shows, centred. The whole canvas is the phone's visible area: artwork placed in the margins
// is drawn there and a finger there reaches it, so points are never pulled onto the stage.
struct StageFit {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;

    runtime::Point toStage(double px, double py) const {
        return {(px - offsetX) / scale, (py - offsetY) / scale};
    }
    runtime::Point toPixels(double sx, double sy) const {
        return {offsetX + sx * scale, offsetY + sy * scale};
    }
};

StageFit fitStage(int pixelWidth, int pixelHeight,
                  services::ScaleMode mode = services::ScaleMode::ShowAll);

} // namespace plectaro::web
