/*
 * Loads a PNG through Cairo, counts the pixels of a box whose three colour channels each lie near
 * a wanted colour, and divides by the box's full area. Alpha takes no part in the comparison, and
 * an empty box or another pixel format gives no value, just as a failed load does.
 */
#include "platform/desktop/png_probe.hpp"

#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace plectaro::desktop {

std::optional<double> shareOfColour(const std::string& pngPath, PixelBox box, std::uint32_t rgb,
                                    int tolerance) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(pngPath.c_str()), &cairo_surface_destroy);
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || box.w <= 0 || box.h <= 0) {
        return std::nullopt;
    }
    cairo_surface_flush(surface.get());
    const cairo_format_t format = cairo_image_surface_get_format(surface.get());
    // Both formats use four bytes a pixel with the colour in the low 24 bits, which the reading
    // below relies on.
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        return std::nullopt;
    }
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int want[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF)};
    long matching = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) {
                continue;
            }
            // Cairo keeps a pixel as one native-endian 32-bit word, 0xAARRGGBB.
            std::uint32_t pixel;
            std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            const int got[3] = {static_cast<int>((pixel >> 16) & 0xFF),
                                static_cast<int>((pixel >> 8) & 0xFF),
                                static_cast<int>(pixel & 0xFF)};
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                near = near && std::abs(got[c] - want[c]) <= tolerance;
            }
            matching += near ? 1 : 0;
        }
    }
    // Skipped pixels still count in the area: a 10 by 10 box half off the picture reaches 0.5 at
    // most.
    return static_cast<double>(matching) / (static_cast<double>(box.w) * box.h);
}

} // namespace plectaro::desktop
