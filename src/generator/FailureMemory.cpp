#include "generator/FailureMemory.h"

namespace QuillmoorGames::WordGame {

void FailureMemory::Grow(StopMeter& meter) {
    retiredTable_ = {};
    retiredTags_ = {};
    std::vector<Entry> old = std::move(table_);
    std::vector<uint8_t> oldTags = std::move(tags_);
    // The new table is megabytes of fresh memory: filled in pieces, and a stop before it is ready
    // keeps the old one.
    if (!ChargedFill(&meter, table_, old.size() * 2) || !ChargedFill(&meter, tags_, old.size() * 2)) {
        std::swap(table_, old);
        std::swap(tags_, oldTags);
        Retire(old, oldTags);
        return;
    }
    const size_t mask = table_.size() - 1;
    live_ = 0;
    // A move lands anywhere in megabytes: a cache miss or two, and a probe.
    ChargedCount moves(&meter, kUnitsPerMove);
    for (const Entry& e : old) {
        if (moves.Next()) {
            Retire(old, oldTags);
            return;
        }
        if (!Live(e)) continue;
        const size_t hash = Hash(e.key);
        size_t at = hash & mask;
        for (int k = 0; k < kWindow; ++k, at = (at + 1) & mask) {
            if (!Live(table_[at])) {
                Put(at, e, hash);
                ++live_;
                break;
            }
        }
    }
}

}  // namespace QuillmoorGames::WordGame
