#include "platform/desktop/image_cache.hpp"

#include "platform/desktop/look_drawing.hpp"

#include <algorithm>
#include <iterator>

namespace plectaro::desktop {

CachedImage::CachedImage(cairo_surface_t* s, int l, int t, std::uint64_t id)
    : surface(s), left(l), top(t), serial(id) {}

CachedImage::~CachedImage() {
    if (surface != nullptr) {
        cairo_surface_destroy(surface);
    }
}

std::size_t CachedImage::bytes() const {
    if (surface == nullptr) {
        return 0;
    }
    return static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
           static_cast<std::size_t>(cairo_image_surface_get_height(surface));
}

bool CachedImage::isMask() const {
    return surface != nullptr && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8;
}

template <class Match> ImagePtr ImageCache::find(std::uint64_t hash, Match match) {
    auto [first, last] = slots_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (match(it->second.key)) {
            lru_.splice(lru_.begin(), lru_, it->second.lru);
            it->second.lastUsed = frame_;
            return it->second.image;
        }
    }
    return nullptr;
}

ImagePtr ImageCache::findLook(std::uint64_t hash, const runtime::Look& look, double scale,
                              int quality, int tile, bool mask) {
    return find(hash, [&](const std::variant<LookKey, TextKey>& key) {
        const LookKey* k = std::get_if<LookKey>(&key);
        return k != nullptr && k->scale == scale && k->quality == quality && k->tile == tile &&
               k->mask == mask && sameLook(k->look, look);
    });
}

ImagePtr ImageCache::findText(std::uint64_t hash, const TextKey& wanted) {
    return find(hash, [&](const std::variant<LookKey, TextKey>& key) {
        const TextKey* k = std::get_if<TextKey>(&key);
        return k != nullptr && k->scale == wanted.scale && k->fontSize == wanted.fontSize &&
               k->bold == wanted.bold && k->align == wanted.align && k->text == wanted.text;
    });
}

void ImageCache::insert(std::uint64_t hash, std::variant<LookKey, TextKey> key, ImagePtr image,
                        bool shown) {
    lru_.emplace_front(hash, image->serial);
    bytes_ += image->bytes();
    slots_.emplace(hash, Slot{std::move(key), std::move(image), lru_.begin(), shown ? frame_ : 0});
    trim();
}

void ImageCache::evict(std::unordered_multimap<std::uint64_t, Slot>::iterator it) {
    bytes_ -= it->second.image->bytes();
    lru_.erase(it->second.lru);
    slots_.erase(it);
    ++evictions_;
}

void ImageCache::dropUnusedBefore(std::uint64_t frame) {
    for (auto it = slots_.begin(); it != slots_.end();) {
        auto next = std::next(it);
        if (it->second.lastUsed < frame) {
            evict(it);
        }
        it = next;
    }
}

void ImageCache::setBudget(std::size_t budgetBytes) {
    budget_ = budgetBytes;
    trim();
}

void ImageCache::trim() {
    // The newest image always stays, even when it alone is over budget.
    while (bytes_ > budget_ && lru_.size() > 1) {
        auto [hash, serial] = lru_.back();
        auto [first, last] = slots_.equal_range(hash);
        auto it = std::find_if(first, last, [serial = serial](const auto& slot) {
            return slot.second.image->serial == serial;
        });
        if (it == last) {
            lru_.pop_back(); // cannot happen: every listed image has its slot
            continue;
        }
        evict(it);
    }
}

void ImageCache::clear() {
    slots_.clear();
    lru_.clear();
    bytes_ = 0;
}

} // namespace plectaro::desktop
