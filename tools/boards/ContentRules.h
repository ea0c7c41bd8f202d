#pragma once
// ContentRules: what a shipped catalogue promises its players, checked rather than trusted. Every word
// is 3 to 8 capital letters and a real word (in the word lists or the reviewed allow-list); no word
// belongs to two categories; a category never holds both a word and its plural or a simple derived
// form (SNOW and SNOWY, FOG and FOGGY); boards grow within each category (starting at 3 x 3, at most
// 7 x 7, more words on larger boards) and the largest board grows from one category to the next; daily
// puzzles have 16 to 36 letters, each its own word set and theme, and avoid the words of category
// levels of the same board size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SceneCatalogue.h"
#include "WordList.h"

namespace QuillmoorGames::WordGame {

class ContentRules {
  public:
    static constexpr int32_t kShortestWord = 3;
    static constexpr int32_t kLongestWord = 8;
    static constexpr int32_t kLargestSide = 7;
    static constexpr int32_t kFirstSide = 3;
    static constexpr int32_t kDailyFewestLetters = 16;
    static constexpr int32_t kDailyMostLetters = 36;

    // One line per problem, "<board id>: <what>", or "<file:line>: ..." for allow-list entries; empty
    // when the catalogue keeps every rule. Without `words` the dictionary check is skipped.
    static std::vector<std::string> Check(const SceneCatalogue& catalogue, const WordList* words);

    // The board side the generator picks for `letters` letters: the 32-bit float square root, rounded up.
    static int32_t SideFor(int64_t letters);
    // True when `other` is `base` with a plural or simple derived ending: -S, -ES, -IES, -Y, -ER, -ED,
    // -ING, -LY, with the usual doubled consonant or dropped E (FOG/FOGGY, ICE/ICY, BREEZE/BREEZY).
    static bool IsDerivedForm(std::string_view base, std::string_view other);
};

}  // namespace QuillmoorGames::WordGame
