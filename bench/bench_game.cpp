// The game's own costs, on the shipped scene and boards:
//   - one frame of the game screen while the player drags on a 7x7 board with four words' tiles in
//     flight: the scene update (input, tweens, layout), the draw list build, and rasterising that
//     list with the software renderer (540 x 960), each measured on its own;
//   - one save of the progress with 1, 10 and 100 play states (encoding plus the atomic write);
//   - start-up to the first frame: reading the scene data, building the scene, reading the save,
//     the first frame and drawing it with a fresh renderer;
//   - a whole frame of the completion overlay while its confetti moves (update, draw list and
//     rasterising together), against the 60 fps budget.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "app/GameScene.h"
#include "app/SceneData.h"
#include "app/ScriptDriver.h"
#include "board/LetterBoard.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"
#include "engine/Clock.h"
#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "ui/ConfettiBurst.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {
// The private save step, for the save benchmark.
class GameManagerTestAccess {
  public:
    static void Save(GameManager& gm) { gm.Save(); }
};
}  // namespace QuillmoorGames::WordGame

namespace {

using namespace QuillmoorGames::WordGame;
namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;

using benchgame::FreshDataFolder;
// Only read once a Game is ok, i.e. the shipped scene loaded.
const SceneData& Shipped() {
    return *benchgame::Shipped();
}

// The shipped game, with the pointer steps of a player tracing on its board.
struct Game : benchgame::ShippedGame {
    Game() : ShippedGame(kWidth, kHeight) {}
    engine::Vec2 CellCentre(int cell) const {
        const engine::Node* node = game.board.letterBoard->GridCellObjects()[size_t(cell)];
        const engine::Vec2 c = node->GetLocalRect().Center();
        const engine::Vec3 p = engine::LocalToScreen(*node).TransformPoint({c.x, c.y, 0});
        return {p.x, p.y};
    }
    void Trace(const std::vector<int>& cells, bool release) {
        scene->PushPointer({engine::PointerEvent::Type::Down, CellCentre(cells.front())});
        scene->PushPointer(
            {engine::PointerEvent::Type::Move, CellCentre(cells.front()) + engine::Vec2{14, 0}});
        for (int cell : cells) scene->PushPointer({engine::PointerEvent::Type::Move, CellCentre(cell)});
        if (release) scene->PushPointer({engine::PointerEvent::Type::Up, CellCentre(cells.back())});
        Frames(1);
    }
};

// The first shipped level whose board is 7 x 7.
bool FindSevenBySeven(std::string& category, int32_t& index) {
    for (const auto& c : Shipped().core.categoryInfos)
        for (int32_t i = 0; i < int32_t(c->levelInfos.size()); ++i) {
            std::unique_ptr<WordBoard> board = Utilities::LoadWordBoard(Utilities::FormatBoardId(c->name, i));
            if (board && board->size == 7) {
                category = c->name;
                index = i;
                return true;
            }
        }
    return false;
}

// The game screen of a 7x7 level: four words just found (their tiles in flight) and a fifth being
// traced, the finger down and moving. The clock then stands still, so every frame measured is the
// same moment of the flights.
struct DraggingScene {
    fs::path folder = FreshDataFolder("drag");
    Game g;
    std::vector<int> dragged;
    std::string error;

    DraggingScene() {
        if (!g.ok) {
            error = "the shipped scene does not load";
            return;
        }
        std::string category;
        int32_t index = 0;
        if (!FindSevenBySeven(category, index)) {
            error = "no 7x7 board in the shipped catalogue";
            return;
        }
        g.game.gameManager->StartLevel(category, index);
        g.game.controller->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut,
                                nullptr, std::any());
        g.Frames(3);
        const std::vector<std::vector<int>> paths = ScriptDriver::SolveBoard(g.game);
        if (paths.size() < 5) {
            error = "the 7x7 board has fewer than five words";
            return;
        }
        for (int w = 0; w < 4; ++w) g.Trace(paths[size_t(w)], true);
        g.Frames(6);  // 100 ms into the flights
        dragged.assign(paths[4].begin(), paths[4].begin() + std::min<long>(3, long(paths[4].size())));
        g.Trace(dragged, false);
    }
    // A small move within the last traced tile: the hit test runs, the selection stays.
    void Move(bool odd) {
        const engine::Vec2 p = g.CellCentre(dragged.back()) + engine::Vec2{odd ? 3.0f : -3.0f, 0};
        g.scene->PushPointer({engine::PointerEvent::Type::Move, p});
    }
};

void BM_GameFrameWhileDragging_Update(benchmark::State& state) {
    DraggingScene s;
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    bool odd = false;
    for (auto _ : state) {
        s.Move(odd = !odd);
        s.g.scene->Frame(1.0f / 60.0f);  // the clock stands: the flights stay where they are
    }
    size_t flying = 0;
    if (const engine::Node* layer = s.g.game.board.animationContainer)
        for (const engine::Node* tile : layer->Children()) flying += tile->ActiveSelf() ? 1 : 0;
    state.counters["found_words"] = double(s.g.game.board.letterBoard->FoundWords().size());
    state.counters["tiles_in_flight"] = double(flying);
    state.counters["selected_tiles"] = double(s.g.game.board.letterBoard->SelectedLetterTiles().size());
}
BENCHMARK(BM_GameFrameWhileDragging_Update)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWhileDragging_DrawList(benchmark::State& state) {
    DraggingScene s;
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    size_t items = 0;
    for (auto _ : state) {
        engine::DrawList list = s.g.scene->BuildDrawList();
        items = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["draw_items"] = double(items);
}
BENCHMARK(BM_GameFrameWhileDragging_DrawList)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWhileDragging_Rasterise(benchmark::State& state) {
    DraggingScene s;
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    engine::sdl::OffscreenTarget target(kWidth, kHeight);
    if (!target.Valid()) return state.SkipWithError("no offscreen target");
    engine::sdl::SdlRenderer renderer(target.Renderer());
    const engine::DrawList list = s.g.scene->BuildDrawList();
    renderer.Draw(list, kWidth, kHeight, s.g.scene->clearColor);  // what a running game has cached
    for (auto _ : state) renderer.Draw(list, kWidth, kHeight, s.g.scene->clearColor);
    state.counters["draw_items"] = double(list.size());
}
BENCHMARK(BM_GameFrameWhileDragging_Rasterise)->Unit(benchmark::kMicrosecond);

// One save with `range(0)` play states: the encoding and the atomic, flushed write of save.dat.
void BM_Save(benchmark::State& state) {
    const fs::path folder = FreshDataFolder("save");
    Game g;
    if (!g.ok) return state.SkipWithError("the shipped scene does not load");
    GameManager& gm = *g.game.gameManager;
    const size_t wanted = size_t(state.range(0));
    for (const auto& c : Shipped().core.categoryInfos)
        for (int32_t i = 0; i < int32_t(c->levelInfos.size()) && gm.SavedBoardStates().size() < wanted; ++i)
            gm.StartLevel(c->name, i);
    if (gm.SavedBoardStates().size() < wanted)
        return state.SkipWithError("not enough levels for the play states");
    for (auto _ : state) GameManagerTestAccess::Save(gm);
    state.counters["play_states"] = double(gm.SavedBoardStates().size());
    state.counters["file_bytes"] = double(fs::file_size(folder / "save.dat"));
}
BENCHMARK(BM_Save)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// From the scene file to the first frame on screen, for a new player.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    FreshDataFolder("startup");
    engine::sdl::OffscreenTarget target(kWidth, kHeight);
    if (!target.Valid()) return state.SkipWithError("no offscreen target");
    for (auto _ : state) {
        SceneData data;
        std::vector<std::string> errors;
        SceneData::Load(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json", data, errors);
        engine::ManualClock clock;
        engine::RecordingAudio audio;
        engine::RecordingPlatform platform;
        engine::Prefs prefs;
        engine::Scene scene({&clock, &audio, &platform, &prefs}, kWidth, kHeight);
        GameScene game = BuildGameScene(scene, data);
        scene.FlushAwake();
        clock.AdvanceMs(1000.0 / 60.0);
        scene.Frame(1.0f / 60.0f);
        engine::sdl::SdlRenderer renderer(target.Renderer());  // nothing cached yet
        renderer.Draw(scene.BuildDrawList(), kWidth, kHeight, scene.clearColor);
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// The completion overlay with its confetti in motion: each iteration is one whole frame, 1/60 s of
// clock and game time, its draw list and its rasterising. Reports the share of frames over the
// 16.7 ms budget.
void BM_CompletionConfettiFrame(benchmark::State& state) {
    FreshDataFolder("confetti");
    Game g;
    if (!g.ok) return state.SkipWithError("the shipped scene does not load");
    engine::sdl::OffscreenTarget target(kWidth, kHeight);
    if (!target.Valid()) return state.SkipWithError("no offscreen target");
    engine::sdl::SdlRenderer renderer(target.Renderer());
    const auto& first = Shipped().core.categoryInfos.front();
    g.game.gameManager->StartLevel(first->name, 0);
    g.game.controller->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut,
                            nullptr, std::any());
    // The overlay as a completion brings it in; nothing sends it away, and its rain is made to last
    // past the measured frames, so every frame has the confetti moving.
    g.game.completeScreen->confetti->rainSeconds = 1e6f;
    g.game.controller->Show(UIScreenController::CompleteScreenId, false, true, true, TweenStyle::EaseOut,
                            nullptr, std::any(false));
    for (int i = 0; i < 30; ++i) {  // the slide in, and what a running game has cached by then
        g.Frames(1);
        renderer.Draw(g.scene->BuildDrawList(), kWidth, kHeight, g.scene->clearColor);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g.Frames(1);
        renderer.Draw(g.scene->BuildDrawList(), kWidth, kHeight, g.scene->clearColor);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const size_t over =
        size_t(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 1000.0 / 60.0; }));
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(0.99 * double(ms.size())))];
    state.counters["max_ms"] = ms.back();
    state.counters["over_budget_share"] = double(over) / double(ms.size());
}
BENCHMARK(BM_CompletionConfettiFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
