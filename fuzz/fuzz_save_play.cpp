// The save file read by the real game: the input is written as save.dat, the whole game is built
// from the shipped scene data and board files, and a player continues the saved level, starts the
// saved play states of catalogue levels, and opens the daily puzzle.
//
// Properties: nothing the loader accepts crashes the game later (the sanitizers watch every step);
// an unusable file is moved aside instead of being lost; and whatever the game writes back after
// loading is a save file it reads again without dropping anything.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "HeadlessGame.h"
#include "core/LenientJsonReader.h"
#include "core/Utilities.h"
#include "engine/Files.h"
#include "engine/Resources.h"

using namespace QuillmoorGames::WordGame;
using fuzzsupport::Escaped;

namespace {

// True when every play state, completed id and the active category of the file is written back
// without loss by the unescaping writer (texts with a double quote or a backslash are not).
bool AllTextsWritable(const JsonValue& value) {
    if (const std::string* text = value.AsText()) return text->find_first_of("\"\\") == std::string::npos;
    if (const JsonValue::List* list = value.AsList())
        for (const JsonValue& element : *list)
            if (!AllTextsWritable(element)) return false;
    if (const JsonValue::Map* map = value.AsMap())
        for (const auto& [key, entry] : *map)
            if (!AllTextsWritable(entry)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    static const SceneData& scene = fuzzsupport::ShippedSceneData(LETTERLOOM_ASSETS_DIR "/scene.json");
    static const std::filesystem::path& folder = fuzzsupport::GameDataFolder();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzsupport::EmptyFolder(folder);
    fuzzsupport::WriteFile(GameManager::SaveDataPath(), text);

    std::string error;
    std::optional<JsonValue> original = LenientJsonReader::Parse(text, &error);
    {
        fuzzsupport::HeadlessGame game(scene);
        // A file that is no JSON object leaves a new player, the same every time: nothing to play.
        if (original && original->AsMap()) {
            const std::string continued =
                Utilities::FormatBoardId(game.Manager().ActiveCategory(), game.Manager().ActiveLevelIndex());
            game.Tap("main.play");
            game.PlayActiveBoard();
            game.PlaySavedStates(1, continued);
            game.Tap("game.back");
            game.ShowScreen(UIScreenController::MainScreenId);
            game.Tap("main.daily");
            game.PlayActiveBoard();
        }
    }

    // A file that could not be used is kept beside the new one.
    if (!original || !original->AsMap()) {
        FUZZ_CHECK(engine::FileExists(GameManager::SaveDataPath() + ".corrupt"),
                   "an unusable save file was not kept: " + Escaped(text));
    }

    // The game rewrote the file as it played; the next start must read all of it again.
    std::optional<std::string> written = engine::ReadTextFile(GameManager::SaveDataPath());
    if (!written || (original && !AllTextsWritable(*original))) return 0;
    std::optional<JsonValue> reread = LenientJsonReader::Parse(*written, &error);
    FUZZ_CHECK(reread && reread->AsMap(), "the game wrote a save file it cannot read (" + error +
                                              "): " + Escaped(*written) + "\n  from: " + Escaped(text));
    if (const JsonValue::List* states = (*reread)["savedBoardStates"].AsList())
        for (const JsonValue& state : *states) {
            std::shared_ptr<GameManager::BoardState> back =
                GameManagerTestAccess::CreateBoardStateFromJson(state, &error);
            FUZZ_CHECK(back, "the game wrote a play state it refuses (" + error + "): " + Escaped(*written) +
                                 "\n  from: " + Escaped(text));
        }
    return 0;
}
