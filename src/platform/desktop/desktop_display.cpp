#include "platform/desktop/desktop_display.hpp"

#include "platform/desktop/renderer.hpp"

namespace plectaro::desktop {

void DesktopDisplay::setQuality(services::RenderQuality quality) {
    renderer_.setQuality(quality);
}

void DesktopDisplay::setScaleMode(services::ScaleMode mode) {
    renderer_.setScaleMode(mode);
}

void DesktopDisplay::setInteractiveFullScreen() {
    ++fullScreenRequests_;
    if (allowFullScreen_ && goFullScreen_) {
        goFullScreen_();
    }
}

} // namespace plectaro::desktop
