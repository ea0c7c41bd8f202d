// The category list and a level list of the shipped catalogue, built by the real scene builder and
// scrolled frame by frame: the cost of one frame (update, layout and the draw list) and how many draw
// items it makes. Off-screen rows are pooled and masked, so the draw list holds only the visible ones.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "app/GameScene.h"
#include "app/SceneData.h"
#include "core/GameManager.h"
#include "engine/Clock.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "ui/UIScreenCategories.h"
#include "ui/UIScreenCategoryLevels.h"
#include "ui/UIScreenController.h"

namespace {

using namespace QuillmoorGames::WordGame;

struct ShippedGame : benchgame::ShippedGame {
    ShippedGame() : benchgame::ShippedGame(540, 960, "lists") {}
    // The list's content node: the parent of the screen's rows.
    engine::Node* Content(engine::Node* panel) { return panel ? panel->FindDescendant("content") : nullptr; }
};

void ScrollFrames(benchmark::State& state, ShippedGame& g, engine::Node* content) {
    if (!content) {
        state.SkipWithError("no list content node");
        return;
    }
    size_t items = 0;
    float y = 0;
    for (auto _ : state) {
        // Down and back up again, a few rows per frame.
        y = y > 3000 ? 0 : y + 37;
        content->SetLocalPosition({0, y, 0});
        g.Frames(1);
        engine::DrawList list = g.scene->BuildDrawList();
        items = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["draw_items"] = double(items);
    state.counters["rows"] = double(content->ChildCount());
}

void BM_CategoryListFrame(benchmark::State& state) {
    ShippedGame g;
    if (!g.ok) return state.SkipWithError("the shipped scene does not load");
    UIScreenController::Instance()->Show(UIScreenController::CategoriesScreenId, false, false, false,
                                         TweenStyle::EaseOut, nullptr, {});
    g.Frames(2);
    ScrollFrames(state, g, g.Content(g.game.categoriesScreen ? g.game.categoriesScreen->GetNode() : nullptr));
}
BENCHMARK(BM_CategoryListFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelListFrame(benchmark::State& state) {
    ShippedGame g;
    if (!g.ok) return state.SkipWithError("the shipped scene does not load");
    UIScreenController::Instance()->Show(UIScreenController::CategoryLevelsScreenId, false, false, false,
                                         TweenStyle::EaseOut, nullptr, std::string("Nature"));
    g.Frames(2);
    ScrollFrames(state, g, g.Content(g.game.levelsScreen ? g.game.levelsScreen->GetNode() : nullptr));
}
BENCHMARK(BM_LevelListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
