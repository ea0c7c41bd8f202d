/*
 * Keeps one bar on the current terminal line and lets messages scroll by above it. Update
 * remembers the line it draws in last_, Message erases the bar, prints and draws it again from
 * there, and Finish ends the line and forgets it. drawn_ tells whether the bar is on screen at the
 * moment.
 */
#include "TerminalProgress.h"

#include <unistd.h>

namespace QuillmoorGames::WordGame {

// Only the bar's stream decides whether there is a bar; messages are printed either way.
TerminalProgress::TerminalProgress(std::FILE* bar, std::FILE* lines)
    : bar_(bar), lines_(lines), live_(isatty(fileno(bar)) == 1) {}

void TerminalProgress::Clear() {
    if (live_ && drawn_) {
        // The carriage return goes to the start of the line and the escape sequence erases from
        // there to its end.
        std::fputs("\r\033[K", bar_);
        drawn_ = false;
    }
}

void TerminalProgress::Message(const std::string& text) {
    Clear();
    std::fprintf(lines_, "%s\n", text.c_str());
    std::fflush(lines_);
    if (live_ && !last_.empty()) {
        std::fputs(last_.c_str(), bar_);
        std::fflush(bar_);
        drawn_ = true;
    }
}

void TerminalProgress::Update(size_t done, size_t total, size_t running, size_t failed, int64_t elapsedMs) {
    if (!live_) return;
    constexpr int kWidth = 30;
    // Multiplied before dividing, as whole numbers would lose the fraction: 5 of 20 boards give
    // 150 / 20 = 7 marks of 30. A total of 0 gives a full bar. `done` must not exceed `total`, or
    // the count of dashes below goes negative.
    const int filled = total == 0 ? kWidth : static_cast<int>(done * kWidth / total);
    std::string line = "[";
    line.append(size_t(filled), '#');
    line.append(size_t(kWidth - filled), '-');
    char tail[128];
    std::snprintf(tail, sizeof tail, "] %zu/%zu boards  %zu running  %zu failed  %.1f s", done, total,
                  running, failed, double(elapsedMs) / 1000.0);
    line += tail;
    last_ = line;
    Clear();
    std::fputs(line.c_str(), bar_);
    std::fflush(bar_);
    drawn_ = true;
}

void TerminalProgress::Finish() {
    if (live_ && drawn_) {
        std::fputs("\n", bar_);
        std::fflush(bar_);
        drawn_ = false;
    }
    last_.clear();
}

}  // namespace QuillmoorGames::WordGame
