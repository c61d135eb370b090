/*
 * Keeps images in a multimap by content hash and, beside it, a list of (hash, id) pairs in order
 * of use. A lookup compares full keys among equal hashes and moves the hit to the front of the
 * list. insert() only adds and may pass the budget, so the caller has to run trim() once the frame
 * is done.
 */
#include "platform/web/image_cache.hpp"

#include "platform/runtime/look_identity.hpp"

namespace plectaro::web {

template <class Match>
std::optional<CachedImage> ImageCache::find(std::uint64_t hash, Match match) {
    auto [first, last] = slots_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (match(it->second.key)) {
            // splice relinks the node without invalidating iterators, so the position stored in
            // the slot stays good.
            lru_.splice(lru_.begin(), lru_, it->second.lru);
            return it->second.image;
        }
    }
    return std::nullopt;
}

std::optional<CachedImage> ImageCache::findLook(std::uint64_t hash, const runtime::Look& look,
                                                double scale) {
    return find(hash, [&](const std::variant<LookKey, TextKey>& key) {
        const auto* k = std::get_if<LookKey>(&key);
        return k != nullptr && k->scale == scale && runtime::sameLook(k->look, look);
    });
}

std::optional<CachedImage> ImageCache::findText(std::uint64_t hash, const TextKey& wanted) {
    return find(hash, [&](const std::variant<LookKey, TextKey>& key) {
        const auto* k = std::get_if<TextKey>(&key);
        return k != nullptr && k->text == wanted.text && k->fontSize == wanted.fontSize &&
               k->bold == wanted.bold && k->color == wanted.color && k->align == wanted.align &&
               k->scale == wanted.scale;
    });
}

void ImageCache::insert(std::uint64_t hash, std::variant<LookKey, TextKey> key,
                        const CachedImage& image) {
    lru_.emplace_front(hash, image.id);
    slots_.emplace(hash, Slot{std::move(key), image, lru_.begin()});
    bytes_ += image.bytes();
}

void ImageCache::trim() {
    // Exactly on budget counts as fitting: under 64 MiB, one 4096 by 4096 image (67108864 bytes)
    // stays until more bytes come in.
    while (bytes_ > budget_ && !lru_.empty()) {
        auto [hash, id] = lru_.back();
        lru_.pop_back();
        auto [first, last] = slots_.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            // Slots can share a hash, so the id picks the one to drop.
            if (it->second.image.id == id) {
                bytes_ -= it->second.image.bytes();
                release_(id);
                slots_.erase(it);
                ++evictions_;
                break;
            }
        }
    }
}

void ImageCache::clear() {
    for (const auto& [hash, slot] : slots_) {
        release_(slot.image.id);
    }
    slots_.clear();
    lru_.clear();
    bytes_ = 0;
}

} // namespace plectaro::web
