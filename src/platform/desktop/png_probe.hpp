#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plectaro::desktop {

// A box of whole pixels in a picture.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Reads a screenshot back, for checks of what the window showed: the share (0 to 1) of the
// pixels inside `box` whose red, green and blue each lie within `tolerance` of `rgb`. Pixels
// of the box outside the picture count as not matching. Nothing when the file is no PNG.
std::optional<double> shareOfColour(const std::string& pngPath, PixelBox box, std::uint32_t rgb,
                                    int tolerance);

} // namespace plectaro::desktop
