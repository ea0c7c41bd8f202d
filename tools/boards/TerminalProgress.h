#pragma once
// TerminalProgress: the build's live progress. On a terminal one bar line is redrawn in place, with
// messages printed above it; elsewhere (logs, CI) only the messages are printed, one per line.
#include <cstdio>
#include <string>

namespace QuillmoorGames::WordGame {

class TerminalProgress {
  public:
    // `bar` receives the bar when it is a terminal; `lines` the messages.
    TerminalProgress(std::FILE* bar, std::FILE* lines);
    bool Live() const { return live_; }

    void Message(const std::string& text);
    void Update(size_t done, size_t total, size_t running, size_t failed, int64_t elapsedMs);
    // Leaves the terminal on a fresh line.
    void Finish();

  private:
    void Clear();
    std::FILE* bar_;
    std::FILE* lines_;
    bool live_;
    bool drawn_ = false;
    std::string last_;
};

}  // namespace QuillmoorGames::WordGame
