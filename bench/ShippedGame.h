#pragma once
// The shipped game, headless on a manual clock, for the game's benchmarks: the scene data and
// boards of the assets folder, built by the real scene builder, with recording audio and platform.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/SceneData.h"
#include "core/GameManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace benchgame {

// The shipped scene data, read once; null when it does not load.
inline const QuillmoorGames::WordGame::SceneData* Shipped() {
    static const std::unique_ptr<QuillmoorGames::WordGame::SceneData> data = [] {
        engine::Log::SetStderrEnabled(false);
        engine::Resources::SetAssetsRoot(LETTERLOOM_ASSETS_DIR);
        auto d = std::make_unique<QuillmoorGames::WordGame::SceneData>();
        std::vector<std::string> errors;
        if (!QuillmoorGames::WordGame::SceneData::Load(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json", *d,
                                                       errors))
            d.reset();
        return d;
    }();
    return data.get();
}

// An empty data folder of this process for the save file, made the game's.
inline std::filesystem::path FreshDataFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("letterloom_bench_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    QuillmoorGames::WordGame::GameManager::SetDataFolder(dir.string());
    return dir;
}

struct ShippedGame {
    engine::ManualClock clock;
    engine::RecordingAudio audio;
    engine::RecordingPlatform platform;
    engine::Prefs prefs;
    std::unique_ptr<engine::Scene> scene;
    QuillmoorGames::WordGame::GameScene game;
    bool ok = false;  // false when the shipped scene data does not load (then there is no scene)

    // `dataFolder`, when given, names a fresh data folder made before the game reads its save.
    explicit ShippedGame(int width = 540, int height = 960, const char* dataFolder = nullptr) {
        if (dataFolder) FreshDataFolder(dataFolder);
        const QuillmoorGames::WordGame::SceneData* data = Shipped();
        if (!data) return;
        audio.SetClipLength(0.2f);
        scene = std::make_unique<engine::Scene>(engine::SceneServices{&clock, &audio, &platform, &prefs},
                                                width, height);
        game = QuillmoorGames::WordGame::BuildGameScene(*scene, *data);
        Frames(2);
        ok = true;
    }
    void Frames(int n, double ms = 1000.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            clock.AdvanceMs(ms);
            scene->Frame(float(ms / 1000.0));
        }
    }
};

}  // namespace benchgame
