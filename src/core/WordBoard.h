#pragma once
// WordBoard: one N x N board and the words hidden in it, either read from a board file or being built
// by the generator. A plain record; the generator and the board file reader/writer fill it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"

namespace QuillmoorGames::WordGame {

class WordBoard {
  public:
    // Progress of generation. Only the generator changes it; a board read from a file stays Processing.
    enum class BoardState : int32_t { Processing = 0, DoneSuccess = 1, DoneFailed = 2, Restart = 3 };

    // One cell. `region` and `regionLocked` are work fields of the generator and never stored in files.
    struct WordTile {
        bool used = false;       // the cell belongs to the board's shape
        bool hasLetter = false;  // a letter stands in the cell
        char16_t letter = 0;     // meaningful only while hasLetter is set
        int32_t region = 0;      // 0 = no region
        bool regionLocked = false;

        bool operator==(const WordTile&) const = default;
    };

    // Elapsed-time meter in milliseconds. Not thread-safe: while a job runs only its worker touches it.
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

    // Outcome of reading board file text: `board` on success, otherwise a one-line `error`.
    struct ParseResult {
        std::unique_ptr<WordBoard> board;
        std::string error;
    };

    std::string id;
    int32_t size = 0;
    std::vector<std::u16string> words;
    std::vector<WordTile> wordTiles;  // size x size cells, row-major: index = row * size + column
    // Written by the generator's worker with release, read by the main thread with acquire: a reader that
    // sees DoneSuccess or DoneFailed also sees the finished `size` and `wordTiles`.
    std::atomic<BoardState> boardState{BoardState::Processing};
    int32_t randSeed = 0;
    std::unique_ptr<engine::SeededRandom> rand;  // empty unless a generator job made the board
    Stopwatch stopwatch;
    int64_t restartTime = 0;  // milliseconds of search after which a job asks to be restarted

    WordBoard() = default;
    WordBoard(const WordBoard&) = delete;
    WordBoard& operator=(const WordBoard&) = delete;

    // A new board with the same id and size and a deep copy of every tile; words, state, seed, random
    // source, stopwatch and restart time keep their initial values.
    std::unique_ptr<WordBoard> Copy() const;

    // Reads board file text (UTF-8): id, N, words joined by "_", then three characters per cell. Fields
    // past the fourth and characters after the last whole cell (a trailing line break) are ignored. Fails
    // on text that is not UTF-8, fewer than four fields, an N that is not a non-negative decimal number,
    // or a cell count other than N x N. Word-level invariants are not checked here.
    static ParseResult FromBoardFile(std::string_view text);

    // Board file text for this board, without a trailing line break. A flag is written "1" or "0"; a
    // cell without a letter gets "0" in its letter position. Returns nullopt (and sets *error when given)
    // when the board cannot be represented: a cell count other than size x size, no words, an id or word
    // containing ",", a word containing "_", a letter ",", or text that is not valid UTF-16.
    std::optional<std::string> ToBoardFile(std::string* error = nullptr) const;

    // UTF-8 <-> UTF-16 for words and ids; nullopt on malformed input (bad UTF-8, lone surrogates).
    static std::optional<std::u16string> WordFromUtf8(std::string_view text);
    static std::optional<std::string> WordToUtf8(std::u16string_view text);
};

}  // namespace QuillmoorGames::WordGame
