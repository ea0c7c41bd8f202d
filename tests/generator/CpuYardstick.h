#pragma once
// CPU time for the generator's stop tests. A bound on the CPU time a thread spends does not grow while
// a loaded machine keeps the thread waiting for a core; measured in units of a fixed amount of search
// work (the yardstick), it also means the same in an optimised build and under the sanitizers, which
// slow the yardstick as much as what it measures.
#include <pthread.h>

#include <ctime>
#include <limits>
#include <memory>

#include "TestSupport.h"
#include "generator/BoardSearch.h"

namespace QuillmoorGames::WordGame::testing {

// CPU time on `clock` (a thread's or the process's), in milliseconds.
inline double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Seven animals whose seed 1438268669 finds no board for minutes without a step budget: a long search
// on a small board, with the failure memory at work.
inline std::vector<std::u16string> LongSearchWords() {
    return Words({"ELEPHANT", "KANGAROO", "GIRAFFE", "DOLPHIN", "PENGUIN", "RABBIT", "OTTER"});
}
constexpr int32_t kLongSearchSeed = 1438268669;

// The yardstick: this many placement steps of that search, about a millisecond in an optimised build.
constexpr int64_t kYardstickSteps = 20000;

// The calling thread's CPU time for `steps` placement steps of that search, in milliseconds.
inline double StepsCpuMs(int64_t steps) {
    WordBoard board;
    board.words = LongSearchWords();
    board.randSeed = kLongSearchSeed;
    BoardSearch search;
    search.SetStepLimit(steps);
    const double start = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    search.Run(board);
    return CpuMs(CLOCK_THREAD_CPUTIME_ID) - start;
}

}  // namespace QuillmoorGames::WordGame::testing
