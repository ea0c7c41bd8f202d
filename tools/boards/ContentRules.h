#pragma once
// ContentRules: what a shipped catalogue promises its players, checked rather than trusted. These are
// the rules on words and their levels; the rules on the boards themselves (screened lines, refused
// traces, the difficulty ramp) are BoardRules.
//
// Words: 3 to 8 capital letters, real US English words (the word lists or the reviewed allow-list),
// neither British spellings or words, trademarks nor gendered titles, no screened word inside them; the
// first levels of a category use only common words; a word belongs to one category and is never the
// category's own name; words with many repeated letters stay off small boards.
// Categories: 60 to 80 distinct words (fewer only with fewer levels: 4 per level), every level at
// least half new, no word beside its plural or
// derived form; boards grow (later categories start bigger) up to 7 x 7; the catalogue keeps 600
// levels or more. On one board: no word inside another, no word beside what it is made from.
// Daily puzzles: 5 words or more and 30 letters or more; a theme of several words that is no
// category's label, names none of its answers and is used once; no two puzzles share two words.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ContentLists.h"
#include "SceneCatalogue.h"
#include "WordList.h"

namespace QuillmoorGames::WordGame {

class ContentRules {
  public:
    static constexpr int32_t kShortestWord = 3;
    static constexpr int32_t kLongestWord = 8;
    static constexpr int32_t kLargestSide = 7;

    // The figures of the rules; the defaults are what ships. Tests use small catalogues.
    struct Limits {
        int32_t fewestCategoryWords = 60;  // distinct words of a category ...
        int32_t mostCategoryWords = 80;
        int32_t wordsPerLevel = 4;         // ... or, with fewer levels, this many distinct words per level
        int32_t mostLevelsPerWord = 3;     // a word found once comes back at most twice in its category
        int32_t mostRepeatedPercent = 20;  // word slots of a category that repeat an earlier level's word
        int32_t fewestLevels = 600;        // over all categories
        int32_t commonLevels = 5;          // the first levels of a category use only common words
        int32_t dailyFewestWords = 5;
        int32_t dailyFewestLetters = 30;
        int32_t themeFewestWords = 3;
        int32_t dailyShared = 2;  // two puzzles never share this many words
        // Words with this many repeated letters (length less distinct letters) ...
        int32_t manyRepeats = 2;
        // ... stay off boards of this side or smaller.
        int32_t smallSide = 4;
        // The least first board of a category by catalogue position: {position from 0, side}. The
        // first category starts at exactly the first entry's side.
        std::vector<std::pair<int32_t, int32_t>> startSides = {{0, 3}, {8, 4}, {16, 5}};
    };

    // One line per problem, "<board id>: <what>", "<category>: <what>" or "<file:line>: ..." for list
    // entries; empty when the catalogue keeps every rule. Without `words` the dictionary check is
    // skipped; without `lists` the checks that need the reviewed lists or SCOWL are.
    static std::vector<std::string> Check(const SceneCatalogue& catalogue, const WordList* words,
                                          const ContentLists* lists, const Limits& limits);
    static std::vector<std::string> Check(const SceneCatalogue& catalogue, const WordList* words,
                                          const ContentLists* lists = nullptr);

    // True when `other` is `base` with a plural or simple derived ending: -S, -ES, -IES, -Y, -ER, -ED,
    // -ING, -LY, with the usual doubled consonant or dropped E (FOG/FOGGY, ICE/ICY, BREEZE/BREEZY).
    static bool IsDerivedForm(std::string_view base, std::string_view other);
    // The least side of the first board of the category at `position`.
    static int32_t StartSide(const Limits& limits, int32_t position);
    // Length less distinct letters: BANANA 3, COCOA 2, CAT 0.
    static int32_t RepeatedLetters(std::string_view word);
    // The words of a text in capitals ("Rainy-day fun!" -> RAINY, DAY, FUN).
    static std::vector<std::string> TextWords(std::string_view text);
};

}  // namespace QuillmoorGames::WordGame
