#include "generator/WordRegionFitter.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace QuillmoorGames::WordGame {
namespace {

size_t HashState(uint64_t lengths, int32_t region) {
    uint64_t h = lengths * 0x9E3779B97F4A7C15ull ^ (uint64_t(uint32_t(region)) * 0xC2B2AE3D27D4EB4Full);
    return size_t(h ^ (h >> 29));
}

}  // namespace

bool WordRegionFitter::Fit(std::span<const int32_t> capacities, std::span<const int32_t> wordSizes) {
    capacities_ = capacities;
    sizes_ = wordSizes;
    assigned_.clear();
    assignedStart_.clear();

    // Unequal totals can never fill every region exactly, whatever the order of trials.
    if (Charge(capacities.size() + wordSizes.size())) return false;
    const int64_t cells = std::accumulate(capacities.begin(), capacities.end(), int64_t(0));
    const int64_t letters = std::accumulate(wordSizes.begin(), wordSizes.end(), int64_t(0));
    if (cells != letters) return false;
    if (!AllCapacitiesAreSums(capacities, wordSizes)) return false;

    // The multiset of remaining lengths as a mixed-radix number: one digit per distinct length, holding
    // how many words of that length remain. Digits in the order each length first appears.
    const size_t count = wordSizes.size();
    if (!ChargedFill(meter_, weight_, count) || !ChargedFill(meter_, assignedCount_, capacities.size()))
        return false;
    assigned_.reserve(count);
    memo_ = true;
    uint64_t radix = 1;
    uint64_t code = 0;
    // Distinct lengths in the order they first appear, with their counts (few: a linear search).
    lengths_.clear();
    counts_.clear();
    for (size_t i = 0; i < count; ++i) {
        if (Charge(lengths_.size() + 1)) return false;
        const auto at = std::find(lengths_.begin(), lengths_.end(), wordSizes[i]);
        if (at == lengths_.end()) {
            lengths_.push_back(wordSizes[i]);
            counts_.push_back(1);
        } else {
            ++counts_[size_t(at - lengths_.begin())];
        }
    }
    digits_.assign(lengths_.size(), 0);
    for (size_t d = 0; d < lengths_.size() && memo_; ++d) {
        const uint64_t same = counts_[d];
        digits_[d] = radix;
        code += same * radix;
        if (radix > std::numeric_limits<uint64_t>::max() / (same + 1))
            memo_ = false;
        else
            radix *= same + 1;
    }
    if (memo_) {
        for (size_t i = 0; i < count; ++i) {
            if (Charge(lengths_.size() + 1)) return false;
            weight_[i] =
                digits_[size_t(std::find(lengths_.begin(), lengths_.end(), wordSizes[i]) - lengths_.begin())];
        }
    }
    if (memo_ && ++generation_ == 0) {  // wrapped: forget every stamp
        Charge(failed_.size());
        for (Slot& slot : failed_) slot.generation = 0;
        generation_ = 1;
    }
    failedCount_ = 0;
    if (!ChargedFill(meter_, alive_, count, uint8_t(1))) return false;
    aliveCount_ = count;

    const int32_t last = static_cast<int32_t>(capacities.size()) - 1;
    if (!Search(code, last, last >= 0 ? capacities[last] : 0) || Stopped()) return false;
    // The answer was recorded region 0 first (the search fills the last region first and records on
    // the way back), so each region's words are one run.
    assignedStart_.resize(capacities.size() + 1);
    assignedStart_[0] = 0;
    for (size_t r = 0; r < capacities.size(); ++r)
        assignedStart_[r + 1] = assignedStart_[r] + assignedCount_[r];
    return true;
}

// A region is filled by some of the words, so its capacity must be a sum of some of the lengths. Most
// alternatives the search asks about fail here, in a few instructions; the lengths repeat from call to
// call, so their sums are kept.
bool WordRegionFitter::AllCapacitiesAreSums(std::span<const int32_t> capacities,
                                            std::span<const int32_t> wordSizes) {
    if (Charge(wordSizes.size())) return false;
    if (!std::equal(wordSizes.begin(), wordSizes.end(), sumsFor_.begin(), sumsFor_.end())) {
        const int64_t total = std::accumulate(wordSizes.begin(), wordSizes.end(), int64_t(0));
        const size_t words = size_t(total / 64) + 1;
        // Kept for the next call only once complete: a stop half-way leaves nothing behind.
        sumsFor_.clear();
        if (!ChargedFill(meter_, sums_, words)) return false;
        sums_[0] = 1;
        for (int32_t length : wordSizes) {
            if (Charge(words)) return false;
            if (length <= 0) continue;
            // sums |= sums << length, from the top word down so each length is used once.
            const size_t whole = size_t(length) / 64;
            const unsigned bits = unsigned(length) % 64;
            for (size_t w = words; w-- > whole;) {
                uint64_t moved = sums_[w - whole] << bits;
                if (bits != 0 && w > whole) moved |= sums_[w - whole - 1] >> (64 - bits);
                sums_[w] |= moved;
            }
        }
        sumsFor_.assign(wordSizes.begin(), wordSizes.end());
    }
    for (int32_t capacity : capacities) {
        if (capacity < 0 || size_t(capacity) / 64 >= sums_.size()) return false;
        if (!(sums_[size_t(capacity) / 64] >> (unsigned(capacity) % 64) & 1)) return false;
    }
    return true;
}

void WordRegionFitter::Record(int32_t region, int32_t word) {
    assigned_.push_back(word);
    ++assignedCount_[size_t(region)];
}

// A state: `region` is the last open region (-1: none left) and `capacity` what it still holds. Words
// are tried in list order; the region is closed when it is exactly full. The search keeps one frame
// per word placed on a stack of its own rather than recursing, so that a stop leaves at once however
// many words deep it is.
bool WordRegionFitter::Search(uint64_t lengths, int32_t region, int32_t capacity) {
    const size_t count = sizes_.size();
    frames_.clear();
    frames_.reserve(count + 1);  // a frame per word at most
    ChargedCount trials(meter_, 1);
    // Entering a state either settles it at once (`result`) or opens a frame for its trials.
    bool result = false;
    auto enter = [&](uint64_t stateLengths, int32_t stateRegion, int32_t stateCapacity) {
        if (stateRegion < 0) {
            result = aliveCount_ == 0;
            return;
        }
        if (memo_ && KnownFailed(stateLengths, stateRegion)) {
            result = false;
            return;
        }
        frames_.push_back(Frame{stateLengths, stateRegion, stateCapacity, 0, false});
    };
    enter(lengths, region, capacity);
    while (!frames_.empty()) {
        const size_t top = frames_.size() - 1;
        if (frames_[top].trying) {
            // The state entered for this frame's word came back with `result`.
            Frame& f = frames_[top];
            f.trying = false;
            alive_[f.word] = 1;
            ++aliveCount_;
            if (result) {
                // Recorded innermost first, as the way back from the deepest state meets them.
                for (size_t k = frames_.size(); k-- > 0;)
                    Record(frames_[k].region, static_cast<int32_t>(frames_[k].word));
                return true;
            }
            ++f.word;
        }
        bool entered = false;
        for (; frames_[top].word < count; ++frames_[top].word) {
            // A trial costs little, but a long list makes millions of them.
            if (trials.Next()) return false;
            Frame& f = frames_[top];
            if (!alive_[f.word]) continue;
            const int32_t size = sizes_[f.word];
            if (size > f.capacity) continue;
            const int32_t rest = f.capacity - size;
            const bool full = rest == 0;
            const int32_t nextRegion = full ? f.region - 1 : f.region;
            const int32_t nextCapacity = full ? (nextRegion >= 0 ? capacities_[nextRegion] : 0) : rest;
            alive_[f.word] = 0;
            --aliveCount_;
            f.trying = true;
            enter(f.lengths - weight_[f.word], nextRegion, nextCapacity);  // may move the frames
            entered = true;
            break;
        }
        if (entered) continue;
        // Every word tried: this state fails.
        if (memo_) RememberFailed(frames_[top].lengths, frames_[top].region);
        frames_.pop_back();
        result = false;
    }
    return result;
}

bool WordRegionFitter::KnownFailed(uint64_t lengths, int32_t region) const {
    if (failed_.empty()) return false;
    const size_t mask = failed_.size() - 1;
    for (size_t at = HashState(lengths, region) & mask;; at = (at + 1) & mask) {
        const Slot& s = failed_[at];
        if (s.generation != generation_) return false;
        if (s.lengths == lengths && s.region == region) return true;
    }
}

void WordRegionFitter::RememberFailed(uint64_t lengths, int32_t region) {
    if ((failedCount_ + 1) * 2 > failed_.size()) {
        // The memo only saves time: past its largest size a failed state is simply not remembered.
        if (failed_.size() >= kMaxFailedSlots) return;
        // Grow and re-insert the live entries. A stop seen half-way loses the entries not yet moved:
        // each was only a shortcut, and a stopped Fit fails anyway.
        std::vector<Slot> old = std::move(failed_);
        if (!ChargedFill(meter_, failed_, old.empty() ? size_t(64) : old.size() * 2)) {
            failed_ = std::move(old);
            return;
        }
        failedCount_ = 0;
        const uint32_t liveGeneration = generation_;
        generation_ = 1;
        ChargedCount moves(meter_, 4);
        for (const Slot& s : old) {
            if (moves.Next()) break;
            if (s.generation == liveGeneration) RememberFailed(s.lengths, s.region);
        }
    }
    const size_t mask = failed_.size() - 1;
    size_t at = HashState(lengths, region) & mask;
    while (failed_[at].generation == generation_) at = (at + 1) & mask;
    failed_[at] = Slot{lengths, region, generation_};
    ++failedCount_;
}

bool WordRegionFitter::TryFitWordsIntoRegions(
    std::vector<int32_t>& regionSizes, std::vector<int32_t>& wordSizes, std::vector<int32_t>& regions,
    std::vector<int32_t>& wordIndexes, std::map<int32_t, std::vector<int32_t>>& wordRegionAssignments) {
    WordRegionFitter fitter;
    if (!fitter.Fit(regionSizes, wordSizes)) return false;
    for (size_t k = 0; k < regions.size(); ++k)
        for (int32_t slot : fitter.Assigned(k))
            wordRegionAssignments[regions[k]].push_back(wordIndexes[slot]);
    regionSizes.clear();
    regions.clear();
    wordSizes.clear();
    wordIndexes.clear();
    return true;
}

}  // namespace QuillmoorGames::WordGame
