#pragma once
// The layouts of the five screens, used by BuildGameScene. Each fills an already made panel (a node
// stretched over the screens' area carrying its UIScreen) and records its controls in the GameScene.
#include <functional>
#include <string>

#include "ads/HouseAdNetwork.h"
#include "app/GameScene.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Node;
class Scene;
}  // namespace engine

class GetDataFromAPI;

namespace QuillmoorGames::WordGame {

struct UISettings;

struct LayoutContext {
    engine::Scene& scene;
    const SceneData& data;
    GameScene& out;
    const UISettings& ui() const { return data.ui; }
};

// The centred 1080-unit-wide column every screen lays its content in (wide windows keep the
// portrait layout in the middle).
engine::Node* MakeColumn(engine::Node* panel);
// A round button of `diameter` with a glyph, registered under `name`.
engine::Button* MakeRoundButton(LayoutContext& ctx, const std::string& name, engine::Node* parent,
                                engine::Vec2 anchor, engine::Vec2 offset, float diameter, engine::Color fill,
                                const std::string& glyph, engine::Color glyphTint,
                                std::function<void()> onClick);
// A pill-shaped button (corner radius half its height) with a caption, registered under `name`.
engine::Button* MakePillButton(LayoutContext& ctx, const std::string& name, engine::Node* parent,
                               engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                               engine::Color fill, const std::string& caption, float fontSize,
                               engine::Color captionColour, std::function<void()> onClick);
// A soft drop shadow under a rounded rectangle of the given size.
void AddShadow(engine::Node* parent, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
               float radius);

void BuildMainScreen(LayoutContext& ctx, engine::Node* panel, UIScreenMain* screen);
void BuildCategoriesScreen(LayoutContext& ctx, engine::Node* panel, UIScreenCategories* screen);
void BuildLevelsScreen(LayoutContext& ctx, engine::Node* panel, UIScreenCategoryLevels* screen);
void BuildGameScreen(LayoutContext& ctx, engine::Node* panel, UIScreenGame* screen);
void BuildCompleteScreen(LayoutContext& ctx, engine::Node* panel, UIScreenCompleteOverlay* screen);
// The stats panel over the main screen (StatsPanelLayout.cpp); closed until its button opens it.
StatsPanel* BuildStatsPanel(LayoutContext& ctx, engine::Node* mainPanel);
// The house adverts' views over `canvas` and in `bannerStrip` (AdViewsLayout.cpp).
HouseAdViews BuildAdViews(LayoutContext& ctx, engine::Node* canvas, engine::Node* bannerStrip);
// The update notice at the top of the main screen, bound to `fetcher`.
void BuildUpdatePanel(LayoutContext& ctx, engine::Node* mainPanel, GetDataFromAPI* fetcher);

}  // namespace QuillmoorGames::WordGame
