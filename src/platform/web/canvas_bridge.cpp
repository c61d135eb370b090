/*
 * Carries the renderer's drawing calls into the page's 2D canvas: the JavaScript bodies paint, and
 * the C++ functions below them turn colours, enums and pointers into plain numbers. Shapes and
 * text go to one current target, opened by beginImage or beginDirect and closed by endDrawing, so
 * two drawings cannot be under way at once. A frame runs from beginFrame through composited images
 * and direct drawings to endFrame, and the canvas saves and restores must pair up along that path.
 * The shared page state is created by fitToPage or measureText, one of which has to run before the
 * rest.
 */
#include "platform/web/canvas_bridge.hpp"

#include <emscripten.h>

// The page side of the drawing. Every function works on Module.plectaroCanvas, which the
// first call sets up: the page's canvas, the offscreen images by number, and the drawing
// under way (an image's context, or the frame's for a look drawn straight in).
// clang-format off
EM_JS(void, plectaro_canvas_setup, (), {
  if (Module.plectaroCanvas) return;
  const canvas = document.getElementById("stage");
  const families = "Noto Sans, Noto Sans CJK JP, Noto Sans Devanagari, system-ui, sans-serif";
  const pc = {
    canvas: canvas,
    ctx: canvas.getContext("2d", {alpha: false}),
    images: new Map(),
    target: null,
    measurer: document.createElement("canvas").getContext("2d"),
    font: function(size, bold) {
      // The floor of 0.01 keeps a negative size out of the font string; a canvas ignores an
      // invalid font and would go on using the previous one.
      return (bold ? "bold " : "") + Math.max(size, 0.01) + "px " + families;
    },
    css: function(rgb, alpha) {
      // The masks pick out red, green and blue and drop the top byte, so 0xFF8000 with alpha 1
      // becomes rgba(255,128,0,1).
      rgb = rgb >>> 0;
      return "rgba(" + ((rgb >> 16) & 255) + "," + ((rgb >> 8) & 255) + "," + (rgb & 255) + "," +
             alpha + ")";
    },
    // Lines of a text with their widths, and the height of one line, in the font"s units.
    layout: function(ctx, text, size, bold) {
      ctx.font = pc.font(size, bold);
      // An empty text still splits into one empty line, so the block is at least one line high.
      const lines = text.split("\n");
      let ascent = 0, descent = 0, widest = 0;
      const widths = lines.map(function(line) {
        // An empty line is measured as a space to get a real ascent and descent, but counts as
        // zero wide.
        const m = ctx.measureText(line.length ? line : " ");
        // Browsers that do not report font box metrics get fixed proportions of the size. At size
        // 20 that is 21.38 up and 5.86 down, a line height of 27.24, so two lines are 54.48 high.
        ascent = Math.max(ascent, m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : 1.069 * size);
        descent = Math.max(descent, m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : 0.293 * size);
        const w = line.length ? m.width : 0;
        widest = Math.max(widest, w);
        return w;
      });
      return {lines: lines, widths: widths, widest: widest, ascent: ascent,
              lineHeight: ascent + descent, height: lines.length * (ascent + descent)};
    },
    // Draws the lines with the block"s top-left at (x, y), each aligned within `width`.
    showLines: function(ctx, l, x, y, width, align) {
      ctx.textBaseline = "alphabetic";
      ctx.textAlign = "left";
      for (let i = 0; i < l.lines.length; ++i) {
        let dx = 0;
        // With a width of 100 and a line of 60, align 1 shifts the line by 20 and align 2 by 40;
        // any other value leaves it at the left.
        if (align === 1) dx = (width - l.widths[i]) / 2;
        else if (align === 2) dx = width - l.widths[i];
        // fillText takes the baseline, not the top, hence the added ascent.
        ctx.fillText(l.lines[i], x + dx, y + l.ascent + i * l.lineHeight);
      }
    }
  };
  Module.plectaroCanvas = pc;
});

// Sizes the backing store to whole device pixels, at least 1 x 1: a box 360 CSS pixels wide at
// ratio 3 gives 1080. Assigning a canvas width or height erases the canvas and resets its context
// even when the value is the same, so each is set only on a change. The pointer is a byte address;
// shifting it by 3 gives the index of a double in HEAPF64.
EM_JS(void, plectaro_canvas_fit, (double* out), {
  const pc = Module.plectaroCanvas;
  const ratio = window.devicePixelRatio || 1;
  const box = pc.canvas.getBoundingClientRect();
  const w = Math.max(1, Math.round(box.width * ratio));
  const h = Math.max(1, Math.round(box.height * ratio));
  if (pc.canvas.width !== w) pc.canvas.width = w;
  if (pc.canvas.height !== h) pc.canvas.height = h;
  HEAPF64[(out >> 3) + 0] = w;
  HEAPF64[(out >> 3) + 1] = h;
  HEAPF64[(out >> 3) + 2] = ratio;
});

// A user coordinate u lands on image pixel u * scale - left. With scale 2 and left -5, the origin
// lands on pixel 5 and u = -2 on pixel 1.
EM_JS(void, plectaro_canvas_begin_image, (int id, int w, int h, double left, double top, double scale), {
  const pc = Module.plectaroCanvas;
  const image = document.createElement("canvas");
  image.width = w;
  image.height = h;
  const ctx = image.getContext("2d");
  ctx.setTransform(scale, 0, 0, scale, -left, -top);
  pc.images.set(id, image);
  pc.target = ctx;
  pc.direct = false;
});

// Needs an open frame. The clip is set while the identity transform from
// plectaro_canvas_begin_frame still holds, so it is in canvas pixels; setting the transform first
// would scale and shift it. The save is undone by plectaro_canvas_end_drawing.
EM_JS(void, plectaro_canvas_begin_direct, (double x, double y, double scale, int cx0, int cy0, int cx1, int cy1), {
  const pc = Module.plectaroCanvas;
  const ctx = pc.ctx;
  ctx.save();
  ctx.beginPath();
  ctx.rect(cx0, cy0, cx1 - cx0, cy1 - cy0);
  ctx.clip();
  ctx.setTransform(scale, 0, 0, scale, x, y);
  pc.target = ctx;
  pc.direct = true;
});

// Only a direct drawing saved the frame context. Restoring after an image as well could pop the
// save that belongs to an open frame and lose its clip.
EM_JS(void, plectaro_canvas_end_drawing, (), {
  const pc = Module.plectaroCanvas;
  if (pc.direct) pc.ctx.restore();
  pc.target = null;
  pc.direct = false;
});

// Drops the map's reference, after which the browser can reclaim the canvas; an unknown number
// does nothing.
EM_JS(void, plectaro_canvas_free_image, (int id), {
  Module.plectaroCanvas.images.delete(id);
});

// Builds one path for the kind, then fills it and strokes it. The colours arrive as signed ints
// holding the RGB bits, and points as a byte address of x, y pairs of doubles. Without a drawing
// under way nothing is painted.
EM_JS(void, plectaro_canvas_shape,
      (int kind, double x, double y, double w, double h, double radius, int fillNone,
       int gradient, int vertical, int fillRgb, double fillAlpha, int toRgb, double toAlpha,
       int strokeRgb, double strokeAlpha, double strokeWidth, const double* points, int count,
       const char* text, double fontSize, int bold), {
  const pc = Module.plectaroCanvas;
  const ctx = pc.target;
  if (!ctx) return;
  // Kinds as the runtime numbers them: rect, round rect, ellipse, line, polygon, text.
  if (kind === 5) {
    if (fillNone || !text) return;
    const l = pc.layout(ctx, UTF8ToString(text), fontSize, bold);
    if (!l.lines.length) return;
    ctx.fillStyle = pc.css(fillRgb, fillAlpha);
    // Centres the block in the box and each line in the block. A block 60 wide in a box 100 wide
    // starts 20 in; a wider one sticks out equally on both sides.
    pc.showLines(ctx, l, x + (w - l.widest) / 2, y + (h - l.height) / 2, l.widest, 1);
    return;
  }
  const at = points >> 3;
  ctx.beginPath();
  let bx = x, by = y, bw = w, bh = h;
  if (kind === 0) {
    ctx.rect(x, y, w, h);
  } else if (kind === 1) {
    // Half the shorter side is the largest radius that fits: a 40 x 20 box with radius 15 gets 10.
    // The lower bound matters because arc throws on a negative radius.
    const r = Math.max(0, Math.min(radius, Math.min(w, h) / 2));
    // Each arc is joined to the previous point by a straight line, so the sides need no calls of
    // their own.
    ctx.moveTo(x + r, y);
    ctx.arc(x + w - r, y + r, r, -Math.PI / 2, 0);
    ctx.arc(x + w - r, y + h - r, r, 0, Math.PI / 2);
    ctx.arc(x + r, y + h - r, r, Math.PI / 2, Math.PI);
    ctx.arc(x + r, y + r, r, Math.PI, 3 * Math.PI / 2);
    ctx.closePath();
  } else if (kind === 2) {
    // ellipse throws on a negative radius, so a box without area ends here, stroke included.
    if (w <= 0 || h <= 0) return;
    ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
    ctx.closePath();
  } else {
    if (count === 0) return;
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (let i = 0; i < count; ++i) {
      const px = HEAPF64[at + 2 * i], py = HEAPF64[at + 2 * i + 1];
      if (i === 0) ctx.moveTo(px, py); else ctx.lineTo(px, py);
      x0 = Math.min(x0, px); y0 = Math.min(y0, py); x1 = Math.max(x1, px); y1 = Math.max(y1, py);
    }
    if (kind === 4) ctx.closePath();
    // Lines and polygons take their gradient box from their points: x values from 10 to 60 make a
    // horizontal gradient run from 10 to 60.
    bx = x0; by = y0; bw = x1 - x0; bh = y1 - y0;
  }
  const closed = kind !== 3;
  if (closed && !fillNone) {
    if (gradient) {
      const g = vertical ? ctx.createLinearGradient(bx, by, bx, by + bh)
                         : ctx.createLinearGradient(bx, by, bx + bw, by);
      g.addColorStop(0, pc.css(fillRgb, fillAlpha));
      g.addColorStop(1, pc.css(toRgb, toAlpha));
      ctx.fillStyle = g;
    } else {
      ctx.fillStyle = pc.css(fillRgb, fillAlpha);
    }
    // The fill goes first so that the inner half of the stroke, which is centred on the outline,
    // stays visible over it.
    ctx.fill();
  }
  if (strokeAlpha > 0 && strokeWidth > 0) {
    ctx.strokeStyle = pc.css(strokeRgb, strokeAlpha);
    ctx.lineWidth = strokeWidth;
    ctx.lineCap = closed ? "butt" : "round";
    ctx.lineJoin = "round";
    ctx.stroke();
  }
});

EM_JS(void, plectaro_canvas_field_text, (const char* text, double fontSize, int bold, int rgb, int align), {
  const pc = Module.plectaroCanvas;
  const ctx = pc.target;
  if (!ctx) return;
  const l = pc.layout(ctx, UTF8ToString(text), fontSize, bold);
  ctx.fillStyle = pc.css(rgb, 1);
  pc.showLines(ctx, l, 0, 0, l.widest, align);
});

// Opens the save that plectaro_canvas_end_frame restores. The clip confines all painting until
// then to the redrawn area, so the rest of the canvas keeps the previous frame. The area is
// remembered for plectaro_canvas_composite.
EM_JS(void, plectaro_canvas_begin_frame,
      (int x0, int y0, int x1, int y1, int marginRgb, int stageRgb, double sx0, double sy0,
       double sx1, double sy1), {
  const pc = Module.plectaroCanvas;
  const ctx = pc.ctx;
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.beginPath();
  ctx.rect(x0, y0, x1 - x0, y1 - y0);
  ctx.clip();
  ctx.fillStyle = pc.css(marginRgb, 1);
  ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
  ctx.fillStyle = pc.css(stageRgb, 1);
  ctx.fillRect(sx0, sy0, sx1 - sx0, sy1 - sy0);
  pc.frameArea = [x0, y0, x1, y1];
});

// A clip that covers the whole redrawn area is skipped too, since the frame's own clip already
// cuts at least as tightly.
EM_JS(void, plectaro_canvas_composite, (int id, int x, int y, int cx0, int cy0, int cx1, int cy1), {
  const pc = Module.plectaroCanvas;
  const image = pc.images.get(id);
  if (!image) return;
  const a = pc.frameArea;
  const ctx = pc.ctx;
  // Most images sit inside their clip; only those that reach out of it need one.
  const inside = x >= cx0 && y >= cy0 && x + image.width <= cx1 && y + image.height <= cy1;
  if (inside || (cx0 <= a[0] && cy0 <= a[1] && cx1 >= a[2] && cy1 >= a[3])) {
    ctx.drawImage(image, x, y);
    return;
  }
  ctx.save();
  ctx.beginPath();
  ctx.rect(cx0, cy0, cx1 - cx0, cy1 - cy0);
  ctx.clip();
  ctx.drawImage(image, x, y);
  ctx.restore();
});

EM_JS(void, plectaro_canvas_end_frame, (), {
  Module.plectaroCanvas.ctx.restore();
  // Milliseconds from navigation to the first frame on the canvas, for the tests to report.
  if (!Module.plectaroFirstFrameMs) Module.plectaroFirstFrameMs = performance.now();
});

// Uses a context of its own, so measuring leaves the font and state of a drawing under way alone.
EM_JS(void, plectaro_canvas_measure, (const char* text, double fontSize, int bold, double* out), {
  const pc = Module.plectaroCanvas;
  const l = pc.layout(pc.measurer, UTF8ToString(text), fontSize, bold);
  HEAPF64[(out >> 3) + 0] = l.widest;
  HEAPF64[(out >> 3) + 1] = l.height;
});
// clang-format on

namespace plectaro::web::canvas {

namespace {
// Keeps the bits unchanged for the int parameters of the JavaScript functions; css masks the
// channels out again.
int asInt(std::uint32_t rgb) {
    return static_cast<int>(rgb);
}
// The function-local static makes the call into the page happen once, on first use.
void setUp() {
    static const bool done = (plectaro_canvas_setup(), true);
    static_cast<void>(done);
}
} // namespace

CanvasSize fitToPage() {
    setUp();
    double out[3] = {1, 1, 1};
    plectaro_canvas_fit(out);
    return {static_cast<int>(out[0]), static_cast<int>(out[1]), out[2]};
}

void beginImage(int id, int width, int height, double left, double top, double scale) {
    plectaro_canvas_begin_image(id, width, height, left, top, scale);
}

void beginDirect(double x, double y, double scale, int clipX0, int clipY0, int clipX1, int clipY1) {
    plectaro_canvas_begin_direct(x, y, scale, clipX0, clipY0, clipX1, clipY1);
}

void endDrawing() {
    plectaro_canvas_end_drawing();
}

void freeImage(int id) {
    plectaro_canvas_free_image(id);
}

// The JavaScript side reads the points and the text straight from this shape's memory during the
// call, so nothing has to outlive it. An empty text goes over as null, which the page side skips.
void drawShape(const runtime::Shape& s) {
    static_assert(sizeof(runtime::Point) == 2 * sizeof(double));
    plectaro_canvas_shape(static_cast<int>(s.kind), s.x, s.y, s.w, s.h, s.radius,
                          s.fill.none ? 1 : 0, s.fill.gradient ? 1 : 0, s.fill.vertical ? 1 : 0,
                          asInt(s.fill.color.rgb), s.fill.color.alpha, asInt(s.fill.to.rgb),
                          s.fill.to.alpha, asInt(s.stroke.rgb), s.stroke.alpha, s.strokeWidth,
                          reinterpret_cast<const double*>(s.points.data()),
                          static_cast<int>(s.points.size()),
                          s.text.empty() ? nullptr : s.text.c_str(), s.fontSize, s.bold ? 1 : 0);
}

// The text starts at the origin, so the transform of the drawing under way decides where it lands.
// The alignment is passed as a number that showLines compares with 1 and 2.
void drawFieldText(const std::string& text, double fontSize, bool bold, std::uint32_t rgb,
                   runtime::TextField::Align align) {
    plectaro_canvas_field_text(text.c_str(), fontSize, bold ? 1 : 0, asInt(rgb),
                               static_cast<int>(align));
}

void beginFrame(int x0, int y0, int x1, int y1, std::uint32_t marginRgb, std::uint32_t stageRgb,
                double stageX0, double stageY0, double stageX1, double stageY1) {
    plectaro_canvas_begin_frame(x0, y0, x1, y1, asInt(marginRgb), asInt(stageRgb), stageX0, stageY0,
                                stageX1, stageY1);
}

void compositeImage(int id, int x, int y, int clipX0, int clipY0, int clipX1, int clipY1) {
    plectaro_canvas_composite(id, x, y, clipX0, clipY0, clipX1, clipY1);
}

void endFrame() {
    plectaro_canvas_end_frame();
}

runtime::Point measureText(const std::string& text, double fontSize, bool bold) {
    setUp();
    double out[2] = {0, 0};
    plectaro_canvas_measure(text.c_str(), fontSize, bold ? 1 : 0, out);
    return {out[0], out[1]};
}

} // namespace plectaro::web::canvas
