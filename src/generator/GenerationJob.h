#pragma once
// GenerationJob: what the generator keeps beside a board while it builds one — the random source every
// choice of the search draws from, the stopwatch of the search, the search time after which the job
// asks to be restarted, and the progress its worker shares with the main thread. The board record
// (core/WordBoard.h) stays plain; only the generator and its callers see this.
#include <atomic>
#include <cstdint>
#include <limits>

#include "core/WordBoard.h"
#include "engine/Random.h"
#include "generator/Stopwatch.h"

namespace QuillmoorGames::WordGame {

struct GenerationJob {
    // A restart time that never comes: the job keeps its seed until it ends.
    static constexpr int64_t kNoRestart = std::numeric_limits<int64_t>::max();

    // A job whose source is seeded with the 32-bit unsigned value of `seed`.
    explicit GenerationJob(int32_t seed, int64_t restartTime = kNoRestart)
        : rand(static_cast<uint32_t>(seed)), restartTime(restartTime) {}
    GenerationJob(const GenerationJob&) = delete;
    GenerationJob& operator=(const GenerationJob&) = delete;

    // Starts the source again from `seed`: the next attempt of a step budget.
    void Reseed(int32_t seed) { rand.Seed(static_cast<uint32_t>(seed)); }

    // Written by the worker with release (Restart during the search, then the result), read by the main
    // thread with acquire: a reader that sees DoneSuccess or DoneFailed also sees the finished board.
    std::atomic<WordBoard::BoardState> boardState{WordBoard::BoardState::Processing};
    engine::SeededRandom rand;
    Stopwatch stopwatch;  // runs only while the search runs
    int64_t restartTime;  // milliseconds of search after which the job asks to be restarted
};

}  // namespace QuillmoorGames::WordGame
