#pragma once

#include "platform/runtime/look.hpp"
#include "platform/runtime/text_field.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace plectaro::web {

// One rasterised look or text, kept by the page as an offscreen canvas under `id`.
// left/top place it relative to the point it is anchored at, in canvas pixels.
struct CachedImage {
    int id = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    double textWidth = 0; // a text's logical width in stage units, to align it
    std::size_t bytes() const { return static_cast<std::size_t>(width) * height * 4; }
};

struct LookKey {
    runtime::Look look;
    double scale;
};

struct TextKey {
    std::string text;
    double fontSize;
    bool bold;
    std::uint32_t color;
    runtime::TextField::Align align;
    double scale;
};

// Least-recently-used images within a byte budget, as on the desktop. Keys are found by
// hash and confirmed by content, so a hash collision never shows a stale image. Images
// used by the frame being built are never evicted until it is done (trim()).
class ImageCache {
public:
    ImageCache(std::size_t budgetBytes, std::function<void(int id)> release)
        : budget_(budgetBytes), release_(std::move(release)) {}
    ~ImageCache() { clear(); }
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    std::optional<CachedImage> findLook(std::uint64_t hash, const runtime::Look& look,
                                        double scale);
    std::optional<CachedImage> findText(std::uint64_t hash, const TextKey& key);
    void insert(std::uint64_t hash, std::variant<LookKey, TextKey> key, const CachedImage& image);
    // Frees the least recently used images until the cache fits its budget again.
    void trim();
    void clear();
    int nextId() { return ++ids_; }

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return slots_.size(); }
    std::uint64_t evictions() const { return evictions_; }

private:
    struct Slot {
        std::variant<LookKey, TextKey> key;
        CachedImage image;
        std::list<std::pair<std::uint64_t, int>>::iterator lru;
    };
    template <class Match> std::optional<CachedImage> find(std::uint64_t hash, Match match);

    std::size_t budget_;
    std::function<void(int)> release_;
    std::size_t bytes_ = 0;
    std::uint64_t evictions_ = 0;
    int ids_ = 0;
    std::unordered_multimap<std::uint64_t, Slot> slots_;
    // (hash, id), most recently used first.
    std::list<std::pair<std::uint64_t, int>> lru_;
};

} // namespace plectaro::web
