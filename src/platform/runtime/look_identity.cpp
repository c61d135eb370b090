/*
 * Compares looks by content and hashes the same fields, so equal looks get equal hashes. The hash
 * helpers each take the running value and return the next, which makes the result depend on the
 * order of shapes and points. Different looks may still share a hash, so sameLook has to settle a
 * match. A field added to Shape belongs in sameShape, and may enter hashLook only if it is
 * compared there too.
 */
#include "platform/runtime/look_identity.hpp"

#include <cstring>
#include <functional>

namespace plectaro::runtime {

namespace {

bool sameColor(const Color& a, const Color& b) {
    return a.rgb == b.rgb && a.alpha == b.alpha;
}

bool sameShape(const Shape& a, const Shape& b) {
    // Fields are compared exactly, even those a kind has no use for: two Rects that differ only in
    // radius count as different.
    if (a.kind != b.kind || a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h ||
        a.radius != b.radius || a.strokeWidth != b.strokeWidth || a.fontSize != b.fontSize ||
        a.bold != b.bold || a.text != b.text || !sameColor(a.stroke, b.stroke) ||
        !sameColor(a.fill.color, b.fill.color) || a.fill.gradient != b.fill.gradient ||
        !sameColor(a.fill.to, b.fill.to) || a.fill.vertical != b.fill.vertical ||
        a.fill.none != b.fill.none || a.points.size() != b.points.size()) {
        return false;
    }
    // The point counts were found equal above, so the index fits both lists.
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) {
            return false;
        }
    }
    return true;
}

std::uint64_t hashColor(std::uint64_t h, const Color& c) {
    return hashDouble(hashMix(h, c.rgb), c.alpha);
}

} // namespace

bool sameLook(const Look& a, const Look& b) {
    if (a.width != b.width || a.height != b.height || a.shapes.size() != b.shapes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.shapes.size(); ++i) {
        if (!sameShape(a.shapes[i], b.shapes[i])) {
            return false;
        }
    }
    return true;
}

std::uint64_t hashMix(std::uint64_t seed, std::uint64_t value) {
    // splitmix64's finaliser over the running value: cheap and well spread.
    std::uint64_t z = seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t hashDouble(std::uint64_t seed, double value) {
    // +0 and -0 draw the same.
    const double same = value == 0 ? 0.0 : value;
    std::uint64_t bits = 0;
    // The bits are copied rather than the value converted, since conversion would turn both 0.25
    // and 0.75 into 0.
    std::memcpy(&bits, &same, sizeof bits);
    return hashMix(seed, bits);
}

std::uint64_t hashText(std::uint64_t seed, const std::string& text) {
    // The standard promises the same std::hash result only within one run of the program, so these
    // hashes must not be stored for a later one.
    return hashMix(seed, std::hash<std::string>{}(text));
}

std::uint64_t hashLook(const Look& look) {
    std::uint64_t h = hashDouble(hashDouble(0x5EED, look.width), look.height);
    for (const Shape& s : look.shapes) {
        h = hashMix(h, static_cast<std::uint64_t>(s.kind));
        for (double v : {s.x, s.y, s.w, s.h, s.radius, s.strokeWidth, s.fontSize}) {
            h = hashDouble(h, v);
        }
        h = hashColor(hashColor(hashColor(h, s.fill.color), s.fill.to), s.stroke);
        // Each flag has its own bit, so combinations stay distinct: gradient and bold alone give
        // 9.
        h = hashMix(h, (s.fill.gradient ? 1u : 0u) | (s.fill.vertical ? 2u : 0u) |
                           (s.fill.none ? 4u : 0u) | (s.bold ? 8u : 0u));
        for (const Point& p : s.points) {
            h = hashDouble(hashDouble(h, p.x), p.y);
        }
        if (!s.text.empty()) {
            h = hashText(h, s.text);
        }
    }
    return h;
}

} // namespace plectaro::runtime
