#pragma once
// BoardChecker: validation of board file text for the board-making tool. The format and the play rules
// are the game's own (WordBoard::FromBoardFile and PlayProblems), so what the tool accepts the game
// plays; on top it reports what the game reads although the tool never writes it (a fifth field, flags
// other than "0" and "1", a letterless cell's letter position other than "0", a size with a leading
// zero, characters after the last cell other than one line break), requires the letters to fill the
// board's shape exactly, and proves that the words can be traced on the board: an exact-cover search
// lays every word as a chain of 8-adjacent cells holding its letters in order, the chains together
// using every letter cell exactly once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::WordGame {

class BoardChecker {
  public:
    // Steps of the tracing search before it gives up and reports the board as unproven.
    static constexpr int64_t kDefaultTraceBudget = 50'000'000;

    // Problems with `text` as the board file stored under `fileId`, one line each; empty when valid.
    // With `expectedWords`, the file's words must equal them, in order.
    static std::vector<std::string> Check(std::string_view text, std::string_view fileId,
                                          const std::vector<std::u16string>* expectedWords = nullptr,
                                          int64_t traceBudget = kDefaultTraceBudget);

    // Outcome of tracing `words` on an N x N grid of letters (0 = no letter).
    enum class Trace { Found, Impossible, GaveUp };
    // On Found, `paths` (when given) receives one cell list per word.
    static Trace TraceWords(int32_t n, const std::vector<char16_t>& letters,
                            const std::vector<std::u16string>& words, int64_t budget,
                            std::vector<std::vector<int32_t>>* paths = nullptr);
};

}  // namespace QuillmoorGames::WordGame
