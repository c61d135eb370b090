#pragma once

#include <string>
#include <vector>

namespace plectaro::services {

enum class ScaleMode { ShowAll, NoScale };
enum class RenderQuality { Low, Medium, High };

// A screen one tap away: its sequence position, and the persistent controls (by name) that
// entering it shows.
struct ScreenAhead {
    int position = 0;
    std::vector<std::string> shows;
    // Persistent clips that entering it shows at a picture drawn at random there and then:
    // which one cannot be known ahead, so every picture of them is wanted.
    std::vector<std::string> showsAnyPictureOf;
    friend bool operator==(const ScreenAhead&, const ScreenAhead&) = default;
};

class Display {
public:
    virtual ~Display() = default;
    virtual void setFocusHighlight(bool shown) = 0;
    virtual void setQuality(RenderQuality quality) = 0;
    virtual void setScaleMode(ScaleMode mode) = 0;
    // Touches arrive as gestures, so that swipes are recognised.
    virtual void setGestureInput(bool gestures) = 0;
    virtual void setInteractiveFullScreen() = 0;
    // The screens one tap away from the one just entered, likeliest first. A platform that
    // rasterises may get their pictures ready while the app idles; one that does not can
    // ignore it.
    virtual void screensAhead(const std::vector<ScreenAhead>& screens) { (void)screens; }
};

} // namespace plectaro::services
