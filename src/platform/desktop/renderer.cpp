#include "platform/desktop/renderer.hpp"

#include "platform/desktop/image_cache.hpp"
#include "platform/desktop/look_drawing.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <malloc.h>
#include <optional>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plectaro::desktop {

namespace {

// Antialiasing needs a pixel of room around the geometry.
constexpr int kPad = 1;
// Room drawn round each tile and cut away (see rasteriseTile).
constexpr int kTileMargin = 16;
// Marks the ids of looks drawn straight, apart from those of the images of the same looks.
constexpr std::uint64_t kStraight = 0x57A16;
// A frame composes and uploads at most this many separate rectangles.
constexpr std::size_t kMostDamageRects = 8;

// Artwork far off the stage (or a NaN from a broken layout) must not overflow a pixel
// coordinate; a billion pixels is off any screen either way.
constexpr double kFarPixels = 1e9;
double clampPixels(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, -kFarPixels, kFarPixels);
}
int pixelFloor(double v) {
    return static_cast<int>(std::floor(clampPixels(v)));
}
int pixelCeil(double v) {
    return static_cast<int>(std::ceil(clampPixels(v)));
}
int pixelRound(double v) {
    return static_cast<int>(std::lround(clampPixels(v)));
}

// One thing to paint: a cached image (a whole look, a tile of one, a text) at a pixel
// position, or plain rectangles painted straight into the frame.
struct DrawItem {
    ImagePtr image;
    int x = 0;
    int y = 0;
    PixelRect clip;
    // The pixels the item can touch: its image or rectangles, cut to its clip.
    PixelRect extent;
    std::shared_ptr<const runtime::Look> direct;
    std::uint64_t directId = 0;
    // The rasterising this frame still owes the item its image from, or -1.
    int job = -1;
    // The colour a mask image is painted in.
    runtime::Color tint{};
};

// A look or tile to rasterise for this frame. Looks without text need nothing but Cairo and
// their own surface, so a frame with many new ones (a screen's first) rasterises them on
// several threads; text goes through Pango, which stays on the thread that draws.
struct RasterJob {
    std::shared_ptr<const runtime::Look> owner; // keeps a split part alive, may be null
    const runtime::Look* look = nullptr;
    std::uint64_t hash = 0;
    int tile = -1;
    int left = 0, top = 0, width = 0, height = 0;
    cairo_surface_t* surface = nullptr; // the result; null for a tile with nothing in it
    bool mask = false;
};

bool hasText(const runtime::Look& look) {
    return std::any_of(look.shapes.begin(), look.shapes.end(), [](const runtime::Shape& s) {
        return s.kind == runtime::Shape::Kind::Text;
    });
}

// Below this many pixels to rasterise, starting threads costs more than it saves.
constexpr long kPixelsWorthThreads = 512 * 512;
constexpr unsigned kMostRasterThreads = 8;

// Where a look's image lies around its anchor, in pixels; right and bottom just outside.
struct ImageBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// A big look, remembered so that it is not measured and split again every frame. Its
// leading plain rectangles (a screen's background, mostly) are painted straight into the
// frame: filling them costs no more than copying their image would, and they then take no
// memory. The shapes after them are cut in tiles within their own bounds.
struct TiledLook {
    LookKey key;
    std::shared_ptr<const runtime::Look> rectangles; // null when the look starts otherwise
    std::uint64_t rectanglesId = 0;
    ImageBounds rectanglesBounds;
    std::shared_ptr<const runtime::Look> rest; // null when nothing follows the rectangles
    std::uint64_t restHash = 0;
    ImageBounds bounds; // of the rest
    int tileWidth = 0;
    int tileHeight = 0;
    int gridLeft = 0; // where tile (0, 0) begins, relative to the anchor
    int gridTop = 0;
};
// A look of texts among other shapes, cut where its texts are: the shapes between texts are
// filled straight into the frame, and each text is kept as an image of just its own letters
// (Pango is the slow part). Drawn part after part, in the look's own order.
struct LookPart {
    std::shared_ptr<const runtime::Look> look;
    // The part's hash as addLook makes it, or for a part drawn straight its id.
    std::uint64_t hash = 0;
    bool straight = false;
    // A text's letters without their colour (see maskOf), null for other parts.
    std::shared_ptr<const runtime::Look> mask;
    std::uint64_t maskHash = 0;
    runtime::Color tint{};
};
struct PartedLook {
    LookKey key;
    std::vector<LookPart> parts;
};

// Tile numbers: row and column, each offset to stay positive, in one int.
constexpr int kTileBias = 1 << 14;
constexpr int kTileRowStride = 1 << 15;

bool plainRectangle(const runtime::Shape& shape) {
    return shape.kind == runtime::Shape::Kind::Rect && shape.stroke.alpha <= 0.0;
}

// A run of a look's shapes as a look of its own, in the whole look's frame.
std::shared_ptr<runtime::Look> partOf(const runtime::Look& look,
                                      std::vector<runtime::Shape>::const_iterator from,
                                      std::vector<runtime::Shape>::const_iterator to) {
    auto p = std::make_shared<runtime::Look>();
    p->shapes.assign(from, to);
    p->width = look.width;
    p->height = look.height;
    return p;
}
// A text shape's look with its colour taken out, so that its coverage can be kept once for
// every colour it is shown in; null for a text that paints nothing.
std::shared_ptr<runtime::Look> maskOf(const runtime::Look& part) {
    const runtime::Shape& text = part.shapes.front();
    if (text.fill.none || text.text.empty()) {
        return nullptr;
    }
    auto mask = std::make_shared<runtime::Look>(part);
    mask->shapes.front().fill = runtime::Fill{};
    return mask;
}

// Texts wider or taller than this are kept as colour images cut in tiles, as other big looks.
constexpr int kMostMaskSide = 2048;

// More than this many tiled looks at once means screens came and went: start afresh.
constexpr std::size_t kMostTiledLooks = 512;

// What decides a frame's pixels, to tell a changed frame from an unchanged one.
struct ItemSignature {
    std::uint64_t id;
    int x;
    int y;
    PixelRect clip;
    PixelRect extent;
    friend bool operator==(const ItemSignature&, const ItemSignature&) = default;
    std::uint64_t hash() const {
        std::uint64_t h = hashMix(id, static_cast<std::uint64_t>(x) << 32 | std::uint32_t(y));
        return hashMix(h, static_cast<std::uint64_t>(clip.x0) << 48 ^
                              static_cast<std::uint64_t>(clip.y0) << 32 ^
                              static_cast<std::uint64_t>(clip.x1) << 16 ^
                              static_cast<std::uint64_t>(clip.y1));
    }
};

bool fullyTransparent(cairo_surface_t* surface) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
        if (std::any_of(row, row + w, [](std::uint32_t argb) { return argb != 0; })) {
            return false;
        }
    }
    return true;
}

cairo_antialias_t antialiasFor(services::RenderQuality quality) {
    switch (quality) {
    case services::RenderQuality::Low:
        return CAIRO_ANTIALIAS_NONE;
    case services::RenderQuality::Medium:
        return CAIRO_ANTIALIAS_FAST;
    case services::RenderQuality::High:
        break;
    }
    return CAIRO_ANTIALIAS_GOOD;
}

void setRgb(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

void setColor(cairo_t* cr, const runtime::Color& c) {
    cairo_set_source_rgba(cr, ((c.rgb >> 16) & 0xFF) / 255.0, ((c.rgb >> 8) & 0xFF) / 255.0,
                          (c.rgb & 0xFF) / 255.0, c.alpha);
}

cairo_surface_t* cutTileMargin(cairo_surface_t* wide, int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, wide, -kTileMargin, -kTileMargin);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(wide);
    cairo_surface_flush(surface);
    if (fullyTransparent(surface)) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

cairo_format_t formatFor(bool mask) {
    return mask ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32;
}

// The alpha of a colour image, which takes its surface. Letters are drawn in colour and kept
// as their alpha, rather than drawn into the mask: Cairo adds overlapping glyph edges up in
// a mask where it lays them over each other in colour, and the picture must not change.
cairo_surface_t* alphaOf(cairo_surface_t* colour) {
    const int w = cairo_image_surface_get_width(colour);
    const int h = cairo_image_surface_get_height(colour);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(mask);
    const unsigned char* from = cairo_image_surface_get_data(colour);
    unsigned char* to = cairo_image_surface_get_data(mask);
    const int fromStride = cairo_image_surface_get_stride(colour);
    const int toStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(from + std::ptrdiff_t{y} * fromStride);
        unsigned char* out = to + std::ptrdiff_t{y} * toStride;
        for (int x = 0; x < w; ++x) {
            out[x] = static_cast<unsigned char>(row[x] >> 24);
        }
    }
    cairo_surface_mark_dirty(mask);
    cairo_surface_destroy(colour);
    return mask;
}

// Any thread: reads only its arguments. A mask takes the coverage of what the look paints.
cairo_surface_t* drawLookSurface(const runtime::Look& look, int left, int top, int w, int h,
                                 double scale, services::RenderQuality quality, bool mask = false) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, antialiasFor(quality));
    cairo_translate(cr, -left, -top);
    cairo_scale(cr, scale, scale);
    drawLook(cr, look);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return mask ? alphaOf(surface) : surface;
}

// Any thread whose font map (see useFontMap) lays text out as the drawing thread's does.
// The text's coverage only: its colour is given where it is painted.
cairo_surface_t* drawTextSurface(const TextKey& key, int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, kPad, kPad);
    cairo_scale(cr, key.scale, key.scale);
    PangoLayout* layout = createTextLayout(cr, key.text, key.fontSize, key.bold);
    alignLines(layout, key.align);
    TextBox logical = logicalBox(layout);
    cairo_move_to(cr, -logical.x, -logical.y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return alphaOf(surface);
}

} // namespace

struct Renderer::Impl {
    explicit Impl(RendererSettings s) : settings(s), cache(s.cacheBudgetBytes) {}

    std::size_t budgetFor(int w, int h) const {
        if (settings.cacheBudgetBytes != 0) {
            return settings.cacheBudgetBytes;
        }
        return static_cast<std::size_t>(settings.cacheWindowSizes * w * h * 4);
    }
    ~Impl() {
        if (frame != nullptr) {
            cairo_surface_destroy(frame);
        }
    }

    RendererSettings settings;
    services::ScaleMode scaleMode = services::ScaleMode::ShowAll;
    services::RenderQuality quality = services::RenderQuality::High;
    Letterbox box = fitStage(0, 0);
    cairo_surface_t* frame = nullptr;
    ImageCache cache;
    PangoTextMetrics metrics;
    RenderStats stats;
    std::vector<DrawItem> items;
    std::vector<RasterJob> jobs;
    // Looks drawn at a node's size for this frame; a deque keeps their addresses.
    std::deque<runtime::Look> stretched;
    std::vector<ItemSignature> lastSignature;
    DamageRegion damage{kMostDamageRects};
    bool dirty = true;
    std::unordered_multimap<std::uint64_t, TiledLook> tiled;
    std::unordered_multimap<std::uint64_t, PartedLook> parted;
    // Set by dropUnseen(): images unused since this frame go after the next one.
    std::optional<std::uint64_t> dropBefore;
    // Set by dropUnshown(): after the next frame, images got ready ahead and never shown go.
    bool dropUnshown = false;
    // While missingImages() collects: every image the stage lacks becomes a task, texts too.
    bool ahead = false;
    std::vector<RasterTask> aheadTexts;

    PixelRect stageRect() const {
        return {static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                pixelCeil(box.offsetX + box.stageWidth * box.scale),
                pixelCeil(box.offsetY + box.stageHeight * box.scale)};
    }

    PixelRect pixelRect(double sx, double sy, double w, double h) const {
        runtime::Point a = box.toPixels(sx, sy);
        runtime::Point b = box.toPixels(sx + w, sy + h);
        return {pixelFloor(a.x), pixelFloor(a.y), pixelCeil(b.x), pixelCeil(b.y)};
    }

    // Where a node's origin lands, rounded to a whole pixel so cached images copy 1:1.
    std::pair<int, int> anchor(double sx, double sy) const {
        runtime::Point p = box.toPixels(sx, sy);
        return {pixelRound(p.x), pixelRound(p.y)};
    }

    void collect(const runtime::Node& node, double originX, double originY, PixelRect clip) {
        if (!node.visible) {
            return;
        }
        const double nx = originX + node.x;
        const double ny = originY + node.y;
        if (const runtime::Look* look = node.currentLook()) {
            if (runtime::needsStretch(*look, node.width, node.height)) {
                // A layout gave the node another size: the look fills it.
                stretched.push_back(runtime::stretchedTo(*look, node.width, node.height));
                look = &stretched.back();
            }
            addLook(*look, nx, ny, clip);
        }
        if (const auto* field = dynamic_cast<const runtime::TextField*>(&node)) {
            addText(*field, nx, ny, clip);
        }
        if (node.clipsChildren()) {
            clip = clip.intersect(pixelRect(nx, ny, node.width, node.height));
        }
        if (clip.empty() || node.children().empty()) {
            return;
        }
        const runtime::Point offset = node.childOffset();
        for (const auto& child : node.children()) {
            collect(*child, nx + offset.x, ny + offset.y, clip);
        }
    }

    std::uint64_t hashOf(const runtime::Look& look) const {
        return hashDouble(hashMix(hashLook(look), static_cast<int>(quality)), box.scale);
    }

    void addLook(const runtime::Look& look, double nx, double ny, const PixelRect& clip) {
        if (!look.shapes.empty()) {
            addLook(look, hashOf(look), nx, ny, clip);
        }
    }

    // `owner`, when set, keeps `look` alive for a deferred rasterising (a part of a cut look,
    // which `parted` may let go before the frame's jobs run).
    void addLook(const runtime::Look& look, std::uint64_t hash, double nx, double ny,
                 const PixelRect& clip, std::shared_ptr<const runtime::Look> owner = nullptr) {
        const int q = static_cast<int>(quality);
        auto [ax, ay] = anchor(nx, ny);
        if (drawnStraight(look)) {
            addStraight({std::shared_ptr<const runtime::Look>{}, &look}, hashMix(hash, kStraight),
                        ax, ay, clip);
            return;
        }
        if (drawnInParts(look)) {
            for (const LookPart& part : partsOf(look, hash, q)) {
                if (part.straight) {
                    addStraight(part.look, part.hash, ax, ay, clip);
                } else if (!part.mask || !addMask(part, ax, ay, clip)) {
                    addWhole(*part.look, part.hash, ax, ay, clip, part.look);
                }
            }
            return;
        }
        addWhole(look, hash, ax, ay, clip, std::move(owner));
    }

    // A text part as a mask of its letters; false when it is too big for one and is to be
    // drawn in colour instead.
    bool addMask(const LookPart& part, int ax, int ay, const PixelRect& clip) {
        const int q = static_cast<int>(quality);
        const runtime::Look& look = *part.mask;
        ImagePtr image = cache.findLook(part.maskHash, look, box.scale, q, -1, true);
        if (image) {
            ++stats.cacheHits;
            addImage(std::move(image), ax, ay, clip, part.tint);
            return true;
        }
        const ImageBounds b = boundsOf(look);
        if (b.width() > kMostMaskSide || b.height() > kMostMaskSide) {
            return false;
        }
        if (!PixelRect{ax + b.left, ay + b.top, ax + b.right, ay + b.bottom}.overlaps(clip)) {
            return true;
        }
        if (ahead) {
            defer(part.mask, look, part.maskHash, -1, b.left, b.top, b.width(), b.height(), ax, ay,
                  clip, true);
            return true;
        }
        ++stats.looksRasterised;
        image = std::make_shared<CachedImage>(
            drawLookSurface(look, b.left, b.top, b.width(), b.height(), box.scale, quality, true),
            b.left, b.top, cache.nextSerial());
        cache.insert(part.maskHash, LookKey{look, box.scale, q, -1, true}, image);
        addImage(std::move(image), ax, ay, clip, part.tint);
        return true;
    }

    // A look kept as one image, or as tiles of one when it is big.
    void addWhole(const runtime::Look& look, std::uint64_t hash, int ax, int ay,
                  const PixelRect& clip, std::shared_ptr<const runtime::Look> owner) {
        const int q = static_cast<int>(quality);
        ImagePtr image = cache.findLook(hash, look, box.scale, q);
        if (image) {
            ++stats.cacheHits;
            addImage(std::move(image), ax, ay, clip);
            return;
        }
        if (const TiledLook* known = findTiled(hash, look, q)) {
            addBig(*known, ax, ay, clip);
            return;
        }
        const ImageBounds b = boundsOf(look);
        // Not on screen: nothing to rasterise until it scrolls into view.
        if (!PixelRect{ax + b.left, ay + b.top, ax + b.right, ay + b.bottom}.overlaps(clip)) {
            return;
        }
        if (b.width() > settings.tileSide || b.height() > settings.tileSide) {
            if (tiled.size() >= kMostTiledLooks) {
                tiled.clear();
            }
            TiledLook parts = split(look, hash, q);
            chooseTiles(parts, ax, ay, clip);
            const TiledLook& big = tiled.emplace(hash, std::move(parts))->second;
            addBig(big, ax, ay, clip);
            return;
        }
        if (!hasText(look) || ahead) {
            defer(std::move(owner), look, hash, -1, b.left, b.top, b.width(), b.height(), ax, ay,
                  clip);
            return;
        }
        ++stats.looksRasterised;
        image = rasteriseLook(look, b.left, b.top, b.width(), b.height());
        cache.insert(hash, LookKey{look, box.scale, q}, image);
        addImage(std::move(image), ax, ay, clip);
    }

    // `look` may own nothing: the node (or `stretched`) keeps its look until the frame is
    // composed, while the parts of a look may be let go before that and are owned here.
    void addStraight(std::shared_ptr<const runtime::Look> look, std::uint64_t id, int ax, int ay,
                     const PixelRect& clip) {
        const ImageBounds b = boundsOf(*look);
        const PixelRect extent =
            PixelRect{ax + b.left, ay + b.top, ax + b.right, ay + b.bottom}.intersect(clip);
        if (!extent.empty()) {
            items.push_back({nullptr, ax, ay, clip, extent, std::move(look), id});
        }
    }

    // Every look with text, texts alone included: each text is kept as a mask of its own.
    bool drawnInParts(const runtime::Look& look) const {
        return settings.mostShapesDrawnStraight > 0 && hasText(look);
    }

    const std::vector<LookPart>& partsOf(const runtime::Look& look, std::uint64_t hash, int q) {
        auto [first, last] = parted.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            const LookKey& k = it->second.key;
            if (k.scale == box.scale && k.quality == q && sameLook(k.look, look)) {
                return it->second.parts;
            }
        }
        if (parted.size() >= kMostTiledLooks) {
            parted.clear();
        }
        PartedLook cut{LookKey{look, box.scale, q}, {}};
        auto run = look.shapes.begin();
        auto flush = [&](auto upTo) {
            if (run != upTo) {
                auto straight = partOf(look, run, upTo);
                const std::uint64_t id = hashMix(hashOf(*straight), kStraight);
                cut.parts.push_back({std::move(straight), id, true, nullptr, 0, {}});
            }
        };
        for (auto it = look.shapes.begin(); it != look.shapes.end(); ++it) {
            if (it->kind == runtime::Shape::Kind::Text) {
                flush(it);
                auto letters = partOf(look, it, it + 1);
                const std::uint64_t letterHash = hashOf(*letters);
                std::shared_ptr<runtime::Look> mask = maskOf(*letters);
                if (mask) {
                    const std::uint64_t maskHash = hashOf(*mask);
                    const runtime::Color tint = it->fill.color;
                    cut.parts.push_back(
                        {std::move(letters), letterHash, false, std::move(mask), maskHash, tint});
                }
                run = it + 1;
            }
        }
        flush(look.shapes.end());
        return parted.emplace(hash, std::move(cut))->second.parts;
    }

    // A few shapes without text cost no more to fill straight into the frame, where they
    // change, than their image would cost to copy there; kept as images they would hold a
    // screen's worth of memory (panels, buttons, bodies) for nothing.
    bool drawnStraight(const runtime::Look& look) const {
        return look.shapes.size() <= settings.mostShapesDrawnStraight && !hasText(look);
    }

    // An item whose image is rasterised once the frame's items are all known; a look seen
    // twice in one frame is rasterised once.
    void defer(std::shared_ptr<const runtime::Look> owner, const runtime::Look& look,
               std::uint64_t hash, int tile, int left, int top, int w, int h, int ax, int ay,
               const PixelRect& clip, bool mask = false) {
        const PixelRect extent =
            PixelRect{ax + left, ay + top, ax + left + w, ay + top + h}.intersect(clip);
        if (extent.empty()) {
            return;
        }
        int index = -1;
        for (std::size_t i = 0; i < jobs.size() && index < 0; ++i) {
            const RasterJob& j = jobs[i];
            if (j.hash == hash && j.tile == tile && j.mask == mask && sameLook(*j.look, look)) {
                index = static_cast<int>(i);
            }
        }
        if (index < 0) {
            ++(tile >= 0 ? stats.tilesRasterised : stats.looksRasterised);
            index = static_cast<int>(jobs.size());
            jobs.push_back({std::move(owner), &look, hash, tile, left, top, w, h, nullptr, mask});
        }
        DrawItem item{nullptr, ax, ay, clip, extent, nullptr, 0};
        item.job = index;
        items.push_back(std::move(item));
    }

    void rasteriseJob(RasterJob& job) const {
        const bool tile = job.tile >= 0;
        const int margin = tile ? kTileMargin : 0;
        if (job.mask) {
            job.surface = drawLookSurface(*job.look, job.left, job.top, job.width, job.height,
                                          box.scale, quality, true);
            return;
        }
        cairo_surface_t* wide = drawSurface(*job.look, job.left - margin, job.top - margin,
                                            job.width + 2 * margin, job.height + 2 * margin);
        if (!tile) {
            job.surface = wide;
            return;
        }
        job.surface = cutMargin(wide, job.width, job.height);
    }

    // Rasterises what the frame still owes, on several threads when that is worth it, and
    // hands each item its image; tiles with nothing in them leave the frame.
    void runJobs() {
        if (jobs.empty()) {
            return;
        }
        long pixels = 0;
        for (const RasterJob& job : jobs) {
            pixels += static_cast<long>(job.width) * job.height;
        }
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned threads =
            pixels < kPixelsWorthThreads
                ? 1u
                : std::min({cores, kMostRasterThreads, static_cast<unsigned>(jobs.size())});
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                rasteriseJob(jobs[i]);
            }
        };
        std::vector<std::thread> helpers;
        for (unsigned t = 1; t < threads; ++t) {
            helpers.emplace_back(work);
        }
        work();
        for (std::thread& helper : helpers) {
            helper.join();
        }
        const int q = static_cast<int>(quality);
        std::vector<ImagePtr> images;
        images.reserve(jobs.size());
        for (RasterJob& job : jobs) {
            auto image =
                std::make_shared<CachedImage>(job.surface, job.left, job.top, cache.nextSerial());
            job.surface = nullptr; // the image owns it now
            cache.insert(job.hash, LookKey{*job.look, box.scale, q, job.tile, job.mask}, image);
            images.push_back(std::move(image));
        }
        for (DrawItem& item : items) {
            if (item.job >= 0) {
                item.image = images[static_cast<std::size_t>(item.job)];
                item.job = -1;
            }
        }
        std::erase_if(items, [](const DrawItem& item) {
            return item.direct == nullptr && (!item.image || item.image->surface == nullptr);
        });
        jobs.clear();
    }

    ImageBounds boundsOf(const runtime::Look& look) const {
        const TextBox bounds = lookBounds(look, metrics);
        return {pixelFloor(bounds.x * box.scale) - kPad, pixelFloor(bounds.y * box.scale) - kPad,
                pixelCeil((bounds.x + bounds.width) * box.scale) + kPad,
                pixelCeil((bounds.y + bounds.height) * box.scale) + kPad};
    }

    const TiledLook* findTiled(std::uint64_t hash, const runtime::Look& look, int q) const {
        auto [first, last] = tiled.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            const LookKey& k = it->second.key;
            if (k.scale == box.scale && k.quality == q && sameLook(k.look, look)) {
                return &it->second;
            }
        }
        return nullptr;
    }

    TiledLook split(const runtime::Look& look, std::uint64_t hash, int q) const {
        TiledLook big{LookKey{look, box.scale, q}, nullptr, 0, {}, nullptr, 0, {}};
        const auto firstOther =
            std::find_if_not(look.shapes.begin(), look.shapes.end(), plainRectangle);
        if (firstOther != look.shapes.begin()) {
            big.rectangles = partOf(look, look.shapes.begin(), firstOther);
            big.rectanglesId = hashMix(hash, 0xD1EC7);
            big.rectanglesBounds = boundsOf(*big.rectangles);
        }
        if (firstOther != look.shapes.end()) {
            big.rest = big.rectangles ? partOf(look, firstOther, look.shapes.end())
                                      : std::make_shared<runtime::Look>(look);
            big.restHash = big.rectangles ? hashOf(*big.rest) : hash;
            big.bounds = boundsOf(*big.rest);
        }
        return big;
    }

    void addBig(const TiledLook& big, int ax, int ay, const PixelRect& clip) {
        if (big.rectangles) {
            const ImageBounds& r = big.rectanglesBounds;
            const PixelRect extent =
                PixelRect{ax + r.left, ay + r.top, ax + r.right, ay + r.bottom}.intersect(clip);
            if (!extent.empty()) {
                items.push_back({nullptr, ax, ay, clip, extent, big.rectangles, big.rectanglesId});
            }
        }
        if (big.rest) {
            addTiles(big.rest, big.restHash, big, ax, ay, clip);
        }
    }

    // The tiles of a big look that the clip shows, each rasterised when first seen.
    void addTiles(const std::shared_ptr<const runtime::Look>& owner, std::uint64_t hash,
                  const TiledLook& big, int ax, int ay, const PixelRect& clip) {
        const runtime::Look& look = *owner;
        const ImageBounds& b = big.bounds;
        const PixelRect whole{ax + b.left, ay + b.top, ax + b.right, ay + b.bottom};
        const PixelRect shown = whole.intersect(clip);
        if (shown.empty()) {
            return;
        }
        const int q = static_cast<int>(quality);
        const int w = big.tileWidth, h = big.tileHeight;
        // Tile (0, 0) begins at the grid's origin; a look scrolled since may show tiles
        // above or left of it, of negative numbers.
        auto floorDiv = [](int a, int d) { return a >= 0 ? a / d : -((-a + d - 1) / d); };
        const int originX = ax + big.gridLeft, originY = ay + big.gridTop;
        const int firstColumn = floorDiv(shown.x0 - originX, w);
        const int lastColumn = floorDiv(shown.x1 - 1 - originX, w);
        const int firstRow = floorDiv(shown.y0 - originY, h);
        const int lastRow = floorDiv(shown.y1 - 1 - originY, h);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const int tile = (row + kTileBias) * kTileRowStride + column + kTileBias;
                const std::uint64_t tileHash = hashMix(hash, static_cast<std::uint64_t>(tile) + 1);
                ImagePtr image = cache.findLook(tileHash, look, box.scale, q, tile);
                if (image) {
                    ++stats.cacheHits;
                } else {
                    const int left = std::max(b.left, big.gridLeft + column * w);
                    const int top = std::max(b.top, big.gridTop + row * h);
                    const int right = std::min(b.right, big.gridLeft + (column + 1) * w);
                    const int bottom = std::min(b.bottom, big.gridTop + (row + 1) * h);
                    if (!hasText(look) || ahead) {
                        defer(owner, look, tileHash, tile, left, top, right - left, bottom - top,
                              ax, ay, clip);
                        continue;
                    }
                    ++stats.tilesRasterised;
                    image = rasteriseTile(look, left, top, right - left, bottom - top);
                    cache.insert(tileHash, LookKey{look, box.scale, q, tile}, image);
                }
                addImage(std::move(image), ax, ay, clip);
            }
        }
    }

    // Squares of the tile side, except for a look shown across its whole width and no wider
    // than four squares (a neck, a long list): strips of its full width, of about half a
    // square's pixels, so that what lies just outside the window costs little. The grid
    // starts where the look first shows, so a look reaching past the window's edge does not
    // spend most of a tile's pixels there.
    void chooseTiles(TiledLook& big, int ax, int ay, const PixelRect& clip) const {
        const ImageBounds& b = big.bounds;
        const int side = settings.tileSide;
        big.gridLeft = std::clamp(clip.x0 - ax, b.left, b.right);
        big.gridTop = std::clamp(clip.y0 - ay, b.top, b.bottom);
        // The antialiasing pad may stick out of the clip.
        const bool allAcross = ax + b.left + kPad >= clip.x0 && ax + b.right - kPad <= clip.x1;
        if (!allAcross || b.width() > 4 * side) {
            big.tileWidth = side;
            big.tileHeight = side;
            return;
        }
        const int strip = side * side / 2 / std::max(1, b.width());
        big.gridLeft = b.left;
        big.tileWidth = std::max(1, b.width());
        big.tileHeight = std::clamp(strip, std::max(1, side / 8), side);
    }

    // Cairo cuts a path at its surface's edges before filling, which moves the antialiased
    // pixels next to those edges a little; a tile drawn with a margin round it and then cut
    // out keeps its seams as a single image of the whole look would have them.
    ImagePtr rasteriseTile(const runtime::Look& look, int left, int top, int w, int h) {
        cairo_surface_t* wide = drawSurface(look, left - kTileMargin, top - kTileMargin,
                                            w + 2 * kTileMargin, h + 2 * kTileMargin);
        return std::make_shared<CachedImage>(cutMargin(wide, w, h), left, top, cache.nextSerial());
    }

    // The inner w x h of a tile drawn with its margin (taking the wide surface); null when
    // nothing is in it: sparse looks (a few shapes far apart) leave many tiles empty, and
    // those keep no pixels at all.
    static cairo_surface_t* cutMargin(cairo_surface_t* wide, int w, int h) {
        return cutTileMargin(wide, w, h);
    }

    void addImage(ImagePtr image, int ax, int ay, const PixelRect& clip, runtime::Color tint = {}) {
        if (image->surface == nullptr) {
            return;
        }
        const PixelRect extent{ax + image->left, ay + image->top,
                               ax + image->left + cairo_image_surface_get_width(image->surface),
                               ay + image->top + cairo_image_surface_get_height(image->surface)};
        if (extent.overlaps(clip)) {
            DrawItem item{std::move(image), ax, ay, clip, extent.intersect(clip), nullptr, 0};
            item.tint = tint;
            items.push_back(std::move(item));
        }
    }

    ImagePtr rasteriseLook(const runtime::Look& look, int left, int top, int w, int h) {
        return std::make_shared<CachedImage>(drawSurface(look, left, top, w, h), left, top,
                                             cache.nextSerial());
    }

    // Any thread: reads only the look, the scale and the quality.
    cairo_surface_t* drawSurface(const runtime::Look& look, int left, int top, int w, int h) const {
        return drawLookSurface(look, left, top, w, h, box.scale, quality);
    }

    void addText(const runtime::TextField& field, double nx, double ny, const PixelRect& clip) {
        if (field.text().empty()) {
            return;
        }
        TextKey key{field.text(), field.fontSize, field.bold, field.align, box.scale};
        const runtime::Color tint{field.color, 1.0};
        std::uint64_t hash = hashText(0x7E47, key.text);
        for (double v : {key.fontSize, key.scale}) {
            hash = hashDouble(hash, v);
        }
        hash = hashMix(hash, (key.bold ? 1u : 0u) | (static_cast<std::uint64_t>(key.align) << 1));
        ImagePtr image = cache.findText(hash, key);
        TextBox text;
        if (image) {
            ++stats.cacheHits;
            text.width = image->textWidth;
        } else {
            text = metrics.textBox(key.text, key.fontSize, key.bold);
        }
        // Phone text fields keep their text at the top, inside a small gutter, aligned
        // sideways within the field's width.
        double dx = kTextGutter;
        if (field.align == runtime::TextField::Align::Center) {
            dx = (field.width - text.width) / 2;
        } else if (field.align == runtime::TextField::Align::Right) {
            dx = field.width - kTextGutter - text.width;
        }
        auto [ax, ay] = anchor(nx + dx, ny + kTextGutter);
        if (!image) {
            const int w = pixelCeil(text.width * box.scale) + 2 * kPad;
            const int h = pixelCeil(text.height * box.scale) + 2 * kPad;
            if (!PixelRect{ax - kPad, ay - kPad, ax - kPad + w, ay - kPad + h}.overlaps(clip)) {
                return;
            }
            if (ahead) {
                aheadTexts.push_back({hash, std::move(key), -kPad, -kPad, w, h, text.width});
                return;
            }
            image = rasteriseText(key, w, h, text.width);
            cache.insert(hash, key, image);
        }
        addImage(std::move(image), ax, ay, clip, tint);
    }

    ImagePtr rasteriseText(const TextKey& key, int w, int h, double textWidth) {
        ++stats.textsRasterised;
        cairo_surface_t* surface = drawTextSurface(key, w, h);
        auto image = std::make_shared<CachedImage>(surface, -kPad, -kPad, cache.nextSerial());
        image->textWidth = textWidth;
        return image;
    }

    std::vector<ItemSignature> signature() const {
        std::vector<ItemSignature> sig;
        sig.reserve(items.size());
        for (const DrawItem& item : items) {
            std::uint64_t id = item.image ? item.image->serial : item.directId;
            if (item.image && item.image->isMask()) {
                // One mask shown in another colour is another picture.
                const auto alpha = static_cast<std::uint64_t>(std::lround(item.tint.alpha * 255));
                id = hashMix(id, std::uint64_t{item.tint.rgb} << 8 | alpha);
            }
            sig.push_back({id, item.x, item.y, item.clip, item.extent});
        }
        return sig;
    }

    // What differs between two frames: the places of items that came, went or moved. Items
    // that kept their place but changed their stacking order change what overlaps them,
    // and so does everything else: then the whole frame is redrawn.
    void findChanges(const std::vector<ItemSignature>& now) {
        const PixelRect all = wholeFrame();
        damage.clear();
        std::unordered_multimap<std::uint64_t, std::size_t> before;
        before.reserve(lastSignature.size());
        for (std::size_t i = 0; i < lastSignature.size(); ++i) {
            before.emplace(lastSignature[i].hash(), i);
        }
        std::size_t lastMatch = 0;
        bool inOrder = true;
        for (const ItemSignature& item : now) {
            auto [first, last] = before.equal_range(item.hash());
            auto match = std::find_if(
                first, last, [&](const auto& e) { return lastSignature[e.second] == item; });
            if (match == last) {
                damage.add(item.extent);
                continue;
            }
            inOrder = inOrder && match->second >= lastMatch;
            lastMatch = match->second;
            before.erase(match);
        }
        for (const auto& [hash, index] : before) {
            damage.add(lastSignature[index].extent);
        }
        damage.clipTo(all);
        if (!inOrder || damage.empty()) {
            damage.clear();
            damage.add(all);
        }
    }

    PixelRect wholeFrame() const {
        return {0, 0, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame)};
    }

    // Composes the damaged rectangles only, all in one pass under one clip.
    void compose() {
        cairo_t* cr = cairo_create(frame);
        for (const PixelRect& r : damage.rects()) {
            cairo_rectangle(cr, r.x0, r.y0, r.width(), r.height());
        }
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        setRgb(cr, settings.marginColor);
        cairo_paint(cr);
        const PixelRect stage = stageRect();
        cairo_rectangle(cr, stage.x0, stage.y0, stage.x1 - stage.x0, stage.y1 - stage.y0);
        setRgb(cr, settings.stageColor);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const DrawItem& item : items) {
            if (!damage.overlaps(item.extent)) {
                continue;
            }
            cairo_save(cr);
            cairo_rectangle(cr, item.clip.x0, item.clip.y0, item.clip.x1 - item.clip.x0,
                            item.clip.y1 - item.clip.y0);
            cairo_clip(cr);
            if (item.image && item.image->isMask()) {
                setColor(cr, item.tint);
                cairo_mask_surface(cr, item.image->surface, item.x + item.image->left,
                                   item.y + item.image->top);
            } else if (item.image) {
                cairo_set_source_surface(cr, item.image->surface, item.x + item.image->left,
                                         item.y + item.image->top);
                cairo_paint(cr);
            } else {
                cairo_set_antialias(cr, antialiasFor(quality));
                cairo_translate(cr, item.x, item.y);
                cairo_scale(cr, box.scale, box.scale);
                drawLook(cr, *item.direct);
            }
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(frame);
    }
};

Renderer::Renderer(RendererSettings settings) : impl_(std::make_unique<Impl>(settings)) {
    resize(1, 1);
}

Renderer::~Renderer() = default;

void Renderer::resize(int pixelWidth, int pixelHeight) {
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    if (impl_->frame != nullptr && width() == pixelWidth && height() == pixelHeight) {
        return;
    }
    if (impl_->frame != nullptr) {
        cairo_surface_destroy(impl_->frame);
    }
    impl_->frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    const double oldScale = impl_->box.scale;
    impl_->box = fitStage(pixelWidth, pixelHeight, impl_->scaleMode);
    // Images of another scale will not be asked for again, nor will the fonts of the sizes
    // they were drawn at: Pango keeps every size it has loaded until told otherwise, which
    // would let a user dragging the window's corner about fill the memory with fonts.
    if (impl_->box.scale != oldScale) {
        impl_->cache.clear();
        impl_->tiled.clear();
        impl_->parted.clear();
        PangoFontMap* fonts = currentFontMap();
        if (PANGO_IS_FC_FONT_MAP(fonts)) {
            pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fonts));
        }
        // What was freed here lies scattered in the allocator's arenas; hand the whole
        // pages back, so that memory follows the window size rather than its history.
        malloc_trim(0);
    }
    impl_->cache.setBudget(impl_->budgetFor(pixelWidth, pixelHeight));
    impl_->dirty = true;
}

void Renderer::setScaleMode(services::ScaleMode mode) {
    impl_->scaleMode = mode;
    const double oldScale = impl_->box.scale;
    impl_->box = fitStage(width(), height(), mode);
    if (impl_->box.scale != oldScale) {
        impl_->cache.clear();
        impl_->tiled.clear();
        impl_->parted.clear();
    }
    impl_->dirty = true;
}

void Renderer::setQuality(services::RenderQuality quality) {
    impl_->quality = quality;
    impl_->dirty = true;
}

const Letterbox& Renderer::letterbox() const {
    return impl_->box;
}

bool Renderer::render(const runtime::Stage& stage) {
    Impl& m = *impl_;
    m.items.clear();
    m.stretched.clear();
    m.cache.beginFrame();
    // The margins are screen too: what the layout puts beside the stage shows there.
    m.collect(stage, 0, 0, PixelRect{0, 0, width(), height()});
    m.runJobs();
    if (m.dropBefore) {
        // The frame's own images are in `items` and so stay, whatever the cache lets go.
        m.cache.dropUnusedBefore(*m.dropBefore);
        m.tiled.clear();
        m.parted.clear();
        m.dropBefore.reset();
    }
    if (m.dropUnshown) {
        // No frame counts as frame 0: what none has found since it came ahead is unused.
        m.cache.dropUnusedBefore(1);
        m.dropUnshown = false;
    }
    std::vector<ItemSignature> sig = m.signature();
    m.stats.cachedBytes = m.cache.bytes();
    m.stats.cachedImages = m.cache.size();
    m.stats.evictions = m.cache.evictions();
    if (!m.dirty && sig == m.lastSignature) {
        ++m.stats.framesUnchanged;
        m.items.clear();
        return false;
    }
    m.stats.frameBytes = 0;
    for (const DrawItem& item : m.items) {
        // Tiles and texts each appear once; a look shown twice is counted twice, which is
        // rare enough not to be worth a set.
        m.stats.frameBytes += item.image ? item.image->bytes() : 0;
    }
    if (m.dirty) {
        m.damage.clear();
        m.damage.add(m.wholeFrame());
    } else {
        m.findChanges(sig);
    }
    m.compose();
    m.lastSignature = std::move(sig);
    m.dirty = false;
    ++m.stats.framesDrawn;
    // The frame is done; evicted images need not outlive it.
    m.items.clear();
    return true;
}

void Renderer::invalidate() {
    impl_->dirty = true;
}

void Renderer::dropUnseen() {
    // The frame drawn last is the screen being left; the next one is the screen entered.
    impl_->dropBefore = impl_->cache.frame();
}

void Renderer::dropUnshown() {
    impl_->dropUnshown = true;
}

std::size_t Renderer::cacheBudget() const {
    return impl_->cache.budget();
}

const std::vector<PixelRect>& Renderer::changedAreas() const {
    return impl_->damage.rects();
}

PixelRect Renderer::changedArea() const {
    return impl_->damage.bounds();
}

cairo_surface_t* Renderer::frame() const {
    return impl_->frame;
}
int Renderer::width() const {
    return cairo_image_surface_get_width(impl_->frame);
}
int Renderer::height() const {
    return cairo_image_surface_get_height(impl_->frame);
}
const unsigned char* Renderer::pixels() const {
    return cairo_image_surface_get_data(impl_->frame);
}
int Renderer::stride() const {
    return cairo_image_surface_get_stride(impl_->frame);
}

std::uint32_t Renderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return 0;
    }
    const unsigned char* row = pixels() + static_cast<std::ptrdiff_t>(y) * stride();
    std::uint32_t value;
    std::copy_n(row + static_cast<std::ptrdiff_t>(x) * 4, 4,
                reinterpret_cast<unsigned char*>(&value));
    return value;
}

bool Renderer::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(impl_->frame, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::vector<RasterTask> Renderer::missingImages(const runtime::Stage& stage, std::size_t room) {
    Impl& m = *impl_;
    const RenderStats counted = m.stats;
    m.items.clear();
    m.stretched.clear();
    m.jobs.clear();
    m.ahead = true;
    m.collect(stage, 0, 0, PixelRect{0, 0, width(), height()});
    m.ahead = false;
    m.stats = counted;
    std::vector<RasterTask> tasks;
    std::size_t bytes = 0;
    const int q = static_cast<int>(m.quality);
    auto fits = [&](const RasterTask& task) {
        bytes += task.bytes();
        return bytes <= room;
    };
    // Texts first: they take little memory and, shaped by Pango, the longest per pixel.
    for (RasterTask& text : m.aheadTexts) {
        if (fits(text)) {
            tasks.push_back(std::move(text));
        } else {
            ++m.stats.imagesLeftOut;
        }
    }
    for (const RasterJob& job : m.jobs) {
        RasterTask task{job.hash,  LookKey{*job.look, m.box.scale, q, job.tile, job.mask},
                        job.left,  job.top,
                        job.width, job.height};
        if (fits(task)) {
            tasks.push_back(std::move(task));
        } else {
            ++m.stats.imagesLeftOut;
        }
    }
    m.aheadTexts.clear();
    m.jobs.clear();
    m.items.clear();
    m.stretched.clear();
    return tasks;
}

std::size_t Renderer::adoptImages(std::vector<RasterTask>& done) {
    Impl& m = *impl_;
    std::size_t adopted = 0;
    for (RasterTask& task : done) {
        if (!task.done) {
            continue;
        }
        cairo_surface_t* surface = std::exchange(task.surface, nullptr);
        // A frame may have needed the image before it was ready, or the scale changed.
        bool wanted = false;
        if (const LookKey* look = std::get_if<LookKey>(&task.key)) {
            wanted = look->scale == m.box.scale && look->quality == static_cast<int>(m.quality) &&
                     !m.cache.findLook(task.hash, look->look, look->scale, look->quality,
                                       look->tile, look->mask);
        } else {
            const TextKey& text = std::get<TextKey>(task.key);
            wanted = text.scale == m.box.scale && !m.cache.findText(task.hash, text);
        }
        if (!wanted) {
            if (surface != nullptr) {
                cairo_surface_destroy(surface);
            }
            continue;
        }
        auto image =
            std::make_shared<CachedImage>(surface, task.left, task.top, m.cache.nextSerial());
        image->textWidth = task.textWidth;
        // Not shown yet: at the collection point, what was got ready for a screen the user
        // did not go to is let go with the screen left, and the screens one tap from the new
        // one are got ready anew.
        m.cache.insert(task.hash, std::move(task.key), std::move(image), false);
        ++m.stats.imagesPrepared;
        ++adopted;
    }
    return adopted;
}

std::size_t Renderer::cachedBytes() const {
    return impl_->cache.bytes();
}

void RasterTask::run() {
    if (const TextKey* text = std::get_if<TextKey>(&key)) {
        surface = drawTextSurface(*text, width, height);
    } else {
        const LookKey& look = std::get<LookKey>(key);
        const auto quality = static_cast<services::RenderQuality>(look.quality);
        if (look.tile < 0) {
            surface = drawLookSurface(look.look, left, top, width, height, look.scale, quality,
                                      look.mask);
        } else {
            surface = cutTileMargin(drawLookSurface(look.look, left - kTileMargin,
                                                    top - kTileMargin, width + 2 * kTileMargin,
                                                    height + 2 * kTileMargin, look.scale, quality),
                                    width, height);
        }
    }
    done = true;
}

std::size_t RasterTask::bytes() const {
    const LookKey* look = std::get_if<LookKey>(&key);
    const bool mask = look == nullptr || look->mask;
    return static_cast<std::size_t>(cairo_format_stride_for_width(formatFor(mask), width)) *
           static_cast<std::size_t>(height);
}

RasterTask::~RasterTask() {
    if (surface != nullptr) {
        cairo_surface_destroy(surface);
    }
}

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}
const PangoTextMetrics& Renderer::textMetrics() const {
    return impl_->metrics;
}

} // namespace plectaro::desktop
