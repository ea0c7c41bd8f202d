/*
 * Stores textures by key and frees the least recently used ones when their bytes pass the budget.
 * `map_` finds an entry and `order_` keeps the same keys by last use, with each slot holding its
 * place in the list; these two and `bytes_` must change together. Returned pointers last until the
 * entry is trimmed, replaced or cleared.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

size_t TextureCache::EntryBytes(const std::string& key, const Entry& entry) {
    size_t bytes = size_t(std::max(entry.width, 0)) * size_t(std::max(entry.height, 0)) * 4;
    if (entry.surface)
        bytes += size_t(std::max(entry.surface->pitch, 0)) * size_t(std::max(entry.surface->h, 0));
    return bytes + kEntryOverhead + key.size();
}

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    Slot& s = it->second;
    s.lastFrame = frame_;
    // Splicing moves the list node itself, so `s.order` stays valid.
    order_.splice(order_.begin(), order_, s.order);
    return &s.entry;
}

const TextureCache::Entry* TextureCache::Insert(const std::string& key, Entry entry) {
    auto old = map_.find(key);
    if (old != map_.end()) {
        bytes_ -= old->second.bytes;
        // Pointers handed out earlier for this key become invalid here.
        Free(old->second.entry);
        order_.erase(old->second.order);
        map_.erase(old);
    }
    order_.push_front(key);
    Slot slot;
    slot.entry = entry;
    slot.bytes = EntryBytes(key, entry);
    slot.lastFrame = frame_;
    slot.order = order_.begin();
    bytes_ += slot.bytes;
    auto [it, inserted] = map_.emplace(key, slot);
    // The new entry carries the current frame, so Trim stops before it and `it` stays valid, even
    // when this entry alone exceeds the budget.
    Trim();
    return &it->second.entry;
}

void TextureCache::Trim() {
    // Oldest first; stop at the first entry of this frame (everything after it is newer).
    while (bytes_ > maxBytes_ && !order_.empty()) {
        auto it = map_.find(order_.back());
        if (it->second.lastFrame == frame_) break;
        bytes_ -= it->second.bytes;
        Free(it->second.entry);
        map_.erase(it);
        order_.pop_back();
    }
}

void TextureCache::Clear() {
    for (auto& [key, slot] : map_) Free(slot.entry);
    map_.clear();
    order_.clear();
    bytes_ = 0;
}

void TextureCache::Free(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e = Entry{};
}

}  // namespace engine::sdl
