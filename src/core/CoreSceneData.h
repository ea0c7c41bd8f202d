#pragma once
// CoreSceneData: the game core's designer data from the scene file — the level catalogue
// ("categories"), the daily pool ("dailyPuzzles") and the "game" section (starting hints, the
// interstitial rhythm, the daily category's shown name and picture). Parsing validates every field
// and reports each problem as "<file>: <json path>: <problem>"; it never throws on bad data.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/CategoryInfo.h"
#include "core/LevelInfo.h"

namespace QuillmoorGames::WordGame {

class GameManager;

struct CoreSceneData {
    std::vector<std::shared_ptr<CategoryInfo>> categoryInfos;
    std::vector<LevelInfo> dailyPuzzles;
    int32_t startingHints = 3;
    int32_t adLevelCompleteAmount = 3;
    std::string dailyPuzzleDisplayName = "Daily Puzzle";
    std::string dailyPuzzleIcon;  // asset path; empty: none

    // Reads the three sections of the scene object `scene`. On success fills `out` and returns true;
    // otherwise returns false, leaves `out` unchanged and appends one line per problem to `errors`.
    // "categories" and "game" are required; "dailyPuzzles" may be missing (an empty pool).
    static bool Parse(const nlohmann::json& scene, const std::string& fileName, CoreSceneData& out,
                      std::vector<std::string>& errors);

    // Copies the values into the game manager's scene fields (before its creation hook runs).
    void ApplyTo(GameManager& gameManager) const;
};

}  // namespace QuillmoorGames::WordGame
