// Compares two screenshots pixel by pixel: png_diff BEFORE.png AFTER.png
// Prints how many pixels differ and by how much at most (0..255 per channel); exits 0 when
// they are identical, 1 when they differ, 2 when they cannot be compared.
#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_diff BEFORE.png AFTER.png\n");
        return 2;
    }
    cairo_surface_t* a = cairo_image_surface_create_from_png(argv[1]);
    cairo_surface_t* b = cairo_image_surface_create_from_png(argv[2]);
    if (cairo_surface_status(a) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_status(b) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "png_diff: cannot read both images\n");
        return 2;
    }
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) {
        std::printf("sizes differ\n");
        return 1;
    }
    long differ = 0;
    int largest = 0;
    for (int y = 0; y < h; ++y) {
        const unsigned char* ra =
            cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rb =
            cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int x = 0; x < w; ++x) {
            if (std::memcmp(ra + 4 * x, rb + 4 * x, 4) != 0) {
                ++differ;
                for (int c = 0; c < 4; ++c) {
                    largest = std::max(largest, std::abs(ra[4 * x + c] - rb[4 * x + c]));
                }
            }
        }
    }
    std::printf("%ld of %ld pixels differ, by at most %d\n", differ, static_cast<long>(w) * h,
                largest);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return differ == 0 ? 0 : 1;
}
