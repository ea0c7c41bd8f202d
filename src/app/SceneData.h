#pragma once
// SceneData: everything assets/scene.json holds, parsed and validated section by section by each
// section's owner (the catalogue and game values, the board and word grid, the screens, sound and
// links). A file that fails any section is refused as a whole; the game does not start on it.
#include <cstddef>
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
    // Only a regular file of at most kMaxFileBytes is read (a link to /dev/zero or a FIFO is
    // refused without reading), so a wrong file costs neither memory nor a hang.
    static bool Load(const std::string& path, SceneData& out, std::vector<std::string>& errors);
    // Far above the shipped file (under 100 KiB) and any catalogue a designer would write.
    static constexpr size_t kMaxFileBytes = 8u << 20;
    // The same for an already parsed document; `fileName` prefixes the problems.
    static bool FromJson(const nlohmann::json& scene, const std::string& fileName, SceneData& out,
                         std::vector<std::string>& errors);
};

}  // namespace QuillmoorGames::WordGame
