#include "generator/BoardSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
};

BoardSearch::BoardSearch(const std::atomic<bool>* stop) : stop_(stop) {}
BoardSearch::~BoardSearch() = default;

BoardSearch::Level& BoardSearch::LevelAt(size_t depth) {
    while (levels_.size() <= depth) levels_.push_back(std::make_unique<Level>());
    return *levels_[depth];
}

engine::SeededRandom& BoardSearch::Rand(WordBoard& board) {
    if (!board.rand)
        board.rand = std::make_unique<engine::SeededRandom>(static_cast<uint32_t>(board.randSeed));
    return *board.rand;
}

void BoardSearch::PrepareWords(const std::vector<std::u16string>& words) {
    topWords_.assign(words.begin(), words.end());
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
    stopped_ = false;
    restartAsked_ = false;
    clockCountdown_ = 0;
    int64_t total = 0;
    for (const std::u16string& word : board.words) total += static_cast<int64_t>(word.size());
    // A 32-bit float square root: the side must come out the same on every machine for every total.
    const float root = std::sqrt(static_cast<float>(total));
    const int32_t lo = static_cast<int32_t>(std::floor(root));
    const int32_t n = static_cast<int32_t>(std::ceil(root));
    board.size = n;
    board.wordTiles.assign(size_t(n) * size_t(n), WordBoard::WordTile{});
    for (int32_t row = 0; row < lo; ++row)
        for (int32_t column = 0; column < lo; ++column) board.wordTiles[size_t(row * n + column)].used = true;
    Rand(board);

    board.stopwatch.Start();
    bool done = true;
    if (!board.words.empty()) {
        PrepareWords(board.words);
        done = CompleteBoardImpl(board, static_cast<int32_t>(total - int64_t(lo) * lo), topWords_);
    }
    board.stopwatch.Stop();
    return done ? WordBoard::BoardState::DoneSuccess : WordBoard::BoardState::DoneFailed;
}

// Polled before every placement step: the stop flag and time limit end the search, and the restart
// time only marks the board. Neither touches the random source, so polling never changes a board.
bool BoardSearch::ShouldStop(WordBoard& board) {
    if (stopped_) return true;
    if (stop_ && stop_->load(std::memory_order_relaxed)) {
        stopped_ = true;
        return true;
    }
    const bool watchRestart = !restartAsked_ && board.restartTime != std::numeric_limits<int64_t>::max();
    if (watchRestart || timeLimit_ >= 0) {
        // A step takes well under a microsecond: reading the clock at every one would cost more than
        // the step, and a few dozen steps are far below the stopwatch's millisecond resolution.
        if (clockCountdown_ > 0) {
            --clockCountdown_;
            return false;
        }
        clockCountdown_ = kStepsPerClockRead - 1;
        const int64_t elapsed = board.stopwatch.ElapsedMilliseconds();
        if (timeLimit_ >= 0 && elapsed >= timeLimit_) {
            stopped_ = true;
            return true;
        }
        if (watchRestart && elapsed >= board.restartTime) {
            board.boardState.store(WordBoard::BoardState::Restart, std::memory_order_release);
            restartAsked_ = true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Extra cells

bool BoardSearch::CompleteBoard(WordBoard& board, int32_t extraTilesToPick,
                                const std::vector<std::u16string>& words) {
    stopped_ = false;
    restartAsked_ = false;
    clockCountdown_ = 0;
    PrepareWords(words);
    return CompleteBoardImpl(board, extraTilesToPick, topWords_);
}

bool BoardSearch::CompleteBoardImpl(WordBoard& board, int32_t extraTilesToPick, WordList words) {
    const int32_t n = board.size;
    if (extraTilesToPick == 0) {
        const size_t cells = size_t(n) * size_t(n);
        if (allIndexes_.size() != cells) {
            allIndexes_.resize(cells);
            for (size_t i = 0; i < cells; ++i) allIndexes_[i] = static_cast<int32_t>(i);
        }
        topMember_.assign(cells, 1);
        return PlaceLettersImpl(board, ValidSet{allIndexes_, topMember_.data()}, words, 0, -1, 0);
    }
    // Not a placement step, but every shape below is tried again for each order of the extra cells, so a
    // stopped search must not wait for that.
    if (stopped_ || (stop_ && stop_->load(std::memory_order_relaxed))) {
        stopped_ = true;
        return false;
    }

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

    engine::SeededRandom& rand = Rand(board);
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
        const size_t j = static_cast<size_t>(rand.Below(static_cast<int32_t>(*length)));
        const int32_t cell = lineBuffer_[start + j];
        std::copy(lineBuffer_.begin() + std::ptrdiff_t(start + j + 1),
                  lineBuffer_.begin() + std::ptrdiff_t(start + *length),
                  lineBuffer_.begin() + std::ptrdiff_t(start + j));
        --*length;

        board.wordTiles[cell].used = true;
        if (CompleteBoardImpl(board, extraTilesToPick - 1, words)) {
            lineBuffer_.resize(base);
            return true;
        }
        board.wordTiles[cell].used = false;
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
        for (int32_t i : valid.list)
            if (tiles[i].used && !tiles[i].hasLetter) candidates_.push_back(i);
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

bool BoardSearch::PlaceLetters(WordBoard& board, std::span<const int32_t> validIndexes,
                               const std::vector<std::u16string>& words, int32_t letterIndex,
                               int32_t lastPlacedIndex) {
    stopped_ = false;
    restartAsked_ = false;
    clockCountdown_ = 0;
    PrepareWords(words);
    const ValidSet valid = PrepareValid(board, validIndexes);
    return PlaceLettersImpl(board, valid, topWords_, letterIndex, lastPlacedIndex, 0);
}

bool BoardSearch::PlaceLettersImpl(WordBoard& board, const ValidSet& valid, WordList words,
                                   int32_t letterIndex, int32_t lastPlacedIndex, size_t depth) {
    if (words.empty()) return true;  // nothing to lay; only direct callers can pass an empty list
    const std::u16string_view word = words[0];
    if (letterIndex < static_cast<int32_t>(word.size())) {
        if (ShouldStop(board)) return false;
        const size_t base = candidates_.size();
        AppendCandidates(board, valid, lastPlacedIndex);
        const size_t n = candidates_.size() - base;
        if (n == 0) return false;
        engine::SeededRandom& rand = Rand(board);
        const char16_t letter = word[static_cast<size_t>(letterIndex)];
        size_t length = n;
        for (size_t t = 0; t < n; ++t) {
            const size_t j = static_cast<size_t>(rand.Below(static_cast<int32_t>(length)));
            const int32_t cell = candidates_[base + j];
            std::copy(candidates_.begin() + std::ptrdiff_t(base + j + 1),
                      candidates_.begin() + std::ptrdiff_t(base + length),
                      candidates_.begin() + std::ptrdiff_t(base + j));
            --length;
            board.wordTiles[cell].hasLetter = true;
            board.wordTiles[cell].letter = letter;
            if (PlaceLettersImpl(board, valid, words, letterIndex + 1, cell, depth)) {
                candidates_.resize(base);
                return true;
            }
            board.wordTiles[cell].hasLetter = false;
        }
        candidates_.resize(base);
        return false;
    }
    if (words.size() == 1) return true;
    return FillRestOfWordsImpl(board, valid, words, depth);
}

// ---------------------------------------------------------------------------------------------------
// Word-to-region fitting

bool BoardSearch::FillRestOfWords(WordBoard& board, std::span<const int32_t> validIndexes,
                                  const std::vector<std::u16string>& words) {
    stopped_ = false;
    restartAsked_ = false;
    clockCountdown_ = 0;
    PrepareWords(words);
    const ValidSet valid = PrepareValid(board, validIndexes);
    return FillRestOfWordsImpl(board, valid, topWords_, 0);
}

bool BoardSearch::FillRestOfWordsImpl(WordBoard& board, const ValidSet& valid, WordList words, size_t depth) {
    Level& level = LevelAt(depth);
    // Reset, label and merge; the alternatives stay grids until one is tried.
    const size_t combinations = level.partition.Partition(board, valid.member);

    // More regions than the job's words (less the first) can never be filled.
    const int64_t regionLimit = static_cast<int64_t>(board.words.size()) - 1;
    level.wordSizes.clear();
    for (size_t w = 1; w < words.size(); ++w)
        level.wordSizes.push_back(static_cast<int32_t>(words[w].size()));

    for (size_t k = 0; k < combinations; ++k) {
        if (stopped_ || (stop_ && stop_->load(std::memory_order_relaxed))) {
            stopped_ = true;
            return false;
        }
        level.partition.RegionSizes(k, level.regions);
        const size_t regionCount = level.regions.Count();
        if (static_cast<int64_t>(regionCount) > regionLimit) continue;
        level.capacities.clear();
        for (size_t r = 0; r < regionCount; ++r) level.capacities.push_back(level.regions.Size(r));
        if (!level.fitter.Fit(level.capacities, level.wordSizes)) continue;

        // The attempt: the board takes the alternative's tiles; on failure it gets its own back.
        level.partition.RegionTiles(k, level.regions);
        level.saved = board.wordTiles;
        level.partition.ApplyTo(k, board);
        bool placed = true;
        level.member.assign(board.wordTiles.size(), 0);
        for (size_t r = 0; r < regionCount && placed; ++r) {
            level.sub.clear();
            for (int32_t slot : level.fitter.Assigned(r)) level.sub.push_back(words[size_t(slot) + 1]);
            const std::span<const int32_t> tiles = level.regions.Tiles(r);
            for (int32_t i : tiles) level.member[i] = 1;
            placed =
                PlaceLettersImpl(board, ValidSet{tiles, level.member.data()}, level.sub, 0, -1, depth + 1);
            for (int32_t i : tiles) level.member[i] = 0;
        }
        if (placed) return true;
        board.wordTiles = level.saved;
    }
    return false;
}

}  // namespace QuillmoorGames::WordGame
