// The search's steps on their own, each from a fresh start, for tests and tools.
#include "generator/BoardSearch.h"

namespace QuillmoorGames::WordGame {

// The returned set borrows both the caller's span and topMember_, so it holds only while the span
// lives and until the next call rewrites the flags. Each index must lie below wordTiles.size(),
// since none is checked here; a repeated one just sets its flag again.
BoardSearch::ValidSet BoardSearch::PrepareValid(const WordBoard& board,
                                                std::span<const int32_t> validIndexes) {
    topMember_.assign(board.wordTiles.size(), 0);
    for (int32_t i : validIndexes) topMember_[i] = 1;
    return ValidSet{validIndexes, topMember_.data()};
}

std::vector<int32_t> BoardSearch::GetPossibleLetterPositions(const WordBoard& board,
                                                             std::span<const int32_t> validIndexes,
                                                             int32_t fromTile) {
    // A separate object collects the candidates, so the flags and candidate list of a search under
    // way stay untouched; the list is returned by copy.
    BoardSearch scratch;
    ValidSet valid = scratch.PrepareValid(board, validIndexes);
    scratch.AppendCandidates(board, valid, fromTile);
    return scratch.candidates_;
}

bool BoardSearch::PlaceLetters(WordBoard& board, GenerationJob& job, std::span<const int32_t> validIndexes,
                               const std::vector<std::u16string>& words, int32_t letterIndex,
                               int32_t lastPlacedIndex) {
    BeginSearch(job, false, false);
    PrepareWords(words);
    const ValidSet valid = PrepareValid(board, validIndexes);
    // Starts from the caller's letter index and last cell, so a word can be taken up part-way.
    return PlaceLettersImpl(board, valid, topWords_, 0, letterIndex, lastPlacedIndex, 0);
}

bool BoardSearch::FillRestOfWords(WordBoard& board, GenerationJob& job, std::span<const int32_t> validIndexes,
                                  const std::vector<std::u16string>& words) {
    BeginSearch(job, false, false);
    PrepareWords(words);
    const ValidSet valid = PrepareValid(board, validIndexes);
    return FillRestOfWordsImpl(board, valid, topWords_, 0);
}

}  // namespace QuillmoorGames::WordGame
