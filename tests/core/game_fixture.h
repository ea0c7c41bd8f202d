#pragma once
// A headless game for the game-manager tests: a 540 x 960 screen under a 1080 x 1920 canvas, the five
// screens as plain panels under a real UIScreenController, the board area built by the game's own
// builder inside the "game" panel, a real GameManager, a SoundManager on recording audio, and an
// advert controller that records interstitial requests. The data folder and the board files live in
// temporary folders; the wall clock and game time move only through Step/Wait.
//
// Tests declare the catalogue (AddCategory / AddDaily) before Build(), play with Drag/FindWord, and
// may Rebuild() to restart the game on the same data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "board/BoardSettings.h"
#include "board/BoardView.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "board/WordGrid.h"
#include "common/RecordingAds.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "engine/StorageStatus.h"
#include "services/SoundManager.h"
#include "temp_folder.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenController.h"

namespace coretest {

using namespace QuillmoorGames::WordGame;
using QuillmoorGames::SoundManager;
using BoardState = GameManager::BoardState;
using TileState = GameManager::TileState;
using engine::LogLevel;
using engine::Node;
using engine::Vec2;

// A panel that remembers what it was shown with.
class RecordingScreen : public UIScreen {
  public:
    void OnShowing(const std::any& data) override {
        UIScreen::OnShowing(data);
        shownWith.push_back(data);
    }
    std::vector<std::any> shownWith;
};

using testsupport::RecordingAds;

// One level: rows of letters ('.' an empty cell) and its words in board order.
struct Level {
    std::vector<std::string> rows;
    std::vector<std::string> words;
};

inline std::string BoardFileText(const std::string& id, const Level& level) {
    std::string text = id + "," + std::to_string(level.rows.size()) + ",";
    for (size_t i = 0; i < level.words.size(); ++i) text += (i ? "_" : "") + level.words[i];
    text += ",";
    for (const std::string& row : level.rows)
        for (char c : row) text += c == '.' ? std::string("000") : std::string("11") + c;
    return text;
}

class GameFixture : public ::testing::Test {
  protected:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    GameFixture() : previousAssets_(engine::Resources::AssetsRoot()) {
        GameManager::SetDataFolder(data.Path());
        engine::Resources::SetAssetsRoot(assets.Path());
        assets.Write("resources/WordGameBoardFiles/.keep", "");
        engine::StorageStatus::Clear();  // no failed save of an earlier test counts
    }
    ~GameFixture() override {
        scene.reset();
        engine::StorageStatus::Clear();
        GameManager::SetDataFolder(".");
        engine::Resources::SetAssetsRoot(previousAssets_);
    }

    // --- the catalogue, before Build ---
    std::shared_ptr<CategoryInfo> AddCategory(const std::string& name, const std::vector<Level>& levels) {
        auto category = std::make_shared<CategoryInfo>();
        category->name = name;
        category->displayName = name;
        for (size_t i = 0; i < levels.size(); ++i) {
            category->levelInfos.push_back(LevelInfo{levels[i].words, {}});
            WriteBoard(Utilities::FormatBoardId(name, int32_t(i)), levels[i]);
        }
        catalogue.push_back(category);
        return category;
    }
    void AddDaily(const std::vector<Level>& levels) {
        for (size_t i = 0; i < levels.size(); ++i) {
            dailyPool.push_back(LevelInfo{levels[i].words, {}});
            WriteBoard(Utilities::FormatBoardId("DailyPuzzle", int32_t(i)), levels[i]);
        }
    }
    void WriteBoard(const std::string& id, const Level& level) {
        assets.Write("resources/WordGameBoardFiles/" + id, BoardFileText(id, level));
    }

    // --- the scene ---
    void Build() {
        audio.SetClipLength(0.2f);
        scene = std::make_unique<engine::Scene>(engine::SceneServices{&clock, &audio, &platform, &prefs}, 540,
                                                960);

        Node* soundNode = scene->CreateNode("sound_manager");
        sound = soundNode->AddComponent<SoundManager>();
        for (auto [member, name] :
             {std::pair{&SoundManager::button, "button"}, std::pair{&SoundManager::Hintuse, "Hintuse"},
              std::pair{&SoundManager::AddHint, "AddHint"},
              std::pair{&SoundManager::SelectLetter, "SelectLetter"},
              std::pair{&SoundManager::DeSelectLetter, "DeSelectLetter"},
              std::pair{&SoundManager::WordDone, "WordDone"}, std::pair{&SoundManager::LvlDone, "LvlDone"}})
            (sound->*member).clip = audio.LoadClip(std::string("sounds/") + name + ".wav");

        Node* canvasNode = scene->CreateUINode("canvas", nullptr);
        canvas = canvasNode->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {1080, 1920};
        scene->FlushAwake();

        Node* controllerNode = scene->CreateNode("screens");
        screens = controllerNode->AddComponent<UIScreenController>();
        screens->animationSpeed = 300;
        for (const char* id : {UIScreenController::MainScreenId, UIScreenController::CategoriesScreenId,
                               UIScreenController::CategoryLevelsScreenId, UIScreenController::GameScreenId,
                               UIScreenController::CompleteScreenId}) {
            Node* panel = canvasNode->CreateChild(std::string("screen_") + id, true);
            panel->StretchToParent();
            auto* screen = panel->AddComponent<RecordingScreen>();
            screen->id = id;
            screens->uiScreens.push_back(screen);
            screenById[id] = screen;
        }
        view = BuildBoardArea(screenById[UIScreenController::GameScreenId]->GetNode(), BoardSettings{});
        board = view.letterBoard;
        grid = view.wordGrid;

        AdsController* adsController = nullptr;
        if (builtInAds) {
            adsController = scene->CreateNode("ads")->AddComponent<AdsController>();
        } else {
            ads = scene->CreateNode("ads")->AddComponent<RecordingAds>();
            ads->show = adsShow;
            adsController = ads;
        }

        Node* gmNode = scene->CreateNode("game_manager");
        gm = gmNode->AddComponent<GameManager>();
        gm->adLevelCompleteAmount = adLevelCompleteAmount;
        gm->startingHints = startingHints;
        gm->letterBoard = board;
        gm->wordGrid = grid;
        gm->screens = screens;
        gm->adsController = adsController;
        gm->letterTilePrefab = view.letterTilePrefab;
        gm->categoryInfos = catalogue;
        gm->dailyPuzzles = dailyPool;
        gm->dailyPuzzleDisplayName = "Daily Puzzle";
        gm->dailyPuzzleIcon = "art/daily.png";
        scene->FlushAwake();
        Step();
    }

    // The game restarted on the same data folder (a new scene, new components).
    void Rebuild() {
        scene.reset();
        audio.calls.clear();
        Build();
    }

    // One frame; the wall clock (tweens) and game time (timed steps) move together.
    void Step(double ms = kFrameMs) {
        clock.AdvanceMs(ms);
        scene->Frame(float(ms / 1000.0));
    }
    void Wait(double ms) {
        for (double t = 0; t < ms; t += kFrameMs) Step();
    }

    // --- playing ---
    LetterTile* TileAt(int index) const { return board->LetterTiles().at(size_t(index)); }

    Vec2 Centre(int index) const {
        const Node* n = TileAt(index)->GetNode();
        const Vec2 c = n->GetLocalRect().Center();
        return engine::LocalToScreen(*n).TransformPoint({c.x, c.y, 0}).XY();
    }

    void Pointer(engine::PointerEvent::Type type, Vec2 p) {
        scene->PushPointer({type, p});
        Step();
    }

    // The game screen in front, as it is whenever a player plays (a parked screen is inactive).
    void ShowGameScreen() {
        if (screens->CurrentUIScreen() == screenById[UIScreenController::GameScreenId]) return;
        screens->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut, nullptr,
                      {});
        Step();
    }

    // As a player: press on the first tile, move past the drag threshold inside it, then across the
    // centres of the others, release. The game screen comes to the front first.
    void Drag(const std::vector<int>& cells) {
        ShowGameScreen();
        const Vec2 start = Centre(cells.front());
        Pointer(engine::PointerEvent::Type::Down, start);
        Pointer(engine::PointerEvent::Type::Move, start + Vec2{0, 12});
        for (int cell : cells) Pointer(engine::PointerEvent::Type::Move, Centre(cell));
        Pointer(engine::PointerEvent::Type::Up, Centre(cells.back()));
    }

    // Cells of the board that still show a tile, by letter search: a chain of touching free tiles
    // spelling `word`, chosen so that the remaining unfound words can still be traced.
    std::optional<std::vector<int>> PathFor(const std::u16string& word) const {
        std::vector<std::u16string> rest;
        const BoardState* state = gm->ActiveBoardState();
        for (size_t i = 0; i < state->words.size(); ++i)
            if (!state->foundWords[i] && state->words[i] != word) rest.push_back(state->words[i]);
        std::vector<bool> used(board->LetterTiles().size(), false);
        std::vector<int> path;
        if (Solve(word, rest, used, path)) return path;
        return std::nullopt;
    }

    // Traces `word` and lets its tiles land.
    void FindWord(const std::u16string& word) {
        std::optional<std::vector<int>> path = PathFor(word);
        ASSERT_TRUE(path) << "no path for a word on " << gm->ActiveBoardState()->wordBoardId;
        Drag(*path);
        Wait(450);
    }

    // Finds every unfound word of the active board in board order; the last one completes the level.
    void PlayLevel() {
        ASSERT_NE(gm->ActiveBoardState(), nullptr);
        Step();  // the board's layout runs before input is read, as in the game
        const std::vector<std::u16string> words = gm->ActiveBoardState()->words;
        for (const std::u16string& word : words) {
            const BoardState* state = gm->ActiveBoardState();
            if (!state) break;
            auto it = std::find(state->words.begin(), state->words.end(), word);
            if (state->foundWords[size_t(it - state->words.begin())]) continue;
            FindWord(word);
            if (HasFailure()) return;
        }
    }

    // Plays the active level to its end and lets the overlay come and go.
    void CompleteLevel() {
        PlayLevel();
        Wait(2600);
    }

    // --- reading ---
    std::string SaveText() const { return ReadAll(GameManager::SaveDataPath()); }
    bool OverlayShown() const {
        return screenById.at(UIScreenController::CompleteScreenId)->GetNode()->AnchoredPosition().x == 0;
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& c : audio.calls)
            if (c.op == "PlayOneShot" && c.clip == clip) ++n;
        return n;
    }
    int TilesOnBoard() const {
        int n = 0;
        for (LetterTile* t : board->LetterTiles())
            if (t) ++n;
        return n;
    }

    TempFolder data;
    TempFolder assets;
    engine::ManualClock clock{1.7e12};
    engine::RecordingAudio audio;
    engine::RecordingPlatform platform;
    engine::Prefs prefs;
    engine::LogCapture log;

    // Scene data, read by Build().
    std::vector<std::shared_ptr<CategoryInfo>> catalogue;
    std::vector<LevelInfo> dailyPool;
    int32_t startingHints = 3;
    int32_t adLevelCompleteAmount = 3;
    bool adsShow = false;
    bool builtInAds = false;  // the product's controller instead of the recording one

    std::unique_ptr<engine::Scene> scene;
    engine::Canvas* canvas = nullptr;
    SoundManager* sound = nullptr;
    UIScreenController* screens = nullptr;
    std::map<std::string, RecordingScreen*> screenById;
    BoardView view;
    LetterBoard* board = nullptr;
    WordGrid* grid = nullptr;
    RecordingAds* ads = nullptr;
    GameManager* gm = nullptr;

  private:
    bool Adjacent(int a, int b) const {
        const int n = board->CurrentBoardSize();
        return std::abs(a / n - b / n) <= 1 && std::abs(a % n - b % n) <= 1;
    }

    bool Trace(const std::u16string& word, size_t at, std::vector<bool>& used, std::vector<int>& path,
               const std::function<bool()>& then) const {
        if (at == word.size()) return then();
        const auto& tiles = board->LetterTiles();
        for (int cell = 0; cell < int(tiles.size()); ++cell) {
            const LetterTile* tile = tiles[size_t(cell)];
            // Found tiles stay in the board's list but have flown into the word grid.
            if (!tile || tile->Found() || used[size_t(cell)] || tile->Letter() != word[at]) continue;
            if (!path.empty() && !Adjacent(path.back(), cell)) continue;
            used[size_t(cell)] = true;
            path.push_back(cell);
            if (Trace(word, at + 1, used, path, then)) return true;
            path.pop_back();
            used[size_t(cell)] = false;
        }
        return false;
    }

    // A path for `word` after which every word of `rest` still has one of its own.
    bool Solve(const std::u16string& word, const std::vector<std::u16string>& rest, std::vector<bool>& used,
               std::vector<int>& path) const {
        return Trace(word, 0, used, path, [&] { return SolveRest(rest, 0, used); });
    }
    bool SolveRest(const std::vector<std::u16string>& rest, size_t i, std::vector<bool>& used) const {
        if (i == rest.size()) return true;
        std::vector<int> scratch;
        return Trace(rest[i], 0, used, scratch, [&] { return SolveRest(rest, i + 1, used); });
    }

    std::string previousAssets_;
};

}  // namespace coretest
