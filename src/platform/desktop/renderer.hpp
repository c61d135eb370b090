#pragma once

#include "platform/desktop/damage_region.hpp"
#include "platform/desktop/image_cache.hpp"
#include "platform/desktop/letterbox.hpp"
#include "platform/desktop/text_layout.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/services/display.hpp"

#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace plectaro::desktop {

struct RendererSettings {
    // Rasterised looks and texts kept for reuse, in window-sizes of pixels, so that memory
    // follows the window rather than the number of screens seen; the least recently drawn
    // go first. With simple looks filled straight, a screen's images take under half a
    // window, so one window holds the home screen, a menu and a neck, back and forth.
    double cacheWindowSizes = 1.0;
    // A fixed budget in bytes instead, when not 0.
    std::size_t cacheBudgetBytes = 0;
    // A look larger than this on either side is cut in tiles of this side, and only the
    // tiles inside the window are rasterised: no image is ever larger than a GPU texture
    // may be, and a long neck costs only what is on screen.
    int tileSide = 512;
    // Looks of at most this many shapes and no text are filled straight into the frame each
    // time their part of it is composed, instead of being kept as images; 0 keeps them all.
    std::size_t mostShapesDrawnStraight = 4;
    std::uint32_t marginColor = 0x000000;
    std::uint32_t stageColor = 0x000000;
};

struct RenderStats {
    std::uint64_t framesDrawn = 0;
    std::uint64_t framesUnchanged = 0;
    std::uint64_t looksRasterised = 0;
    std::uint64_t textsRasterised = 0;
    std::uint64_t tilesRasterised = 0;
    std::uint64_t cacheHits = 0;
    // Rasterised ahead of the frame that needed them (see missingImages).
    std::uint64_t imagesPrepared = 0;
    // Missing images that missingImages left off its list for want of room.
    std::uint64_t imagesLeftOut = 0;
    std::uint64_t evictions = 0;
    std::size_t cachedBytes = 0;
    // What the images of the last frame drawn take: the least the cache must hold.
    std::size_t frameBytes = 0;
    std::size_t cachedImages = 0;
};

// A look, a tile of one or a text that drawing some frame needs and the cache lacks; it owns
// all it reads, so any thread may run() it (a text's thread needs a font map that lays out as
// the drawing thread's does, see useFontMap).
struct RasterTask {
    std::uint64_t hash = 0;
    std::variant<LookKey, TextKey> key;
    // Where the image lies around its anchor, in pixels.
    int left = 0, top = 0, width = 0, height = 0;
    double textWidth = 0;
    // Set by run(): the image, null for a tile with nothing in it.
    cairo_surface_t* surface = nullptr;
    bool done = false;

    RasterTask(std::uint64_t h, std::variant<LookKey, TextKey> k, int l, int t, int w, int ht,
               double tw = 0)
        : hash(h), key(std::move(k)), left(l), top(t), width(w), height(ht), textWidth(tw) {}
    ~RasterTask();
    RasterTask(RasterTask&& o) noexcept
        : hash(o.hash), key(std::move(o.key)), left(o.left), top(o.top), width(o.width),
          height(o.height), textWidth(o.textWidth), surface(std::exchange(o.surface, nullptr)),
          done(o.done) {}
    RasterTask& operator=(RasterTask&&) = delete;
    RasterTask(const RasterTask&) = delete;
    RasterTask& operator=(const RasterTask&) = delete;

    // What the image will take: texts are kept as masks, a byte a pixel.
    std::size_t bytes() const;
    void run();
};

// Draws the stage with Cairo and Pango into one ARGB frame the size of the window. Each look
// and each text is rasterised once per scale into a cached image and composited from there,
// so a screen entered again with the same looks costs only the compositing. A frame that
// would come out exactly like the last one is not composed at all, and one that differs is
// composed again only where it differs.
class Renderer {
public:
    explicit Renderer(RendererSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Window pixels; also places the stage in them.
    void resize(int pixelWidth, int pixelHeight);
    void setScaleMode(services::ScaleMode mode);
    void setQuality(services::RenderQuality quality);
    const Letterbox& letterbox() const;

    // Draws the stage; false when the frame is unchanged since the last call.
    bool render(const runtime::Stage& stage);
    // The next render composes all of the frame, changed or not (the window lost its pixels).
    void invalidate();
    // Where the last frame that render() drew differs from the one before: a few
    // rectangles that do not overlap, and the box round them.
    const std::vector<PixelRect>& changedAreas() const;
    PixelRect changedArea() const;
    // The app's memory collection point: once the next frame is drawn, images that neither
    // it nor the frame before this call used are let go.
    void dropUnseen();
    // A screen was entered: once the next frame is drawn, images got ready ahead that no
    // frame has shown are let go. That frame shows what was got ready for the screen
    // entered; the rest was for screens no longer one tap away.
    void dropUnshown();
    // What the image cache may hold now, in bytes.
    std::size_t cacheBudget() const;

    cairo_surface_t* frame() const;
    int width() const;
    int height() const;
    const unsigned char* pixels() const;
    int stride() const;
    // One frame pixel as 0xAARRGGBB (alpha-premultiplied, as Cairo keeps it).
    std::uint32_t pixel(int x, int y) const;
    // Writes the current frame as a PNG; false when the file could not be written.
    bool writePng(const std::string& path) const;

    // Rasterising ahead: what drawing the stage as it stands now would still rasterise, as
    // tasks any thread may run, at most `room` bytes of them; nothing is drawn.
    std::vector<RasterTask> missingImages(const runtime::Stage& stage, std::size_t room);
    // Puts run tasks' images in the cache, as the frame that needs them would have; one that
    // a frame rasterised meanwhile, or of another scale, is let go. Returns how many it kept.
    // They count as seen only once a frame shows them: the collection point (dropUnseen)
    // lets go of those the screen entered does not show.
    std::size_t adoptImages(std::vector<RasterTask>& done);
    std::size_t cachedBytes() const;

    const RenderStats& stats() const;
    const PangoTextMetrics& textMetrics() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace plectaro::desktop
