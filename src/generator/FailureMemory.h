#pragma once
// FailureMemory: the search's memory of failed states, which cuts the tail of slow seeds. A call that
// fails with no success anywhere inside it depends only on the free cells, the valid cells, the word
// lengths, its letter index and its last cell, and so do the number of random draws and placement
// steps it makes. Such failures are remembered here; met again, the search skips the call, adds its
// steps and advances the random source by exactly its draws, so the board a seed produces does not
// change.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "generator/StopMeter.h"

namespace QuillmoorGames::WordGame {

// What is kept: (free cells, valid cells, word lengths, letter index, last cell) -> the draws and
// steps the plain search spends before it returns false there. Only boards of at most 64 cells, so a
// cell set is one 64-bit mask. A bounded open-addressed table: when a probe window is full the smallest
// entry gives way, which loses only a shortcut, never correctness. Entries of earlier searches are told
// apart by their word-list key (keys grow across searches), so starting a search clears nothing.
class FailureMemory {
  public:
    struct Key {
        uint64_t free = 0;
        uint64_t member = 0;
        uint64_t position = 0;  // words key << 32 | letter index << 16 | last cell + 1
    };
    struct Entry {
        Key key;
        uint64_t draws = 0;
        uint64_t steps = 0;
    };

    static Key MakeKey(uint64_t free, uint64_t member, uint32_t wordsKey, int32_t letterIndex, int32_t last) {
        return Key{
            free, member,
            uint64_t(wordsKey) << 32 | uint64_t(uint16_t(letterIndex)) << 16 | uint64_t(uint16_t(last + 1))};
    }

    // Starts a search: word-list keys below `firstKey` belong to earlier searches.
    void Begin(uint32_t firstKey) {
        firstKey_ = firstKey;
        live_ = 0;
    }

    const Entry* Find(const Key& key) const {
        if (table_.empty()) return nullptr;
        const size_t mask = table_.size() - 1;
        const size_t hash = Hash(key);
        const uint8_t tag = Tag(hash);
        size_t at = hash & mask;
        // Most keys asked for are not there: their tags, a byte per entry, settle that without touching
        // the entries, which do not stay in the cache once the table is large.
        for (int k = 0; k < kWindow; ++k, at = (at + 1) & mask) {
            if (tags_[at] != tag) continue;
            const Entry& e = table_[at];
            if (e.key.position == key.position && e.key.free == key.free && e.key.member == key.member)
                return &e;
        }
        return nullptr;
    }

    void Remember(const Key& key, uint64_t draws, uint64_t steps, StopMeter& meter) {
        if (table_.empty()) {
            table_.assign(kInitial, Entry{});
            tags_.assign(kInitial, 0);
        }
        // Grown at half load, so that a full probe window is rare until the largest size.
        if (live_ * 2 >= table_.size() && table_.size() < kLargest) Grow(meter);
        const size_t mask = table_.size() - 1;
        const size_t hash = Hash(key);
        size_t at = hash & mask;
        size_t smallest = table_.size();
        for (int k = 0; k < kWindow; ++k, at = (at + 1) & mask) {
            if (!Live(table_[at])) {
                Put(at, Entry{key, draws, steps}, hash);
                ++live_;
                return;
            }
            if (smallest == table_.size() || table_[at].steps < table_[smallest].steps) smallest = at;
        }
        if (table_[smallest].steps <= steps) Put(smallest, Entry{key, draws, steps}, hash);
    }

  private:
    static constexpr int kWindow = 8;
    static constexpr uint64_t kUnitsPerMove = 32;
    static constexpr size_t kInitial = 1024;
    // 21 MB per search object at most, reached only by searches that run for seconds.
    static constexpr size_t kLargest = size_t(1) << 19;

    static uint8_t Tag(size_t hash) { return uint8_t(hash >> 56) | 1; }
    void Put(size_t at, const Entry& e, size_t hash) {
        table_[at] = e;
        tags_[at] = Tag(hash);
    }

    bool Live(const Entry& e) const { return e.key.position != 0 && (e.key.position >> 32) >= firstKey_; }

    static size_t Hash(const Key& key) {
        uint64_t h = key.free * 0x9E3779B97F4A7C15ull;
        h ^= (key.member + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= key.position * 0x165667B19E3779F9ull;
        return size_t(h ^ (h >> 31));
    }

    // Moves the entries into a table twice the size. A stop seen half-way loses the entries not yet
    // moved: a shortcut each, never a result. Megabytes take a millisecond to hand back to the system,
    // so the tables a stopped grow leaves are kept until the next grow or the end of the search
    // object, rather than freed while the search unwinds.
    void Grow(StopMeter& meter);
    void Retire(std::vector<Entry>& entries, std::vector<uint8_t>& tags) {
        retiredTable_ = std::move(entries);
        retiredTags_ = std::move(tags);
    }

    std::vector<Entry> table_;
    std::vector<uint8_t> tags_;        // per entry: a byte of its key's hash, 0 for none yet
    std::vector<Entry> retiredTable_;  // what a stopped grow left, freed later
    std::vector<uint8_t> retiredTags_;
    uint32_t firstKey_ = 1;
    size_t live_ = 0;  // entries of this search (an estimate once earlier ones were overwritten)

  public:
    // Word-list keys: one per distinct sequence of lengths within a search.
    uint32_t nextKey = 1;
    std::unordered_map<std::string, uint32_t> keys;
};

}  // namespace QuillmoorGames::WordGame
