#pragma once

#include "platform/runtime/look.hpp"
#include "platform/runtime/text_field.hpp"

#include <string>

namespace plectaro::web {

// The page's canvases as the renderer uses them. Images are offscreen canvases kept by the
// page under the numbers the renderer gives them; the frame is the one canvas on the page.
namespace canvas {

// The page's canvas size in device pixels and its device pixel ratio; sets the canvas's
// backing store to match the CSS box it fills.
struct CanvasSize {
    int width = 0;
    int height = 0;
    double devicePixelRatio = 1;
};
CanvasSize fitToPage();

// Starts drawing into a new image of w x h pixels whose origin lies at (-left, -top), in
// user units `scale` times smaller than pixels.
void beginImage(int id, int width, int height, double left, double top, double scale);
// Starts drawing straight into the frame at a pixel anchor, cut to a clip.
void beginDirect(double x, double y, double scale, int clipX0, int clipY0, int clipX1, int clipY1);
void endDrawing();
void freeImage(int id);

// Paints one shape of a look through whatever drawing is under way.
void drawShape(const runtime::Shape& shape);
// Paints a text field's text with its top-left at the origin, lines aligned within the
// widest line.
void drawFieldText(const std::string& text, double fontSize, bool bold, std::uint32_t rgb,
                   runtime::TextField::Align align);

// The frame: clears the area to the margin colour, fills the stage's rectangle, then
// images are composited in order, each cut to its clip.
void beginFrame(int x0, int y0, int x1, int y1, std::uint32_t marginRgb, std::uint32_t stageRgb,
                double stageX0, double stageY0, double stageX1, double stageY1);
void compositeImage(int id, int x, int y, int clipX0, int clipY0, int clipX1, int clipY1);
void endFrame();

// A text's logical box in user units: the widest line and the lines' total height.
runtime::Point measureText(const std::string& text, double fontSize, bool bold);

} // namespace canvas

} // namespace plectaro::web
