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
    stride_ = wordSizes.size();
    assigned_.resize(capacities.size() * stride_);
    assignedCount_.assign(capacities.size(), 0);

    // Unequal totals can never fill every region exactly, whatever the order of trials.
    const int64_t cells = std::accumulate(capacities.begin(), capacities.end(), int64_t(0));
    const int64_t letters = std::accumulate(wordSizes.begin(), wordSizes.end(), int64_t(0));
    if (cells != letters) return false;
    if (!AllCapacitiesAreSums(capacities, wordSizes)) return false;

    // The multiset of remaining lengths as a mixed-radix number: one digit per distinct length, holding
    // how many words of that length remain. Digits in the order each length first appears.
    const size_t count = wordSizes.size();
    weight_.assign(count, 0);
    memo_ = true;
    uint64_t radix = 1;
    uint64_t code = 0;
    // Distinct lengths in the order they first appear, with their counts (few: a linear search).
    lengths_.clear();
    counts_.clear();
    for (size_t i = 0; i < count; ++i) {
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
    if (memo_)
        for (size_t i = 0; i < count; ++i)
            weight_[i] =
                digits_[size_t(std::find(lengths_.begin(), lengths_.end(), wordSizes[i]) - lengths_.begin())];
    if (memo_ && ++generation_ == 0) {  // wrapped: forget every stamp
        for (Slot& slot : failed_) slot.generation = 0;
        generation_ = 1;
    }
    failedCount_ = 0;
    alive_.assign(count, 1);
    aliveCount_ = count;

    const int32_t last = static_cast<int32_t>(capacities.size()) - 1;
    stopped_ = false;
    untilPoll_ = 0;
    return Search(code, last, last >= 0 ? capacities[last] : 0) && !stopped_;
}

// A region is filled by some of the words, so its capacity must be a sum of some of the lengths. Most
// alternatives the search asks about fail here, in a few instructions; the lengths repeat from call to
// call, so their sums are kept.
bool WordRegionFitter::AllCapacitiesAreSums(std::span<const int32_t> capacities,
                                            std::span<const int32_t> wordSizes) {
    if (!std::equal(wordSizes.begin(), wordSizes.end(), sumsFor_.begin(), sumsFor_.end())) {
        sumsFor_.assign(wordSizes.begin(), wordSizes.end());
        const int64_t total = std::accumulate(wordSizes.begin(), wordSizes.end(), int64_t(0));
        const size_t words = size_t(total / 64) + 1;
        sums_.assign(words, 0);
        sums_[0] = 1;
        for (int32_t length : wordSizes) {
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
    }
    for (int32_t capacity : capacities) {
        if (capacity < 0 || size_t(capacity) / 64 >= sums_.size()) return false;
        if (!(sums_[size_t(capacity) / 64] >> (unsigned(capacity) % 64) & 1)) return false;
    }
    return true;
}

void WordRegionFitter::Record(int32_t region, int32_t word) {
    assigned_[size_t(region) * stride_ + size_t(assignedCount_[region]++)] = word;
}

// `region` is the last open region (-1: none left) and `capacity` what it still holds. Words are tried
// in list order; the region is closed when it is exactly full.
bool WordRegionFitter::Search(uint64_t lengths, int32_t region, int32_t capacity) {
    if (region < 0) return aliveCount_ == 0;
    if (memo_ && KnownFailed(lengths, region)) return false;
    const size_t count = sizes_.size();
    for (size_t word = 0; word < count; ++word) {
        // A trial costs little, but a long list makes millions of them.
        if (stop_ && untilPoll_-- == 0) {
            untilPoll_ = 4096;
            if (stop_->load(std::memory_order_relaxed)) stopped_ = true;
        }
        if (stopped_) return false;
        if (!alive_[word]) continue;
        const int32_t size = sizes_[word];
        if (size > capacity) continue;
        const int32_t rest = capacity - size;
        const bool full = rest == 0;
        const int32_t nextRegion = full ? region - 1 : region;
        const int32_t nextCapacity = full ? (nextRegion >= 0 ? capacities_[nextRegion] : 0) : rest;
        alive_[word] = 0;
        --aliveCount_;
        const bool fits = Search(lengths - weight_[word], nextRegion, nextCapacity);
        alive_[word] = 1;
        ++aliveCount_;
        if (fits) {
            Record(region, static_cast<int32_t>(word));
            return true;
        }
    }
    if (memo_ && !stopped_) RememberFailed(lengths, region);
    return false;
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
        // Grow and re-insert the live entries.
        std::vector<Slot> old = std::move(failed_);
        failed_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        failedCount_ = 0;
        const uint32_t liveGeneration = generation_;
        generation_ = 1;
        for (const Slot& s : old)
            if (s.generation == liveGeneration) RememberFailed(s.lengths, s.region);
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
