/*
 * Paints a look's shapes through Cairo and works out the box their paint can cover. drawLook
 * passes each shape to drawShape, which builds a path for its kind, fills it and then strokes it;
 * text leaves that route early and is laid out by Pango. lookBounds walks the same shapes without
 * painting, so the two must agree: both ask hasStroke about outlines and centre text by the same
 * sum. Change one side alone and the bounds no longer match what is drawn.
 */
#include "platform/desktop/look_drawing.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numbers>

namespace plectaro::desktop {

using runtime::Shape;

namespace {

// The colour is packed as 0xRRGGBB: 0xFF8000 gives 1.0, about 0.502 and 0. Bits above the lowest
// 24 are masked off, as opacity comes from alpha alone.
void setColor(cairo_t* cr, const runtime::Color& c) {
    cairo_set_source_rgba(cr, ((c.rgb >> 16) & 0xFF) / 255.0, ((c.rgb >> 8) & 0xFF) / 255.0,
                          (c.rgb & 0xFF) / 255.0, c.alpha);
}

void addColorStop(cairo_pattern_t* pattern, double offset, const runtime::Color& c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((c.rgb >> 16) & 0xFF) / 255.0,
                                      ((c.rgb >> 8) & 0xFF) / 255.0, (c.rgb & 0xFF) / 255.0,
                                      c.alpha);
}

// The box a shape's geometry spans: its x/y/w/h, or the box around its points.
TextBox geometryBox(const Shape& s) {
    // Without points a line or polygon falls back to its x/y/w/h, which also keeps front() below
    // off an empty list.
    if ((s.kind != Shape::Kind::Line && s.kind != Shape::Kind::Polygon) || s.points.empty()) {
        return {s.x, s.y, s.w, s.h};
    }
    double x0 = s.points.front().x, x1 = x0, y0 = s.points.front().y, y1 = y0;
    for (const runtime::Point& p : s.points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void setFill(cairo_t* cr, const Shape& s) {
    if (!s.fill.gradient) {
        setColor(cr, s.fill.color);
        return;
    }
    TextBox box = geometryBox(s);
    // The gradient spans the shape's own box. For a box at (10, 20) sized 100 by 40, a vertical
    // one runs from (10, 20) to (10, 60), a horizontal one to (110, 20).
    cairo_pattern_t* pattern =
        s.fill.vertical ? cairo_pattern_create_linear(box.x, box.y, box.x, box.y + box.height)
                        : cairo_pattern_create_linear(box.x, box.y, box.x + box.width, box.y);
    addColorStop(pattern, 0, s.fill.color);
    addColorStop(pattern, 1, s.fill.to);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern by now, so this only gives up ours.
    cairo_pattern_destroy(pattern);
}

void roundRectPath(cairo_t* cr, const Shape& s) {
    // At most half the shorter side, so opposite corners never overlap: a radius of 30 on a 100 by
    // 40 box becomes 20.
    const double r = std::clamp(s.radius, 0.0, std::min(s.w, s.h) / 2);
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // Clockwise from the top right corner; cairo_arc itself draws the straight edge from the end
    // of the previous arc.
    cairo_arc(cr, s.x + s.w - r, s.y + r, r, -pi / 2, 0);
    cairo_arc(cr, s.x + s.w - r, s.y + s.h - r, r, 0, pi / 2);
    cairo_arc(cr, s.x + r, s.y + s.h - r, r, pi / 2, pi);
    cairo_arc(cr, s.x + r, s.y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, const Shape& s) {
    // Scaling by zero would put the context into an error state that sticks and stops all later
    // drawing.
    if (s.w <= 0 || s.h <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, s.x + s.w / 2, s.y + s.h / 2);
    cairo_scale(cr, s.w / 2, s.h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // Restoring keeps the path but drops the scale, so a later stroke has an even width instead of
    // being stretched with the ellipse.
    cairo_restore(cr);
}

void pointsPath(cairo_t* cr, const Shape& s, bool closed) {
    if (s.points.empty()) {
        return;
    }
    cairo_move_to(cr, s.points.front().x, s.points.front().y);
    for (std::size_t i = 1; i < s.points.size(); ++i) {
        cairo_line_to(cr, s.points[i].x, s.points[i].y);
    }
    if (closed) {
        cairo_close_path(cr);
    }
}

bool hasStroke(const Shape& s) {
    return s.stroke.alpha > 0 && s.strokeWidth > 0;
}

void drawText(cairo_t* cr, const Shape& s) {
    PangoLayout* layout = createTextLayout(cr, s.text, s.fontSize, s.bold);
    alignLines(layout, runtime::TextField::Align::Center);
    TextBox box = logicalBox(layout);
    // Centred in the box both ways; the logical box already holds the line's ascent.
    cairo_move_to(cr, s.x + (s.w - box.width) / 2 - box.x, s.y + (s.h - box.height) / 2 - box.y);
    setColor(cr, s.fill.color);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void drawShape(cairo_t* cr, const Shape& s) {
    cairo_new_path(cr);
    bool closed = true;
    switch (s.kind) {
    case Shape::Kind::Rect:
        cairo_rectangle(cr, s.x, s.y, s.w, s.h);
        break;
    case Shape::Kind::RoundRect:
        roundRectPath(cr, s);
        break;
    case Shape::Kind::Ellipse:
        ellipsePath(cr, s);
        break;
    case Shape::Kind::Polygon:
        pointsPath(cr, s, true);
        break;
    case Shape::Kind::Line:
        pointsPath(cr, s, false);
        closed = false;
        break;
    case Shape::Kind::Text:
        // Text takes only the fill's first colour; gradient and stroke settings have no effect on
        // it.
        if (!s.fill.none && !s.text.empty()) {
            drawText(cr, s);
        }
        return;
    }
    // A line has no inside to fill, only its stroke.
    if (closed && !s.fill.none) {
        setFill(cr, s);
        // A plain fill consumes the path, so it is preserved when the stroke still needs it.
        if (hasStroke(s)) {
            cairo_fill_preserve(cr);
        } else {
            cairo_fill(cr);
        }
    }
    if (hasStroke(s)) {
        setColor(cr, s.stroke);
        cairo_set_line_width(cr, s.strokeWidth);
        cairo_set_line_cap(cr, closed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // A shape with neither fill nor stroke leaves its path behind; this clears it.
    cairo_new_path(cr);
}

} // namespace

void drawLook(cairo_t* cr, const runtime::Look& look) {
    for (const Shape& s : look.shapes) {
        drawShape(cr, s);
    }
}

TextBox lookBounds(const runtime::Look& look, const PangoTextMetrics& metrics) {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](double ax, double ay, double bx, double by) {
        // The first box is taken as it is. Merging it with the zeros would stretch a lone shape
        // spanning 50 to 80 into 0 to 80.
        if (!any) {
            x0 = ax, y0 = ay, x1 = bx, y1 = by;
            any = true;
            return;
        }
        x0 = std::min(x0, ax);
        y0 = std::min(y0, ay);
        x1 = std::max(x1, bx);
        y1 = std::max(y1, by);
    };
    for (const Shape& s : look.shapes) {
        if (s.kind == Shape::Kind::Text) {
            if (s.text.empty() || s.fill.none) {
                continue;
            }
            // Only the letters paint: the box just centres them. A caption alone in its
            // look then takes an image of its letters, not of the whole button.
            const auto [text, paint] = metrics.paintBox(s.text, s.fontSize, s.bold);
            // The margin turns negative for wide text: with x 10, w 100, text width 120 and
            // paint.x 2, left is 10 - 10 + 2 = 2.
            const double left = s.x + (s.w - text.width) / 2 + paint.x;
            const double top = s.y + (s.h - text.height) / 2 + paint.y;
            add(left, top, left + paint.width, top + paint.height);
            continue;
        }
        const TextBox box = geometryBox(s);
        // Round joins and caps never reach further than half the line width.
        const double reach = hasStroke(s) ? s.strokeWidth / 2 : 0;
        add(box.x - reach, box.y - reach, box.x + box.width + reach, box.y + box.height + reach);
    }
    // A look that added no box yields one of all zeros.
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace plectaro::desktop
