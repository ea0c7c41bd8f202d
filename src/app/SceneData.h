#pragma once
// SceneData: everything assets/scene.json holds, parsed and validated section by section by each
// section's owner (the catalogue and game values, the board and word grid, the screens, sound and
// links). A file that fails any section is refused as a whole; the game does not start on it.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "ads/AdsSettings.h"
#include "board/BoardSettings.h"
#include "core/CoreSceneData.h"
#include "ui/UISettings.h"

namespace QuillmoorGames::WordGame {

struct SceneData {
    CoreSceneData core;
    BoardSettings board;
    UISettings ui;
    AdsSettings ads;

    // Reads and validates the file at `path`. On failure returns false and appends one line per
    // problem ("scene.json: game.startingHints: expected an integer"); `out` is then unspecified.
    static bool Load(const std::string& path, SceneData& out, std::vector<std::string>& errors);
    // The same for an already parsed document; `fileName` prefixes the problems.
    static bool FromJson(const nlohmann::json& scene, const std::string& fileName, SceneData& out,
                         std::vector<std::string>& errors);
};

}  // namespace QuillmoorGames::WordGame
