// Scene data that passes validation, played: the input is parsed as the scene file, and when every
// section accepts it the whole game is built from it (with the shipped board files) for a new
// player, who opens the first category and its first level, plays it greedily, goes back through
// the lists, continues from the main screen, and opens the daily puzzle.
//
// Property: values the scene readers accept never crash the game later (the sanitizers watch every
// step: layout, tweens, pools, input, the draw list).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "HeadlessGame.h"
#include "engine/Resources.h"

using namespace QuillmoorGames::WordGame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    static const std::filesystem::path& folder = fuzzsupport::GameDataFolder();

    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    SceneData scene;
    std::vector<std::string> errors;
    if (!SceneData::FromJson(doc, "scene.json", scene, errors)) return 0;

    fuzzsupport::EmptyFolder(folder);
    fuzzsupport::HeadlessGame game(scene);
    game.Tap("main.categories");
    game.TapRow(true, 0);
    game.TapRow(false, 0);
    game.PlayActiveBoard();
    game.Tap("game.back");
    game.Tap("levels.back");
    game.Tap("categories.back");
    game.Tap("main.play");
    game.PlayActiveBoard();
    game.ShowScreen(UIScreenController::MainScreenId);
    game.Tap("main.daily");
    game.PlayActiveBoard();
    return 0;
}
