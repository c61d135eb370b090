#include "platform/desktop/renderer.hpp"

#include "platform/desktop/image_cache.hpp"
#include "platform/desktop/look_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <malloc.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <unordered_map>
#include <vector>

namespace plectaro::desktop {

namespace {

// Antialiasing needs a pixel of room around the geometry.
constexpr int kPad = 1;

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

// One thing to paint: a cached image at a pixel position, or a look too big to cache.
struct DrawItem {
    ImagePtr image;
    int x = 0;
    int y = 0;
    PixelRect clip;
    const runtime::Look* direct = nullptr;
    // The pixels the item can touch: its image or bounds, cut to its clip.
    PixelRect extent;
};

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

} // namespace

struct Renderer::Impl {
    explicit Impl(RendererSettings s) : settings(s), cache(s.cacheBudgetBytes) {}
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
    // Looks drawn at a node's size for this frame; a deque keeps their addresses.
    std::deque<runtime::Look> stretched;
    std::vector<ItemSignature> lastSignature;
    PixelRect damage;
    bool dirty = true;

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

    void addLook(const runtime::Look& look, double nx, double ny, const PixelRect& clip) {
        if (look.shapes.empty()) {
            return;
        }
        const int q = static_cast<int>(quality);
        const std::uint64_t hash = hashDouble(hashMix(hashLook(look), q), box.scale);
        auto [ax, ay] = anchor(nx, ny);
        ImagePtr image = cache.findLook(hash, look, box.scale, q);
        if (image) {
            ++stats.cacheHits;
        } else {
            TextBox bounds = lookBounds(look, metrics);
            const int left = pixelFloor(bounds.x * box.scale) - kPad;
            const int top = pixelFloor(bounds.y * box.scale) - kPad;
            const int right = pixelCeil((bounds.x + bounds.width) * box.scale) + kPad;
            const int bottom = pixelCeil((bounds.y + bounds.height) * box.scale) + kPad;
            // Not on screen: nothing to rasterise until it scrolls into view.
            if (!PixelRect{ax + left, ay + top, ax + right, ay + bottom}.overlaps(clip)) {
                return;
            }
            if (right - left > settings.largestCachedSide ||
                bottom - top > settings.largestCachedSide) {
                ++stats.looksDrawnDirect;
                const PixelRect extent =
                    PixelRect{ax + left, ay + top, ax + right, ay + bottom}.intersect(clip);
                items.push_back({nullptr, ax, ay, clip, &look, extent});
                return;
            }
            image = rasteriseLook(look, left, top, right - left, bottom - top);
            cache.insert(hash, LookKey{look, box.scale, q}, image);
        }
        PixelRect extent{ax + image->left, ay + image->top,
                         ax + image->left + cairo_image_surface_get_width(image->surface),
                         ay + image->top + cairo_image_surface_get_height(image->surface)};
        if (extent.overlaps(clip)) {
            items.push_back({std::move(image), ax, ay, clip, nullptr, extent.intersect(clip)});
        }
    }

    ImagePtr rasteriseLook(const runtime::Look& look, int left, int top, int w, int h) {
        ++stats.looksRasterised;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, antialiasFor(quality));
        cairo_translate(cr, -left, -top);
        cairo_scale(cr, box.scale, box.scale);
        drawLook(cr, look);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        return std::make_shared<CachedImage>(surface, left, top, cache.nextSerial());
    }

    void addText(const runtime::TextField& field, double nx, double ny, const PixelRect& clip) {
        if (field.text().empty()) {
            return;
        }
        TextKey key{field.text(), field.fontSize, field.bold, field.color, field.align, box.scale};
        std::uint64_t hash = hashText(0x7E47, key.text);
        for (double v : {key.fontSize, key.scale}) {
            hash = hashDouble(hash, v);
        }
        hash = hashMix(hash, (std::uint64_t{key.color} << 8) | (key.bold ? 1u : 0u) |
                                 (static_cast<std::uint64_t>(key.align) << 1));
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
            image = rasteriseText(key, w, h, text.width);
            cache.insert(hash, key, image);
        }
        const PixelRect extent{ax + image->left, ay + image->top,
                               ax + image->left + cairo_image_surface_get_width(image->surface),
                               ay + image->top + cairo_image_surface_get_height(image->surface)};
        if (extent.overlaps(clip)) {
            items.push_back({std::move(image), ax, ay, clip, nullptr, extent.intersect(clip)});
        }
    }

    ImagePtr rasteriseText(const TextKey& key, int w, int h, double textWidth) {
        ++stats.textsRasterised;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, kPad, kPad);
        cairo_scale(cr, box.scale, box.scale);
        PangoLayout* layout = createTextLayout(cr, key.text, key.fontSize, key.bold);
        alignLines(layout, key.align);
        TextBox logical = logicalBox(layout);
        cairo_move_to(cr, -logical.x, -logical.y);
        setRgb(cr, key.color);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        auto image = std::make_shared<CachedImage>(surface, -kPad, -kPad, cache.nextSerial());
        image->textWidth = textWidth;
        return image;
    }

    std::vector<ItemSignature> signature() const {
        std::vector<ItemSignature> sig;
        sig.reserve(items.size());
        for (const DrawItem& item : items) {
            std::uint64_t id = item.image ? item.image->serial : hashLook(*item.direct);
            sig.push_back({id, item.x, item.y, item.clip, item.extent});
        }
        return sig;
    }

    // What differs between two frames: the places of items that came, went or moved. Items
    // that kept their place but changed their stacking order change what overlaps them,
    // and so does everything else: then the whole frame is redrawn.
    PixelRect changedArea(const std::vector<ItemSignature>& now) const {
        const PixelRect all{0, 0, cairo_image_surface_get_width(frame),
                            cairo_image_surface_get_height(frame)};
        std::unordered_multimap<std::uint64_t, std::size_t> before;
        before.reserve(lastSignature.size());
        for (std::size_t i = 0; i < lastSignature.size(); ++i) {
            before.emplace(lastSignature[i].hash(), i);
        }
        PixelRect area;
        std::size_t lastMatch = 0;
        bool inOrder = true;
        for (const ItemSignature& item : now) {
            auto [first, last] = before.equal_range(item.hash());
            auto match = std::find_if(
                first, last, [&](const auto& e) { return lastSignature[e.second] == item; });
            if (match == last) {
                area = area.unite(item.extent);
                continue;
            }
            inOrder = inOrder && match->second >= lastMatch;
            lastMatch = match->second;
            before.erase(match);
        }
        if (!inOrder) {
            return all;
        }
        for (const auto& [hash, index] : before) {
            area = area.unite(lastSignature[index].extent);
        }
        return area.empty() ? all : area.intersect(all);
    }

    void compose(const PixelRect& area) {
        cairo_t* cr = cairo_create(frame);
        cairo_rectangle(cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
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
            if (!item.extent.overlaps(area)) {
                continue;
            }
            cairo_save(cr);
            cairo_rectangle(cr, item.clip.x0, item.clip.y0, item.clip.x1 - item.clip.x0,
                            item.clip.y1 - item.clip.y0);
            cairo_clip(cr);
            if (item.image) {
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
        PangoFontMap* fonts = pango_cairo_font_map_get_default();
        if (PANGO_IS_FC_FONT_MAP(fonts)) {
            pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fonts));
        }
        // What was freed here lies scattered in the allocator's arenas; hand the whole
        // pages back, so that memory follows the window size rather than its history.
        malloc_trim(0);
    }
    impl_->dirty = true;
}

void Renderer::setScaleMode(services::ScaleMode mode) {
    impl_->scaleMode = mode;
    const double oldScale = impl_->box.scale;
    impl_->box = fitStage(width(), height(), mode);
    if (impl_->box.scale != oldScale) {
        impl_->cache.clear();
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
    // The margins are screen too: what the layout puts beside the stage shows there.
    m.collect(stage, 0, 0, PixelRect{0, 0, width(), height()});
    std::vector<ItemSignature> sig = m.signature();
    m.stats.cachedBytes = m.cache.bytes();
    m.stats.cachedImages = m.cache.size();
    m.stats.evictions = m.cache.evictions();
    if (!m.dirty && sig == m.lastSignature) {
        ++m.stats.framesUnchanged;
        m.items.clear();
        return false;
    }
    m.damage = m.dirty ? PixelRect{0, 0, width(), height()} : m.changedArea(sig);
    m.compose(m.damage);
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

PixelRect Renderer::changedArea() const {
    return impl_->damage;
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

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}
const PangoTextMetrics& Renderer::textMetrics() const {
    return impl_->metrics;
}

} // namespace plectaro::desktop
