#pragma once

namespace plectaro::services {

enum class ScaleMode { ShowAll, NoScale };
enum class RenderQuality { Low, Medium, High };

class Display {
public:
    virtual ~Display() = default;
    virtual void setFocusHighlight(bool shown) = 0;
    virtual void setQuality(RenderQuality quality) = 0;
    virtual void setScaleMode(ScaleMode mode) = 0;
    // Touches arrive as gestures, so that swipes are recognised.
    virtual void setGestureInput(bool gestures) = 0;
    virtual void setInteractiveFullScreen() = 0;
};

} // namespace plectaro::services
