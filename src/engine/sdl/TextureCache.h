#pragma once
// A cache of renderer textures (and, where resampling needs it, their pixels), keyed by a text that
// names what was drawn and at which pixel size, with a budget in bytes: the pixels of the texture
// and of a kept surface, plus a fixed charge per entry for its key and bookkeeping, so thousands of
// small texts count as well as one large picture. Least recently used entries go first once the
// budget is exceeded, but never an entry used in the current frame: a frame can overshoot the
// budget rather than thrash. Long play meets ever new texts (every level's words and titles) and
// sizes (a scale tween draws a picture at many sizes); the budget is what keeps memory flat.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // owned by the cache
        SDL_Surface* surface = nullptr;  // owned by the cache; ARGB8888 pixels, when kept
        int width = 0, height = 0;       // texture size in pixels
    };

    // What an entry's key, map node and texture object cost beside its pixels (an estimate).
    static constexpr size_t kEntryOverhead = 512;
    // The bytes an entry counts for: its texture's pixels (width x height x 4), the kept surface's
    // rows, and kEntryOverhead.
    static size_t EntryBytes(const std::string& key, const Entry& entry);

    explicit TextureCache(size_t maxBytes) : maxBytes_(maxBytes) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Starts a frame: entries used from now on are kept until the next frame.
    void BeginFrame() { ++frame_; }
    // The entry for `key`, marked as used, or null.
    const Entry* Find(const std::string& key);
    // Stores an entry (taking ownership of its texture and surface), then trims to the budget.
    const Entry* Insert(const std::string& key, Entry entry);
    void Clear();

    size_t Count() const { return map_.size(); }
    size_t Bytes() const { return bytes_; }
    size_t MaxBytes() const { return maxBytes_; }
    // A new budget; the next Insert trims to it.
    void SetMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }

  private:
    struct Slot {
        Entry entry;
        size_t bytes = 0;
        long lastFrame = 0;
        std::list<std::string>::iterator order;
    };
    void Trim();
    static void Free(Entry& e);

    size_t maxBytes_;
    size_t bytes_ = 0;
    long frame_ = 0;
    std::unordered_map<std::string, Slot> map_;
    std::list<std::string> order_;  // most recently used first
};

}  // namespace engine::sdl
