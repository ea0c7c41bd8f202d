#pragma once
// WordRegionFitter: finds an exact assignment of word lengths to region capacities (every region filled
// exactly, every word used). Regions are filled from the last to the first, words tried in list order
// for each region, and the first assignment met in that order is the answer; each region's list holds
// its words in the reverse of the order they were chosen.
//
// Whether a state can still be completed depends only on the multiset of remaining word lengths and the
// open region (its remaining capacity follows from those), not on the order in which the state was
// reached. The search is exhaustive, so such a state that failed once fails again: failed states are
// remembered, which leaves the answer unchanged but avoids the factorial cost of trying the same
// lengths in every order. An instance reuses its buffers between calls.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "generator/StopMeter.h"

namespace QuillmoorGames::WordGame {

class WordRegionFitter {
  public:
    // Every trial and every pass over the lengths is charged to `meter` (not owned; null: none). Once it
    // stops, Fit returns false.
    void SetMeter(StopMeter* meter) { meter_ = meter; }

    // True when an assignment exists; Assigned(k) then lists positions into `wordSizes` for region k.
    bool Fit(std::span<const int32_t> capacities, std::span<const int32_t> wordSizes);
    std::span<const int32_t> Assigned(size_t region) const {
        return {assigned_.data() + assignedStart_[region], size_t(assignedCount_[region])};
    }

    // The list-based form: regionSizes/regions and wordSizes/wordIndexes are parallel lists. On true the
    // chosen word indexes are appended to wordRegionAssignments[region] and all four lists are left
    // empty, as the search consumed them; on false every list keeps its content.
    static bool TryFitWordsIntoRegions(std::vector<int32_t>& regionSizes, std::vector<int32_t>& wordSizes,
                                       std::vector<int32_t>& regions, std::vector<int32_t>& wordIndexes,
                                       std::map<int32_t, std::vector<int32_t>>& wordRegionAssignments);

  private:
    bool AllCapacitiesAreSums(std::span<const int32_t> capacities, std::span<const int32_t> wordSizes);
    bool Search(uint64_t lengths, int32_t region, int32_t capacity);
    bool KnownFailed(uint64_t lengths, int32_t region) const;
    void RememberFailed(uint64_t lengths, int32_t region);
    void Record(int32_t region, int32_t word);
    bool Charge(uint64_t units) { return meter_ && meter_->Charge(units); }
    bool Stopped() const { return meter_ && meter_->Stopped(); }

    StopMeter* meter_ = nullptr;
    std::span<const int32_t> capacities_;
    std::span<const int32_t> sizes_;
    std::vector<int32_t> assigned_;       // the answer's words, region by region
    std::vector<int32_t> assignedCount_;  // per region: its number of words
    std::vector<size_t> assignedStart_;   // per region: where its words start in assigned_
    std::vector<uint8_t> alive_;          // words not yet assigned
    size_t aliveCount_ = 0;
    std::vector<uint64_t> weight_;  // per word: its length's digit in the multiset code
    std::vector<int32_t> lengths_;  // distinct lengths, in the order first met
    std::vector<uint64_t> counts_;
    std::vector<uint64_t> digits_;
    // The sums some of the lengths add up to, as a bit set, for the lengths of the last call.
    std::vector<int32_t> sumsFor_;
    std::vector<uint64_t> sums_;
    bool memo_ = false;  // off when the multiset code would not fit in 64 bits

    // Open-addressed set of failed (multiset code, region) states, cleared by bumping the generation.
    struct Slot {
        uint64_t lengths = 0;
        int32_t region = 0;
        uint32_t generation = 0;
    };
    static constexpr size_t kMaxFailedSlots = size_t(1) << 20;  // 16 MB
    // The search's open states, outermost first: the state's remaining lengths, its open region and
    // capacity, the word being tried (or to try next) and whether that trial is under way.
    struct Frame {
        uint64_t lengths;
        int32_t region;
        int32_t capacity;
        size_t word;
        bool trying;
    };
    std::vector<Frame> frames_;
    std::vector<Slot> failed_;
    size_t failedCount_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace QuillmoorGames::WordGame
