#pragma once
// ReferenceGenerator: a deliberately plain transcription of the generator's algorithm (fresh lists,
// maps, whole-board copies, a recursive fill, no memo, no buffers). Tests compare the optimised search
// with it board for board, so any change of order or draw in the fast code shows up.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/WordBoard.h"
#include "engine/Random.h"

namespace QuillmoorGames::WordGame::reference {

class ReferenceGenerator {
  public:
    // Placement steps taken: calls of PlaceLetters with a letter still to place.
    int64_t steps = 0;
    // The step budget of one attempt (negative: none): the step that would exceed it is not taken, and
    // the search then unwinds returning false.
    int64_t stepLimit = -1;
    bool limitReached = false;
    // The job's random source: seeded with the board's randSeed at the first draw, and again for each
    // attempt of a step budget.
    std::optional<engine::SeededRandom> rand;
    int32_t Draw(const WordBoard& board, int32_t n);

    // The job with the step budget: attempts with the first seed, then the seeds drawn from it.
    WordBoard::BoardState RunWithRestartSteps(WordBoard& board, int64_t restartSteps, int32_t maxAttempts);

    // The job body: size, shape, search. Returns DoneSuccess or DoneFailed (does not store it).
    WordBoard::BoardState Run(WordBoard& board);

    bool CompleteBoard(WordBoard& board, int32_t extraTilesToPick, const std::vector<std::u16string>& words);
    bool PlaceLetters(WordBoard& board, const std::vector<int32_t>& validIndexes,
                      const std::vector<std::u16string>& words, int32_t letterIndex, int32_t lastPlacedIndex);
    std::vector<int32_t> GetPossibleLetterPositions(WordBoard& board,
                                                    const std::vector<int32_t>& validIndexes,
                                                    int32_t fromTile);
    bool FillRestOfWords(WordBoard& board, const std::vector<int32_t>& validIndexes,
                         const std::vector<std::u16string>& words);
    static bool TryFitWordsIntoRegions(std::vector<int32_t>& regionSizes, std::vector<int32_t>& wordSizes,
                                       std::vector<int32_t>& regions, std::vector<int32_t>& wordIndexes,
                                       std::map<int32_t, std::vector<int32_t>>& wordRegionAssignments);

    static void ResetRegions(WordBoard& board);
    static void FillRegions(WordBoard& board, const std::vector<int32_t>& validIndexes);
    static void FillRegion(WordBoard& board, int32_t index, int32_t region);
    static bool IsUnassignedRegion(WordBoard& board, int32_t i);
    static void MergeRegions(WordBoard& board);
    static void MergeRegion(WordBoard& board, int32_t i);
    static std::vector<int32_t> GetCornerRegionIndexes(WordBoard& board, int32_t index);
    static bool IsCrossroad(WordBoard& board, int32_t index);
    static void ConvertRegion(WordBoard& board, int32_t fromRegion, int32_t toRegion);
    static void ConvertRegionForCrossroad(WordBoard& board, int32_t fromRegion, int32_t toRegion);
    static int32_t GetAnyCrossroad(WordBoard& board);
    // The first entry may be `board` itself; copies are kept alive in `keep`.
    static std::vector<WordBoard*> GetAllBoardRegionCombinations(
        WordBoard& board, std::vector<std::unique_ptr<WordBoard>>& keep);
    // Regions in order of first tile.
    static std::vector<std::pair<int32_t, std::vector<int32_t>>> GetRegionIndexes(WordBoard& board);
};

}  // namespace QuillmoorGames::WordGame::reference
