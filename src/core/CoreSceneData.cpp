/*
 * Builds the game's scene data in two steps: Parse reads and checks the JSON through one
 * CatalogueReader, and ApplyTo hands the result to the game manager. Parse fills a local object
 * and moves it to the caller only if the reader stayed free of problems, so half-read data never
 * gets out. Because it reads on after a problem, placeholder values may sit in that local object
 * until it is dropped.
 */
#include "core/CoreSceneData.h"

#include <nlohmann/json.hpp>

#include "core/CatalogueReader.h"
#include "core/GameManager.h"

namespace QuillmoorGames::WordGame {

using nlohmann::json;

bool CoreSceneData::Parse(const json& scene, const std::string& fileName, CoreSceneData& out,
                          std::vector<std::string>& errors) {
    CatalogueReader reader(fileName, errors);
    // Stops at once for a root that is no object; going on would only add a misleading "missing"
    // line for each required section.
    if (!scene.is_object()) {
        reader.Error("(root)", "expected a JSON object");
        return false;
    }
    CoreSceneData data;

    if (const json* categories = reader.Categories(scene)) {
        for (size_t c = 0; c < categories->size(); ++c) {
            const std::string at = "categories[" + std::to_string(c) + "]";
            const json& entry = (*categories)[c];
            if (!entry.is_object()) {
                reader.Error(at, "expected an object");
                continue;
            }
            auto category = std::make_shared<CategoryInfo>();
            // A refused name becomes "" so that the rest of the entry is still checked. Such a
            // category cannot reach the game, since the refusal also makes Ok() false.
            category->name = reader.CategoryName(entry, at).value_or("");
            category->displayName = reader.Text(entry, "displayName", at, true);
            category->description = reader.Text(entry, "description", at, false);
            category->icon = reader.Picture(entry, "icon", at);
            category->item_bg = reader.Picture(entry, "item_bg", at);
            category->icon_arrow = reader.Picture(entry, "icon_arrow", at);
            category->cat_icon = reader.Picture(entry, "cat_icon", at);
            if (!entry.contains("levelInfos"))
                reader.Error(at + ".levelInfos", "missing");
            else
                category->levelInfos = reader.Levels(entry["levelInfos"], at + ".levelInfos");
            data.categoryInfos.push_back(std::move(category));
        }
    }

    data.dailyPuzzles = reader.DailyPuzzles(scene);

    if (!scene.contains("game")) {
        reader.Error("game", "missing");
    } else if (!scene["game"].is_object()) {
        reader.Error("game", "expected an object");
    } else {
        const json& game = scene["game"];
        // Both feed counters of the save file, which stay in these ranges.
        data.startingHints = reader.Integer(game, "startingHints", "game", 0, GameManager::kMaxHints);
        // The minimum is 1, not 0, because the value counts completions from one interstitial
        // offer to the next.
        data.adLevelCompleteAmount = reader.Integer(game, "adLevelCompleteAmount", "game", 1, 1000);
        data.dailyPuzzleDisplayName = reader.Text(game, "dailyPuzzleDisplayName", "game", true);
        data.dailyPuzzleIcon = reader.Picture(game, "dailyPuzzleIcon", "game");
    }

    // The single decision point: any report above, from whichever section, discards the whole
    // result.
    if (!reader.Ok()) return false;
    out = std::move(data);
    return true;
}

void CoreSceneData::ApplyTo(GameManager& gameManager) const {
    // Copies the list of shared pointers, not the categories, so both sides refer to the same
    // CategoryInfo objects. The daily category that the manager later appends goes into its own
    // list only.
    gameManager.categoryInfos = categoryInfos;
    gameManager.dailyPuzzles = dailyPuzzles;
    gameManager.startingHints = startingHints;
    gameManager.adLevelCompleteAmount = adLevelCompleteAmount;
    gameManager.dailyPuzzleDisplayName = dailyPuzzleDisplayName;
    gameManager.dailyPuzzleIcon = dailyPuzzleIcon;
}

}  // namespace QuillmoorGames::WordGame
