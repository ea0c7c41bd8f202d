#pragma once
// A headless game for the deep fuzz targets: the real scene built by the game's own builder, with a
// manual clock, recording audio and platform and an in-memory preference store, plus a player that
// presses the real controls and drags across tiles through the pointer input. The player traces
// words greedily (no search), so a board of any shape costs time linear in its size.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneData.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/DrawListBuilder.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "ui/UIScreenCategories.h"
#include "ui/UIScreenCategoryLevels.h"
#include "ui/UIScreenController.h"

namespace fuzzsupport {

// The data folder the game fuzzers save into; the first call also points the game at it and at the
// shipped assets.
inline const std::filesystem::path& GameDataFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = ScratchFolder() / "data";
        std::filesystem::create_directories(f);
        QuillmoorGames::WordGame::GameManager::SetDataFolder(f.string());
        engine::Resources::SetAssetsRoot(LETTERLOOM_ASSETS_DIR);
        return f;
    }();
    return folder;
}

using namespace QuillmoorGames::WordGame;

class HeadlessGame {
  public:
    // Frames are long so that slides (a few hundred ms) and tile flights end within a few frames.
    static constexpr double kFrameMs = 100.0;

    // Builds the game from `data`; the save file is read from GameManager::DataFolder() meanwhile.
    explicit HeadlessGame(const SceneData& data) {
        GameInfo::ResetToDefaults();
        AdsController::isInterstitialAdLoaded = false;
        clock_.SetLocal(engine::DateTime::FromParts(2025, 3, 10, 12, 0, 0));
        audio_.SetClipLength(0.2f);
        scene_ = std::make_unique<engine::Scene>(engine::SceneServices{&clock_, &audio_, &platform_, &prefs_},
                                                 540, 960);
        game_ = BuildGameScene(*scene_, data);
        Frames(2);
    }
    ~HeadlessGame() {
        scene_.reset();
        GameInfo::ResetToDefaults();
        AdsController::isInterstitialAdLoaded = false;
    }

    GameScene& Game() { return game_; }
    GameManager& Manager() { return *game_.gameManager; }

    // Runs frames, then lists what would be drawn, as the renderer does after every frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock_.AdvanceMs(kFrameMs);
            scene_->Frame(float(kFrameMs / 1000.0));
        }
        (void)engine::BuildDrawList(*scene_);
    }

    // Presses and releases the named control, then lets a slide end.
    void Tap(const std::string& name, int framesAfter = 5) {
        if (engine::Button* button = game_.ButtonNamed(name)) {
            const engine::Vec2 p = Centre(button->GetNode());
            scene_->PushPointer({engine::PointerEvent::Type::Down, p});
            scene_->PushPointer({engine::PointerEvent::Type::Up, p});
        }
        Frames(framesAfter);
    }

    // Presses row `index` of the category list or of the level list (nothing when there is none).
    void TapRow(bool categories, size_t index) {
        engine::Node* content = categories ? game_.categoriesScreen->categoriesListContainer
                                           : game_.levelsScreen->levelListContainer;
        std::vector<engine::Node*> rows;
        for (engine::Node* child : content ? content->Children() : std::vector<engine::Node*>())
            if (child->ActiveSelf()) rows.push_back(child);
        if (index < rows.size()) {
            const engine::Vec2 p = Centre(rows[index]);
            scene_->PushPointer({engine::PointerEvent::Type::Down, p});
            scene_->PushPointer({engine::PointerEvent::Type::Up, p});
        }
        Frames(5);
    }

    // Switches screens without a slide, as a shortcut between the parts of a run.
    void ShowScreen(const char* id) {
        if (UIScreenController* screens = game_.controller)
            screens->Show(id, false, false, false, TweenStyle::EaseOut, nullptr, std::any());
        Frames(2);
    }

    // Drags through the cells in order (a press, a small move to start the drag, then each centre).
    void Drag(const std::vector<int>& cells, bool release = true) {
        const LetterBoard* board = game_.board.letterBoard;
        if (!board || cells.empty()) return;
        std::vector<engine::Vec2> points;
        for (int cell : cells) {
            const std::vector<LetterTile*>& tiles = board->LetterTiles();
            if (cell < 0 || size_t(cell) >= tiles.size() || !tiles[size_t(cell)]) continue;
            points.push_back(Centre(tiles[size_t(cell)]->GetNode()));
        }
        if (points.empty()) return;
        scene_->PushPointer({engine::PointerEvent::Type::Down, points.front()});
        scene_->PushPointer({engine::PointerEvent::Type::Move, points.front() + engine::Vec2{14, 0}});
        for (const engine::Vec2& p : points) scene_->PushPointer({engine::PointerEvent::Type::Move, p});
        if (release) scene_->PushPointer({engine::PointerEvent::Type::Up, points.back()});
        Frames(1);
    }

    // A chain of touching, unfound tiles spelling `word`, chosen greedily; it may stop short.
    std::vector<int> GreedyPath(const std::u16string& word) const {
        std::vector<int> path;
        const LetterBoard* board = game_.board.letterBoard;
        if (!board) return path;
        const int n = board->CurrentBoardSize();
        const std::vector<LetterTile*>& tiles = board->LetterTiles();
        if (n <= 0 || tiles.size() < size_t(n) * size_t(n)) return path;
        std::vector<bool> used(tiles.size(), false);
        for (char16_t letter : word) {
            int next = -1;
            for (int cell = 0; cell < n * n && next < 0; ++cell) {
                const LetterTile* tile = tiles[size_t(cell)];
                if (!tile || used[size_t(cell)] || tile->Found() || tile->Letter() != letter) continue;
                if (!path.empty() &&
                    (std::abs(path.back() / n - cell / n) > 1 || std::abs(path.back() % n - cell % n) > 1))
                    continue;
                next = cell;
            }
            if (next < 0) break;
            used[size_t(next)] = true;
            path.push_back(next);
        }
        return path;
    }

    // Plays the board on screen as far as a greedy player gets: a hint, a word, a restart, then the
    // first words in order and a drag along the first row. A completed level gets the time for its
    // overlay to come and go and for the next level to be set up.
    void PlayActiveBoard() {
        const LetterBoard* board = game_.board.letterBoard;
        if (!board) return;
        const GameManager::BoardState* playing = Manager().ActiveBoardState();
        Tap("game.hint", 1);
        const std::vector<std::u16string> words = board->CurrentWords();
        if (!words.empty()) {
            Drag(GreedyPath(words.front()));
            Frames(5);
        }
        Tap("game.restart", 1);
        for (size_t i = 0; i < words.size() && i < 4; ++i) {
            Drag(GreedyPath(words[i]));
            Frames(5);
        }
        std::vector<int> row;
        for (int c = 0; c < board->CurrentBoardSize() && c < 6; ++c) row.push_back(c);
        Drag(row);
        Tap("game.hint", 5);
        if (Manager().ActiveBoardState() != playing) Frames(25);
    }

    // Each saved play state but `except` that names a catalogue level is started directly (at most
    // `limit`).
    void PlaySavedStates(size_t limit, const std::string& except) {
        std::vector<std::pair<std::string, int32_t>> levels;
        for (const auto& [id, state] : Manager().SavedBoardStates()) {
            if (id == except) continue;
            for (const auto& category : Manager().CategoryInfos())
                for (int32_t i = 0; category && i < int32_t(category->levelInfos.size()); ++i)
                    if (Utilities::FormatBoardId(category->name, i) == id)
                        levels.emplace_back(category->name, i);
            if (levels.size() >= limit) break;
        }
        for (const auto& [category, index] : levels) {
            Manager().StartLevel(category, index);
            ShowScreen(UIScreenController::GameScreenId);
            PlayActiveBoard();
        }
    }

  private:
    static engine::Vec2 Centre(const engine::Node* node) {
        const engine::Vec2 c = node->GetLocalRect().Center();
        const engine::Vec3 p = engine::LocalToScreen(*node).TransformPoint({c.x, c.y, 0});
        return {p.x, p.y};
    }

    engine::ManualClock clock_;
    engine::RecordingAudio audio_;
    engine::RecordingPlatform platform_;
    engine::Prefs prefs_;
    std::unique_ptr<engine::Scene> scene_;
    GameScene game_;
};

// The shipped scene data, read once; a failure to read it is fatal for the fuzz run.
inline const SceneData& ShippedSceneData(const std::string& path) {
    static const SceneData data = [&] {
        SceneData loaded;
        std::vector<std::string> errors;
        if (!SceneData::Load(path, loaded, errors)) {
            for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            std::abort();
        }
        return loaded;
    }();
    return data;
}

}  // namespace fuzzsupport
