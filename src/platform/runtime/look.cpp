/*
 * Scales a copy of a look by separate factors for x and y, each the asked size divided by the
 * look's own.
 */
#include "platform/runtime/look.hpp"

#include <cmath>

namespace plectaro::runtime {

namespace {
// Less than this is rounding, not a layout that asked for another size.
constexpr double kSameSize = 1e-6;

bool differs(double made, double asked) {
    // A size of zero or less on either side counts as no difference, which also keeps zero out of
    // the divisors.
    return made > 0 && asked > 0 && std::abs(made - asked) > kSameSize;
}
} // namespace

bool needsStretch(const Look& look, double width, double height) {
    return differs(look.width, width) || differs(look.height, height);
}

Look stretchedTo(const Look& look, double width, double height) {
    if (!needsStretch(look, width, height)) {
        return look;
    }
    const double fx = differs(look.width, width) ? width / look.width : 1.0;
    const double fy = differs(look.height, height) ? height / look.height : 1.0;
    Look out = look;
    out.width = look.width > 0 ? look.width * fx : look.width;
    out.height = look.height > 0 ? look.height * fy : look.height;
    for (Shape& s : out.shapes) {
        for (Point& p : s.points) {
            p.x *= fx;
            p.y *= fy;
        }
        if (s.kind == Shape::Kind::Ellipse) {
            // Only the centre is scaled: with fx 2, an ellipse at x 10 and w 20 moves to x 30, its
            // centre from 20 to 40.
            s.x = (s.x + s.w / 2) * fx - s.w / 2;
            s.y = (s.y + s.h / 2) * fy - s.h / 2;
            continue;
        }
        s.x *= fx;
        s.y *= fy;
        s.w *= fx;
        s.h *= fy;
    }
    return out;
}

} // namespace plectaro::runtime
