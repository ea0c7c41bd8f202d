#pragma once
// WordBoard: one N x N board and the words hidden in it, either read from a board file or built by
// the generator. A plain record; the generator and the board file reader/writer fill it. What the
// generator needs while it builds one (its random source, stopwatch, restart time and the state its
// worker shares with the main thread) is the generator's own (generator/GenerationJob.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::WordGame {

class WordBoard {
  public:
    // Progress of generation. Only the generator sets it; a board read from a file stays Processing.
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

    // Outcome of reading board file text: `board` on success, otherwise a one-line `error`.
    struct ParseResult {
        std::unique_ptr<WordBoard> board;
        std::string error;
    };

    std::string id;
    int32_t size = 0;
    std::vector<std::u16string> words;
    std::vector<WordTile> wordTiles;  // size x size cells, row-major: index = row * size + column
    // How the generator's job ended (DoneSuccess or DoneFailed), set on the main thread before the
    // job's handler gets the board.
    BoardState boardState = BoardState::Processing;
    int32_t randSeed = 0;  // the seed of the generator's random source that made the board

    WordBoard() = default;
    WordBoard(const WordBoard&) = delete;
    WordBoard& operator=(const WordBoard&) = delete;

    // A new board with the same id and size and a deep copy of every tile; words, state and seed keep
    // their initial values.
    std::unique_ptr<WordBoard> Copy() const;

    // The side N of the square board that holds `letters` letters, ceil(sqrt(letters)), and the side of
    // the top-left square the generator fills first, floor(sqrt(letters)). The root is a 32-bit float,
    // so every machine gives the same sides for every total; the generator, the tool's content rules
    // and whoever sizes a board for a word list use these two.
    static int32_t SideFor(int64_t letters);
    static int32_t FilledSquareSideFor(int64_t letters);

    // Limits no real board comes near: they keep a damaged or hostile file from costing memory and
    // time (the largest shipped board is 7 x 7, its file well under 1 KiB).
    static constexpr int32_t kMaxSize = 32;
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // The one reader of board files, for the game and the board tool alike. Reads board file text
    // (UTF-8) as the format has it: id, N, words joined by "_", then three characters per cell; a fifth
    // or later field is ignored (unread), a flag is set only by "1" (any other character clears it),
    // the letter position of a cell without a letter is not read, one or two characters left over after
    // the last cell (a line break) are ignored, and N may have leading zeros. Fails with a one-line
    // reason on: more than kMaxFileBytes, fewer than four fields, the first four not UTF-8, an unusable
    // id (IdProblem), N not a decimal from 1 to kMaxSize, a cell field without N x N whole cells, or a
    // letter no word can hold. What the words must be, and the letters they use, is PlayProblems' part;
    // what the tool would have written differently, the board tool's checker reports.
    static ParseResult FromBoardFile(std::string_view text);

    // Why this board cannot be played as the board `expectedId`; empty when it can. The game refuses a
    // board with any of them and the board tool reports them all: field 1 naming another board, N out
    // of 1..kMaxSize, a cell count other than N x N, no words, a word WordProblem refuses or that
    // appears twice, more letters or words than a board can hold, and each letter the words use more
    // or less often than the board holds it.
    std::vector<std::string> PlayProblems(std::string_view expectedId) const;

    // The one validation of words, for the game's and the tool's scene checks, the board file reader
    // and `make`: why `word` cannot be a word of a board ("is empty", "contains ..."), or nullopt. A
    // word is non-empty and made of letters IsLetter accepts.
    static std::optional<std::string> WordProblem(std::u16string_view word);
    // A character that can stand on a tile: not ",", "_" (the board file's separators), a double quote
    // or a backslash (the save file stores texts unescaped), a control character, or half of a UTF-16
    // surrogate pair (a tile holds one 16-bit character).
    static bool IsLetter(char16_t c);
    // Why `id` cannot name a board (field 1 of a board file, the tool's --id), or nullopt: empty, not
    // UTF-8, or holding ",", "/", a double quote, a backslash or a control character.
    static std::optional<std::string> IdProblem(std::string_view id);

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
