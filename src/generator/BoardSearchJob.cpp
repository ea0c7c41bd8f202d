// The job body: sizing the board, the attempts and their seeds, and each search's start.
#include <limits>

#include "generator/BoardSearch.h"
#include "generator/FailureMemory.h"

namespace QuillmoorGames::WordGame {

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

}  // namespace QuillmoorGames::WordGame
