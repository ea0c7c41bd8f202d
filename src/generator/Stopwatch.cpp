/*
 * Sums steady-clock time over repeated Start and Stop runs.
 */
#include "generator/Stopwatch.h"

namespace QuillmoorGames::WordGame {

void Stopwatch::Start() {
    // A repeated Start keeps startedAt_, or the time already run would be lost.
    if (running_) return;
    startedAt_ = std::chrono::steady_clock::now();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += std::chrono::steady_clock::now() - startedAt_;
    running_ = false;
}

int64_t Stopwatch::ElapsedMilliseconds() const {
    auto total = accumulated_;
    if (running_) total += std::chrono::steady_clock::now() - startedAt_;
    // Truncates: 1999 microseconds give 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
}

}  // namespace QuillmoorGames::WordGame
