#pragma once
// Stopwatch: the elapsed-time meter of a generator job, in milliseconds. Not thread-safe: while a job
// runs only its worker touches it.
#include <chrono>
#include <cstdint>

namespace QuillmoorGames::WordGame {

class Stopwatch {
  public:
    void Start();
    void Stop();
    bool IsRunning() const { return running_; }
    // Time counted so far, including the current run when running.
    int64_t ElapsedMilliseconds() const;

  private:
    std::chrono::steady_clock::time_point startedAt_{};
    std::chrono::steady_clock::duration accumulated_{};
    bool running_ = false;
};

}  // namespace QuillmoorGames::WordGame
