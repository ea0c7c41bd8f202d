#include "generator/BoardSearch.h"

#include <algorithm>
#include <limits>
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

void BoardSearch::PrepareWords(const std::vector<std::u16string>& words) {
    topWords_.clear();
    topWords_.reserve(words.size());
    // Stopped half-way, the list is short; the search's first charge sees the stop.
    ChargedPass(&meter_, words.size(), 1, [&](size_t begin, size_t end) {
        topWords_.insert(topWords_.end(), words.begin() + std::ptrdiff_t(begin),
                         words.begin() + std::ptrdiff_t(end));
    });
}

void BoardSearch::BeginSearch(GenerationJob& job, bool memory, bool keepFailures) {
    job_ = &job;
    meter_.Reset();
    meter_.SetTimeLimit(&job.stopwatch, timeLimit_);
    stepLimitReached_ = false;
    restartAsked_ = false;
    clockCountdown_ = 0;
    draws_ = 0;
    steps_ = 0;
    skippedSteps_ = 0;
    pendingDraws_ = 0;
    successes_ = 0;
    memory_ = memory;
    if (memory && !keepFailures) {
        if (failures_->nextKey > std::numeric_limits<uint32_t>::max() / 2)
            failures_ = std::make_unique<FailureMemory>();
        failures_->keys.clear();
        failures_->Begin(failures_->nextKey);
    }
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

BoardSearch::ValidSet BoardSearch::PrepareValid(const WordBoard& board,
                                                std::span<const int32_t> validIndexes) {
    topMember_.assign(board.wordTiles.size(), 0);
    for (int32_t i : validIndexes) topMember_[i] = 1;
    return ValidSet{validIndexes, topMember_.data()};
}

// ---------------------------------------------------------------------------------------------------
// Job body

WordBoard::BoardState BoardSearch::Run(WordBoard& board) {
    GenerationJob job(board.randSeed);
    return Run(board, job);
}

WordBoard::BoardState BoardSearch::Run(WordBoard& board, GenerationJob& job) {
    return RunAttempt(board, job, false);
}

WordBoard::BoardState BoardSearch::RunAttempt(WordBoard& board, GenerationJob& job, bool keepFailures) {
    int64_t total = 0;
    for (const std::u16string& word : board.words) total += static_cast<int64_t>(word.size());
    const int32_t lo = WordBoard::FilledSquareSideFor(total);
    const int32_t n = WordBoard::SideFor(total);
    board.size = n;
    // The memory needs every cell in one mask; word lengths then fit its key as well.
    BeginSearch(job, size_t(n) * size_t(n) <= 64, keepFailures);
    // The set-up is charged like the search. A stopped attempt leaves no tiles.
    const bool ready = ChargedFill(&meter_, board.wordTiles, size_t(n) * size_t(n)) &&
                       ChargedPass(&meter_, size_t(lo), size_t(lo), [&](size_t begin, size_t end) {
                           for (size_t row = begin; row < end; ++row)
                               for (int32_t column = 0; column < lo; ++column)
                                   board.wordTiles[row * size_t(n) + size_t(column)].used = true;
                       });
    if (!ready) {
        board.wordTiles.clear();
        return WordBoard::BoardState::DoneFailed;
    }
    freeMask_ = 0;
    if (memory_)
        for (size_t i = 0; i < board.wordTiles.size(); ++i)
            if (board.wordTiles[i].used) freeMask_ |= uint64_t(1) << i;

    job.stopwatch.Start();
    bool done = true;
    if (!board.words.empty()) {
        PrepareWords(board.words);
        done = CompleteBoardImpl(board, static_cast<int32_t>(total - int64_t(lo) * lo), topWords_);
    }
    job.stopwatch.Stop();
    return done ? WordBoard::BoardState::DoneSuccess : WordBoard::BoardState::DoneFailed;
}

WordBoard::BoardState BoardSearch::RunWithRestartSteps(WordBoard& board, int64_t restartSteps,
                                                       int32_t* attempts, int32_t maxAttempts) {
    GenerationJob job(board.randSeed);
    return RunWithRestartSteps(board, job, restartSteps, attempts, maxAttempts);
}

WordBoard::BoardState BoardSearch::RunWithRestartSteps(WordBoard& board, GenerationJob& job,
                                                       int64_t restartSteps, int32_t* attempts,
                                                       int32_t maxAttempts) {
    AttemptSeeds seeds(board.randSeed);
    const int64_t savedLimit = stepLimit_;
    stepLimit_ = restartSteps;
    int32_t count = 0;
    WordBoard::BoardState result = WordBoard::BoardState::DoneFailed;
    while (true) {
        board.randSeed = seeds.Next();
        job.Reseed(board.randSeed);
        // The stopwatch keeps counting across attempts, so the time limit and the restart time cover
        // them all. Failures learnt in one attempt hold in the next: they do not depend on the seed.
        result = RunAttempt(board, job, count > 0);
        ++count;
        if (!stepLimitReached_ || count >= maxAttempts || meter_.FlagRaised()) break;
    }
    stepLimit_ = savedLimit;
    if (attempts) *attempts = count;
    return result;
}

BoardSearch::AttemptSeeds::AttemptSeeds(int32_t first)
    : first_(first), sequence_(static_cast<uint32_t>(first) ^ 0x5851F42Du) {}

int32_t BoardSearch::AttemptSeeds::Next() {
    if (!started_) {
        started_ = true;
        return first_;
    }
    return sequence_.Below(2147483647);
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
// Extra cells

bool BoardSearch::CompleteBoard(WordBoard& board, GenerationJob& job, int32_t extraTilesToPick,
                                const std::vector<std::u16string>& words) {
    BeginSearch(job, false, false);
    PrepareWords(words);
    return CompleteBoardImpl(board, extraTilesToPick, topWords_);
}

bool BoardSearch::CompleteBoardImpl(WordBoard& board, int32_t extraTilesToPick, WordList words) {
    const int32_t n = board.size;
    if (extraTilesToPick == 0) {
        const size_t cells = size_t(n) * size_t(n);
        if (allIndexes_.size() != cells) {
            allIndexes_.clear();
            allIndexes_.reserve(cells);
            const bool made = ChargedPass(&meter_, cells, 1, [&](size_t begin, size_t end) {
                for (size_t i = begin; i < end; ++i) allIndexes_.push_back(static_cast<int32_t>(i));
            });
            if (!made) {
                allIndexes_.clear();
                return false;
            }
        }
        if (!ChargedFill(&meter_, topMember_, cells, uint8_t(1))) return false;
        const uint64_t all = memory_ ? (cells == 64 ? ~uint64_t(0) : (uint64_t(1) << cells) - 1) : 0;
        return PlaceLettersImpl(board, ValidSet{allIndexes_, topMember_.data(), all}, words, WordsKey(words),
                                0, -1, 0);
    }
    // Not a placement step, but every shape below is tried again for each order of the extra cells, so a
    // stopped search must not wait for that.
    if (meter_.Charge(2 * size_t(n))) return false;

    // Bottom row (columns 0 to N-2), then right column (rows 0 to N-2); the corner is never offered.
    const size_t base = lineBuffer_.size();
    for (int32_t column = 0; column < n - 1; ++column) {
        const int32_t i = (n - 1) * n + column;
        if (!board.wordTiles[i].used) lineBuffer_.push_back(i);
    }
    const size_t bottomStart = base;
    size_t bottomLength = lineBuffer_.size() - base;
    for (int32_t row = 0; row < n - 1; ++row) {
        const int32_t i = row * n + (n - 1);
        if (!board.wordTiles[i].used) lineBuffer_.push_back(i);
    }
    const size_t rightStart = base + bottomLength;
    size_t rightLength = lineBuffer_.size() - rightStart;
    const size_t tries = bottomLength + rightLength;

    for (size_t t = 0; t < tries; ++t) {
        size_t start;
        size_t* length;
        if (bottomLength > 0) {
            start = bottomStart;
            length = &bottomLength;
        } else {
            start = rightStart;
            length = &rightLength;
        }
        if (meter_.Charge(*length)) break;
        const size_t j = static_cast<size_t>(Draw(static_cast<int32_t>(*length)));
        const int32_t cell = lineBuffer_[start + j];
        std::copy(lineBuffer_.begin() + std::ptrdiff_t(start + j + 1),
                  lineBuffer_.begin() + std::ptrdiff_t(start + *length),
                  lineBuffer_.begin() + std::ptrdiff_t(start + j));
        --*length;

        board.wordTiles[cell].used = true;
        if (memory_) freeMask_ |= uint64_t(1) << cell;
        if (CompleteBoardImpl(board, extraTilesToPick - 1, words)) {
            lineBuffer_.resize(base);
            return true;
        }
        board.wordTiles[cell].used = false;
        if (memory_) freeMask_ &= ~(uint64_t(1) << cell);
        if (meter_.Stopped()) break;
    }
    lineBuffer_.resize(base);
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Letter placement

std::vector<int32_t> BoardSearch::GetPossibleLetterPositions(const WordBoard& board,
                                                             std::span<const int32_t> validIndexes,
                                                             int32_t fromTile) {
    BoardSearch scratch;
    ValidSet valid = scratch.PrepareValid(board, validIndexes);
    scratch.AppendCandidates(board, valid, fromTile);
    return scratch.candidates_;
}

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

bool BoardSearch::PlaceLetters(WordBoard& board, GenerationJob& job, std::span<const int32_t> validIndexes,
                               const std::vector<std::u16string>& words, int32_t letterIndex,
                               int32_t lastPlacedIndex) {
    BeginSearch(job, false, false);
    PrepareWords(words);
    const ValidSet valid = PrepareValid(board, validIndexes);
    return PlaceLettersImpl(board, valid, topWords_, 0, letterIndex, lastPlacedIndex, 0);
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

bool BoardSearch::FillRestOfWords(WordBoard& board, GenerationJob& job, std::span<const int32_t> validIndexes,
                                  const std::vector<std::u16string>& words) {
    BeginSearch(job, false, false);
    PrepareWords(words);
    const ValidSet valid = PrepareValid(board, validIndexes);
    return FillRestOfWordsImpl(board, valid, topWords_, 0);
}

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
        bool placed = true;
        for (size_t r = 0; r < regionCount && placed; ++r) {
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
            if (!ready) return false;
            placed = PlaceLettersImpl(board, ValidSet{tiles, level.member.data(), mask}, level.sub,
                                      WordsKey(level.sub), 0, -1, depth + 1);
            const bool cleared = ChargedPass(&meter_, tiles.size(), 1, [&](size_t begin, size_t end) {
                for (int32_t i : tiles.subspan(begin, end - begin)) level.member[i] = 0;
            });
            if (!cleared) return false;
        }
        if (placed) return true;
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

}  // namespace QuillmoorGames::WordGame
