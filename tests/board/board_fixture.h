#pragma once
// A headless game scene for board-play tests: a 540 x 960 screen under a 1080 x 1920 canvas (scale
// factor 0.5), the board area built by the same builder the game uses, a real GameManager (its tile
// pool, its word-found subscription) with a temporary data folder and temporary board files, and a
// SoundManager on recording audio. Frames run with a manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/BoardSettings.h"
#include "board/BoardView.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "board/WordGrid.h"
#include "common/TempFolder.h"
#include "core/GameManager.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "services/SoundManager.h"

namespace boardtest {

using namespace QuillmoorGames::WordGame;
using QuillmoorGames::SoundManager;
using BoardState = GameManager::BoardState;
using TileState = GameManager::TileState;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

using testsupport::TempFolder;

// A board state from rows of letters ('.' an empty cell) and its words.
inline BoardState MakeState(const std::vector<std::u16string>& rows, const std::vector<std::u16string>& words,
                            const std::string& id = "Test_0") {
    BoardState s;
    s.wordBoardId = id;
    s.wordBoardSize = int(rows.size());
    s.words = words;
    s.foundWords.assign(words.size(), false);
    for (const auto& row : rows)
        for (char16_t c : row) {
            s.tileLetters.push_back(c == u'.' ? u'\0' : c);
            s.tileStates.push_back(c == u'.' ? TileState::NotUsed : TileState::UsedButNotFound);
        }
    return s;
}

// The board file line for rows and words ('.' an empty cell).
inline std::string BoardFileLine(const std::string& id, const std::vector<std::string>& rows,
                                 const std::vector<std::string>& words) {
    std::string line = id + "," + std::to_string(rows.size()) + ",";
    for (size_t i = 0; i < words.size(); ++i) line += (i ? "_" : "") + words[i];
    line += ",";
    for (const auto& row : rows)
        for (char c : row) line += c == '.' ? std::string("000") : std::string("11") + c;
    return line;
}

class BoardFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::ManualClock clock;
    engine::RecordingAudio audio;
    engine::RecordingPlatform platform;
    engine::Prefs prefs;
    engine::LogCapture log;
    TempFolder data;
    TempFolder assets;
    BoardSettings settings;
    std::unique_ptr<engine::Scene> scene;
    Node* canvasNode = nullptr;
    engine::Canvas* canvas = nullptr;
    BoardView view;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    LetterBoard* board = nullptr;
    WordGrid* grid = nullptr;

    // Tests may change `settings` or the screen size before calling Build().
    int screenWidth = 540, screenHeight = 960;

    void SetUp() override {
        GameManager::SetDataFolder(data.Path());
        engine::Resources::SetAssetsRoot(assets.Path());
        std::filesystem::create_directories(assets.Dir() / "resources" / "WordGameBoardFiles");
    }

    void TearDown() override {
        scene.reset();
        GameManager::SetDataFolder(".");
    }

    void Build() {
        audio.SetClipLength(0);
        scene = std::make_unique<engine::Scene>(engine::SceneServices{&clock, &audio, &platform, &prefs},
                                                screenWidth, screenHeight);
        Node* soundNode = scene->CreateNode("sound_manager");
        sound = soundNode->AddComponent<SoundManager>();
        for (auto [member, name] :
             {std::pair{&SoundManager::SelectLetter, "SelectLetter"},
              std::pair{&SoundManager::DeSelectLetter, "DeSelectLetter"},
              std::pair{&SoundManager::WordDone, "WordDone"}, std::pair{&SoundManager::LvlDone, "LvlDone"},
              std::pair{&SoundManager::button, "button"}})
            (sound->*member).clip = audio.LoadClip(std::string("sounds/") + name + ".wav");

        canvasNode = scene->CreateUINode("canvas", nullptr);
        canvas = canvasNode->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {1080, 1920};
        scene->FlushAwake();
        Node* screen = canvasNode->CreateChild("game_screen", true);
        screen->StretchToParent();
        view = BuildBoardArea(screen, settings);
        board = view.letterBoard;
        grid = view.wordGrid;

        Node* gmNode = scene->CreateNode("game_manager");
        gm = gmNode->AddComponent<GameManager>();
        gm->letterBoard = view.letterBoard;
        gm->wordGrid = view.wordGrid;
        gm->letterTilePrefab = view.letterTilePrefab;
        gm->startingHints = 3;
        gm->adLevelCompleteAmount = 3;
        scene->FlushAwake();
        Frame();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) scene->Frame(kFrame);
    }

    // Sets both halves of the board up for a hand-made state and lays it out.
    void SetupBoth(const BoardState& state) {
        board->Setup(state);
        grid->Setup(state);
        Frame();
    }

    // Adds a category "Test" whose levels are these board files, and starts level `start`.
    void StartCategory(
        const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>& levels,
        int start = 0) {
        auto category = std::make_shared<CategoryInfo>();
        category->name = "Test";
        category->displayName = "Test";
        for (size_t i = 0; i < levels.size(); ++i) {
            category->levelInfos.push_back(LevelInfo{});
            const std::string id = "Test_" + std::to_string(i);
            std::ofstream(assets.Dir() / "resources" / "WordGameBoardFiles" / id)
                << BoardFileLine(id, levels[i].first, levels[i].second);
        }
        gm->categoryInfos.push_back(category);
        gm->StartLevel("Test", start);
        Frame();
    }

    LetterTile* TileAt(int index) const { return board->LetterTiles().at(size_t(index)); }

    // The screen-pixel centre of a tile, from the scene's own placement.
    Vec2 Centre(int index) const {
        const Node* n = TileAt(index)->GetNode();
        const Vec2 c = n->GetLocalRect().Center();
        return engine::LocalToScreen(*n).TransformPoint({c.x, c.y, 0}).XY();
    }

    // Traces the tiles with direct calls to the board's selection step, then releases.
    void Trace(const std::vector<int>& indices, bool release = true) {
        for (int i : indices) board->UpdateSelectedTiles(Centre(i));
        if (release) board->TrySelectWord();
    }

    // The same as a player: press on the first tile, wiggle past the drag threshold inside it, move
    // across the others' centres, release; one frame per pointer event.
    void Drag(const std::vector<int>& indices) {
        Vec2 start = Centre(indices.front());
        Pointer(engine::PointerEvent::Type::Down, start);
        Pointer(engine::PointerEvent::Type::Move, start + Vec2{0, 12});
        for (size_t i = 0; i < indices.size(); ++i)
            Pointer(engine::PointerEvent::Type::Move, Centre(indices[i]));
        Pointer(engine::PointerEvent::Type::Up, Centre(indices.back()));
    }

    void Pointer(engine::PointerEvent::Type type, Vec2 p) {
        scene->PushPointer({type, p});
        Frame();
    }

    // How many one-shots of a sound the effects source has played.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& c : audio.calls)
            if (c.op == "PlayOneShot" && c.clip == clip) ++n;
        return n;
    }

    std::u16string Selected() const { return board->SelectedWord(); }
};

}  // namespace boardtest
