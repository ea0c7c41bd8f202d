#include "generator/BoardSearch.h"

#include <algorithm>
#include <optional>
#include <string>

#include "generator/FailureMemory.h"

namespace QuillmoorGames::WordGame {

// Buffers of one nesting level of the fitting: level d serves FillRestOfWords at depth d and the
// region placements it starts.
struct BoardSearch::Level {
    RegionPartition partition;
    RegionPartition::Regions regions;
    WordRegionFitter fitter;
    std::vector<int32_t> capacities;
    std::vector<int32_t> wordSizes;
    std::vector<WordBoard::WordTile> saved;
    std::vector<std::u16string_view> sub;
    std::vector<uint8_t> member;
    ComponentCheck components;
};

BoardSearch::BoardSearch(const std::atomic<bool>* stop)
    : meter_(stop), failures_(std::make_unique<FailureMemory>()) {}
BoardSearch::~BoardSearch() = default;

BoardSearch::Level& BoardSearch::LevelAt(size_t depth) {
    while (levels_.size() <= depth) {
        levels_.push_back(std::make_unique<Level>());
        levels_.back()->partition.SetMeter(&meter_);
        levels_.back()->fitter.SetMeter(&meter_);
        levels_.back()->components.SetMeter(&meter_);
    }
    return *levels_[depth];
}

// The key of a word list for the failure memory: the search's shape depends on the lengths only.
uint32_t BoardSearch::WordsKey(WordList words) {
    if (!memory_) return 0;
    meter_.Charge(words.size());
    std::string lengths;
    lengths.reserve(words.size());
    for (std::u16string_view w : words) lengths.push_back(static_cast<char>(w.size()));
    auto [it, added] = failures_->keys.try_emplace(std::move(lengths), failures_->nextKey);
    if (added) ++failures_->nextKey;
    return it->second;
}

int32_t BoardSearch::Draw(int32_t n) {
    ++draws_;
    engine::SeededRandom& rand = job_->rand;
    // A remembered failure may stand for billions of draws: they are skipped in pieces, each charged,
    // so that a stop is seen in between. Stopped, the draw is 0 (in range) and the search unwinds.
    while (pendingDraws_ > 0) {
        const uint64_t piece = std::min(pendingDraws_, kDrawsPerUnit * StopMeter::kUnitsPerPoll);
        if (meter_.Charge(piece / kDrawsPerUnit + 1)) return 0;
        rand.Discard(piece);
        pendingDraws_ -= piece;
    }
    return rand.Below(n);
}

// A remembered failure: the plain search would take `steps` steps and `draws` draws and return false.
bool BoardSearch::SkipKnownFailure(uint64_t draws, uint64_t steps) {
    if (stepLimit_ >= 0 && steps_ + steps > static_cast<uint64_t>(stepLimit_)) {
        // The plain search runs out of steps inside this subtree.
        steps_ = static_cast<uint64_t>(stepLimit_);
        meter_.Stop();
        stepLimitReached_ = true;
        return false;
    }
    steps_ += steps;
    skippedSteps_ += steps;
    draws_ += draws;
    // Applied at the next draw, so that skips in a row advance the source once.
    pendingDraws_ += draws;
    return false;
}

// Before every placement step: the step is charged (the stop flag and the time limit end the search),
// and the restart time only marks the job. Neither touches the random source, so polling never
// changes a board.
bool BoardSearch::ShouldStop() {
    if (meter_.Charge(kUnitsPerStep)) return true;
    GenerationJob& job = *job_;
    if (!restartAsked_ && job.restartTime != GenerationJob::kNoRestart) {
        // A step takes well under a microsecond: reading the clock at every one would cost more than
        // the step, and a few dozen steps are far below the stopwatch's millisecond resolution.
        if (clockCountdown_ > 0) {
            --clockCountdown_;
            return false;
        }
        clockCountdown_ = kStepsPerClockRead - 1;
        if (job.stopwatch.ElapsedMilliseconds() >= job.restartTime) {
            job.boardState.store(WordBoard::BoardState::Restart, std::memory_order_release);
            restartAsked_ = true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Letter placement

void BoardSearch::AppendCandidates(const WordBoard& board, const ValidSet& valid, int32_t fromTile) {
    const auto& tiles = board.wordTiles;
    if (fromTile == -1) {
        // The whole list; stopped half-way, the caller's next charge sees the stop.
        ChargedPass(&meter_, valid.list.size(), 1, [&](size_t begin, size_t end) {
            for (int32_t i : valid.list.subspan(begin, end - begin))
                if (tiles[i].used && !tiles[i].hasLetter) candidates_.push_back(i);
        });
        return;
    }
    const int32_t n = board.size;
    const int32_t row =
        static_cast<int32_t>(std::floor(static_cast<float>(fromTile) / static_cast<float>(n)));
    const int32_t column = fromTile % n;
    const int32_t lastRow = std::min(n - 1, row + 1);
    const int32_t lastColumn = std::min(n - 1, column + 1);
    for (int32_t r = std::max(0, row - 1); r <= lastRow; ++r) {
        for (int32_t c = std::max(0, column - 1); c <= lastColumn; ++c) {
            const int32_t i = r * n + c;
            if (i == fromTile) continue;
            if (tiles[i].used && !tiles[i].hasLetter && valid.member[i]) candidates_.push_back(i);
        }
    }
}

bool BoardSearch::PlaceLettersImpl(WordBoard& board, const ValidSet& valid, WordList words, uint32_t wordsKey,
                                   int32_t letterIndex, int32_t lastPlacedIndex, size_t depth) {
    if (words.empty()) return true;  // nothing to lay; only direct callers can pass an empty list
    const std::u16string_view word = words[0];
    if (letterIndex < static_cast<int32_t>(word.size())) {
        if (ShouldStop()) return false;
        FailureMemory::Key key;
        if (memory_) {
            key = FailureMemory::MakeKey(freeMask_, valid.mask, wordsKey, letterIndex, lastPlacedIndex);
            if (const FailureMemory::Entry* known = failures_->Find(key))
                return SkipKnownFailure(known->draws, known->steps);
        }
        if (stepLimit_ >= 0 && steps_ >= static_cast<uint64_t>(stepLimit_)) {
            meter_.Stop();
            stepLimitReached_ = true;
            return false;
        }
        const uint64_t drawsBefore = draws_;
        const uint64_t stepsBefore = steps_++;
        const uint64_t successesBefore = successes_;
        const size_t base = candidates_.size();
        AppendCandidates(board, valid, lastPlacedIndex);
        const size_t n = candidates_.size() - base;
        if (n == 0) return false;
        const char16_t letter = word[static_cast<size_t>(letterIndex)];
        size_t length = n;
        for (size_t t = 0; t < n; ++t) {
            const size_t j = static_cast<size_t>(Draw(static_cast<int32_t>(length)));
            const int32_t cell = candidates_[base + j];
            // The rest move up one place: a cell's few neighbours at once, a long first-letter list in
            // pieces.
            int32_t* rest = candidates_.data() + base + j;
            const size_t moved = length - j - 1;
            if (moved <= 8)
                std::copy(rest + 1, rest + 1 + moved, rest);
            else if (!ChargedPass(&meter_, moved, 1, [&](size_t begin, size_t end) {
                         std::copy(rest + begin + 1, rest + end + 1, rest + begin);
                     }))
                break;
            --length;
            board.wordTiles[cell].hasLetter = true;
            board.wordTiles[cell].letter = letter;
            if (memory_) freeMask_ &= ~(uint64_t(1) << cell);
            if (PlaceLettersImpl(board, valid, words, wordsKey, letterIndex + 1, cell, depth)) {
                candidates_.resize(base);
                return true;
            }
            board.wordTiles[cell].hasLetter = false;
            if (memory_) freeMask_ |= uint64_t(1) << cell;
            // Leave at once: trying the other candidates would draw and copy for nothing.
            if (meter_.Stopped()) break;
        }
        candidates_.resize(base);
        // Small failures are cheaper to search again than to remember.
        if (memory_ && !meter_.Stopped() && successes_ == successesBefore &&
            steps_ - stepsBefore >= kRememberSteps)
            failures_->Remember(key, draws_ - drawsBefore, steps_ - stepsBefore, meter_);
        return false;
    }
    if (words.size() == 1) {
        ++successes_;
        return true;
    }
    if (!memory_) return FillRestOfWordsImpl(board, valid, words, depth);
    // What follows a finished word does not depend on where the word ended.
    const FailureMemory::Key key = FailureMemory::MakeKey(freeMask_, valid.mask, wordsKey, letterIndex, -1);
    if (const FailureMemory::Entry* known = failures_->Find(key))
        return SkipKnownFailure(known->draws, known->steps);
    const uint64_t drawsBefore = draws_;
    const uint64_t stepsBefore = steps_;
    const uint64_t successesBefore = successes_;
    if (FillRestOfWordsImpl(board, valid, words, depth)) return true;
    if (!meter_.Stopped() && successes_ == successesBefore)
        failures_->Remember(key, draws_ - drawsBefore, steps_ - stepsBefore, meter_);
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Word-to-region fitting

bool BoardSearch::FillRestOfWordsImpl(WordBoard& board, const ValidSet& valid, WordList words, size_t depth) {
    // Each nesting level keeps buffers the size of the board and deepens the stack: a list that nests
    // past these bounds (thousands of words) is given up like a stopped search instead of running out
    // of memory or stack.
    if (depth >= kMaxDepth || (depth + 1) * board.wordTiles.size() > kMaxLevelCells) {
        meter_.Stop();
        return false;
    }
    Level& level = LevelAt(depth);
    const size_t cells = board.wordTiles.size();
    // More regions than the job's words (less the first) can never be filled.
    const int64_t regionLimit = static_cast<int64_t>(board.words.size()) - 1;
    if (meter_.Charge(words.size())) return false;
    level.wordSizes.clear();
    for (size_t w = 1; w < words.size(); ++w)
        level.wordSizes.push_back(static_cast<int32_t>(words[w].size()));
    const ComponentCheck::Cells open{valid.list, freeMask_, valid.mask, memory_};
    if (!level.components.CanFit(board, open, regionLimit, level.wordSizes, level.fitter)) return false;

    // Reset, label and merge; the alternatives stay grids until one is tried.
    const size_t combinations = level.partition.Partition(board, valid.member);
    if (meter_.Stopped()) return false;

    for (size_t k = 0; k < combinations; ++k) {
        level.partition.RegionSizes(k, level.regions);
        if (meter_.Stopped()) return false;
        const size_t regionCount = level.regions.Count();
        if (static_cast<int64_t>(regionCount) > regionLimit) continue;
        level.capacities.clear();
        if (!ChargedPass(&meter_, regionCount, 1, [&](size_t begin, size_t end) {
                for (size_t r = begin; r < end; ++r) level.capacities.push_back(level.regions.Size(r));
            }))
            return false;
        if (!level.fitter.Fit(level.capacities, level.wordSizes)) {
            if (meter_.Stopped()) return false;
            continue;
        }

        // The attempt: the board takes the alternative's tiles; on failure it gets its own back.
        level.partition.RegionTiles(k, level.regions);
        if (meter_.Stopped() || !ChargedCopy(&meter_, level.saved, board.wordTiles.data(), cells))
            return false;
        const uint64_t savedFree = freeMask_;
        level.partition.ApplyTo(k, board);
        if (meter_.Stopped() || !ChargedFill(&meter_, level.member, cells)) return false;
        const std::optional<bool> placed = PlaceRegionWords(board, level, words, regionCount, depth);
        if (!placed) return false;
        if (*placed) return true;
        // A stopped search's board is dropped: unwinding skips the restores, which on a large board
        // would copy every tile once per nesting level.
        const bool restored = ChargedPass(&meter_, cells, 1, [&](size_t begin, size_t end) {
            std::copy(level.saved.begin() + std::ptrdiff_t(begin), level.saved.begin() + std::ptrdiff_t(end),
                      board.wordTiles.begin() + std::ptrdiff_t(begin));
        });
        if (!restored) return false;
        freeMask_ = savedFree;
    }
    return false;
}

// Lays each region's words (as the fitter assigned them) into the region's cells, region by region;
// nullopt when the search stopped on the way.
std::optional<bool> BoardSearch::PlaceRegionWords(WordBoard& board, Level& level, WordList words,
                                                  size_t regionCount, size_t depth) {
    for (size_t r = 0; r < regionCount; ++r) {
        const std::span<const int32_t> tiles = level.regions.Tiles(r);
        const std::span<const int32_t> slots = level.fitter.Assigned(r);
        level.sub.clear();
        uint64_t mask = 0;
        const bool ready = ChargedPass(&meter_, slots.size(), 1,
                                       [&](size_t begin, size_t end) {
                                           for (size_t s = begin; s < end; ++s)
                                               level.sub.push_back(words[size_t(slots[s]) + 1]);
                                       }) &&
                           ChargedPass(&meter_, tiles.size(), 1, [&](size_t begin, size_t end) {
                               for (int32_t i : tiles.subspan(begin, end - begin)) {
                                   level.member[i] = 1;
                                   if (memory_) mask |= uint64_t(1) << i;
                               }
                           });
        if (!ready) return std::nullopt;
        const bool laid = PlaceLettersImpl(board, ValidSet{tiles, level.member.data(), mask}, level.sub,
                                           WordsKey(level.sub), 0, -1, depth + 1);
        const bool cleared = ChargedPass(&meter_, tiles.size(), 1, [&](size_t begin, size_t end) {
            for (int32_t i : tiles.subspan(begin, end - begin)) level.member[i] = 0;
        });
        if (!cleared) return std::nullopt;
        if (!laid) return false;
    }
    return true;
}

}  // namespace QuillmoorGames::WordGame
