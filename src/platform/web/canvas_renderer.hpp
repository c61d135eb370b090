#pragma once

#include "platform/runtime/stage.hpp"
#include "platform/runtime/text_field.hpp"
#include "platform/services/display.hpp"
#include "platform/web/stage_fit.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plectaro::web {

// The empty border a text field keeps around its text, in stage units, as on the desktop.
inline constexpr double kTextGutter = 2;

// Measures with the browser's own text engine, so text fields size themselves to what the
// canvas draws, in every script the browser shapes.
class CanvasTextMetrics : public runtime::TextMetrics {
public:
    runtime::Point measure(const std::string& text, double fontSize, bool bold) const override;
};

struct RendererSettings {
    // Rasterised looks and texts kept for reuse; the least recently drawn go first. A phone
    // browser gives a tab far less memory than a desktop window gets.
    std::size_t cacheBudgetBytes = std::size_t{64} << 20;
    // A look larger than this on either side is drawn straight into each frame instead.
    int largestCachedSide = 4096;
    std::uint32_t marginColor = 0x000000;
    std::uint32_t stageColor = 0x000000;
};

struct RenderStats {
    std::uint64_t framesDrawn = 0;
    std::uint64_t framesUnchanged = 0;
    std::uint64_t looksRasterised = 0;
    std::uint64_t textsRasterised = 0;
    std::uint64_t looksDrawnDirect = 0;
    std::uint64_t cacheHits = 0;
    std::uint64_t evictions = 0;
    std::size_t cachedBytes = 0;
    std::size_t cachedImages = 0;
};

// Draws the stage onto the page's canvas with Canvas 2D. Each look and each text becomes an
// offscreen canvas once per scale and is composited from there; a frame that would come out
// like the last one is not drawn at all, and one that differs is drawn again only where it
// differs. The whole canvas is drawn, margins included.
class CanvasRenderer {
public:
    explicit CanvasRenderer(RendererSettings settings = {});
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Canvas pixels; also places the stage in them.
    void resize(int pixelWidth, int pixelHeight);
    void setScaleMode(services::ScaleMode mode);
    const StageFit& fit() const;

    // Draws the stage; false when the frame is unchanged since the last call.
    bool render(const runtime::Stage& stage);
    void invalidate();

    const RenderStats& stats() const;
    const CanvasTextMetrics& textMetrics() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace plectaro::web
