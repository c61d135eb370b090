#pragma once

#include "platform/runtime/look.hpp"
#include "platform/runtime/text_field.hpp"

#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

namespace plectaro::desktop {

// One rasterised look or text. left/top place the image relative to the point it is
// anchored at (the node's origin in window pixels). A text is kept as an A8 coverage mask,
// a quarter of its colour image, and painted through in whatever colour it is shown in. Frames in
// flight share ownership, so an image evicted while a frame still shows it lives until that frame
// is done.
struct CachedImage {
    CachedImage(cairo_surface_t* s, int l, int t, std::uint64_t id);
    ~CachedImage();
    CachedImage(const CachedImage&) = delete;
    CachedImage& operator=(const CachedImage&) = delete;

    cairo_surface_t* surface;
    int left;
    int top;
    std::uint64_t serial; // unique for the run: tells frames apart without comparing pixels
    double textWidth = 0; // a text's logical width in stage units, to align it without Pango
    std::size_t bytes() const;
    // Coverage only (CAIRO_FORMAT_A8): the frame's item carries the colour.
    bool isMask() const;
};
using ImagePtr = std::shared_ptr<const CachedImage>;

struct LookKey {
    runtime::Look look;
    double scale;
    int quality;
    // Which tile of a look too big for one image, row by row; -1 for the whole look.
    int tile = -1;
    // The look's letters as coverage, drawn without their colour (see maskOf).
    bool mask = false;
};

// A text's coverage does not depend on its colour, so one image serves every colour.
struct TextKey {
    std::string text;
    double fontSize;
    bool bold;
    runtime::TextField::Align align;
    double scale;
};

// Least-recently-used images within a byte budget. Keys are found by hash and confirmed by
// content, so neither a reused address nor a hash collision can show a stale image. Each
// image remembers the last frame that used it, so what a screen no longer shows can go.
class ImageCache {
public:
    explicit ImageCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    ImagePtr findLook(std::uint64_t hash, const runtime::Look& look, double scale, int quality,
                      int tile = -1, bool mask = false);
    ImagePtr findText(std::uint64_t hash, const TextKey& key);
    // `shown` false: an image got ready for a frame yet to come, which counts as used only
    // once a frame finds it (see dropUnusedBefore).
    void insert(std::uint64_t hash, std::variant<LookKey, TextKey> key, ImagePtr image,
                bool shown = true);
    void clear();

    // Images found or inserted from now on count as used in a new frame.
    void beginFrame() { ++frame_; }
    std::uint64_t frame() const { return frame_; }
    // Drops every image no frame since `frame` (that one included) has used.
    void dropUnusedBefore(std::uint64_t frame);
    void setBudget(std::size_t budgetBytes);
    std::size_t budget() const { return budget_; }

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return slots_.size(); }
    std::uint64_t evictions() const { return evictions_; }
    std::uint64_t nextSerial() { return ++serials_; }

private:
    struct Slot {
        std::variant<LookKey, TextKey> key;
        ImagePtr image;
        std::list<std::pair<std::uint64_t, std::uint64_t>>::iterator lru;
        std::uint64_t lastUsed = 0;
    };
    template <class Match> ImagePtr find(std::uint64_t hash, Match match);
    void trim();
    void evict(std::unordered_multimap<std::uint64_t, Slot>::iterator it);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t evictions_ = 0;
    std::uint64_t serials_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_multimap<std::uint64_t, Slot> slots_;
    // (hash, serial), most recently used first.
    std::list<std::pair<std::uint64_t, std::uint64_t>> lru_;
};

} // namespace plectaro::desktop
