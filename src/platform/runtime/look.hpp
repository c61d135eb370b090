#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plectaro::runtime {

struct Color {
    std::uint32_t rgb = 0x000000;
    double alpha = 1.0;
};

struct Point {
    double x = 0;
    double y = 0;
};

// A fill is a flat colour, or a linear gradient when `gradient` is set.
struct Fill {
    Color color{};
    bool gradient = false;
    Color to{};
    bool vertical = true;
    bool none = false;
};

// One vector shape in the node's own coordinates (stage units, origin at the node's x/y).
struct Shape {
    enum class Kind { Rect, RoundRect, Ellipse, Line, Polygon, Text };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, w = 0, h = 0;
    double radius = 0; // RoundRect corner radius
    Fill fill{};
    Color stroke{0, 0.0}; // alpha 0 = no outline
    double strokeWidth = 0;
    std::vector<Point> points; // Polygon corners, Line end points
    std::string text;          // Text: drawn centred in the box x/y/w/h
    double fontSize = 24;
    bool bold = false;
};

// How a node looks. The headless platform ignores looks; the desktop draws them.
// Looks are shared and immutable, so the desktop can cache one texture per look and scale.
struct Look {
    std::vector<Shape> shapes;
    double width = 0;
    double height = 0;
};

// The look drawn over a box of another size than it was made for: panels, lines and
// polygons stretch to fill the box; round things keep their shape and text its size, and
// both move with the stretch, so a bar widened by a layout reads as the same bar, only
// wider. A look without a size of its own, or already of that size, is returned as it is.
Look stretchedTo(const Look& look, double width, double height);
bool needsStretch(const Look& look, double width, double height);

} // namespace plectaro::runtime
