// The stats panel of the main screen: a card with five figures (levels, words found, daily puzzles,
// hints spent, the daily streak with its best), SHARE for the last daily, and a scrolling list of the
// categories with their completion.
#include "app/ArtPaths.h"
#include "app/ScreenLayouts.h"
#include "app/UiKit.h"
#include "core/GameManager.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/ScrollList.h"
#include "ui/StatsPanel.h"
#include "ui/UIFormat.h"

namespace QuillmoorGames::WordGame {
namespace {

using engine::Vec2;

constexpr float kCardWidth = 960;
constexpr float kTileWidth = 420, kTileHeight = 170;

// A figure tile: the value large, its caption small under it. Returns the value's text.
engine::Text* Figure(LayoutContext& ctx, engine::Node* card, const std::string& name, Vec2 at,
                     const std::string& caption) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    engine::Node* tile = UiKit::Place(card, name, UiKit::Top, at, {kTileWidth, kTileHeight});
    UiKit::Fill(tile, c.textDark.WithAlpha(0.06f), engine::Shape::RoundedRect, 36);
    engine::Text* value = UiKit::Label(UiKit::Place(tile, "value", UiKit::Top, {0, -62}, {380, 80}), "0",
                                       f.heading, c.textDark);
    UiKit::Label(UiKit::Place(tile, "caption", UiKit::Bottom, {0, 34}, {380, 44}), caption, f.small * 0.85f,
                 c.textDark.WithAlpha(0.8f));
    return value;
}

}  // namespace

// The panel read top to bottom as it is drawn (about 90 lines): the tiles share one grid of places.
StatsPanel* BuildStatsPanel(LayoutContext& ctx, engine::Node* mainPanel) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    engine::Node* panel = UiKit::Stretch(mainPanel, "stats_panel");
    auto* stats = panel->AddComponent<StatsPanel>();
    stats->panel = panel;
    ctx.out.statsPanel = stats;
    // The dim backdrop catches every press outside the card.
    UiKit::Fill(UiKit::Stretch(panel, "backdrop"), c.dim.WithAlpha(0.72f), engine::Shape::Rect, 0, true);
    engine::Node* column = MakeColumn(panel);
    const Vec2 cardSize{kCardWidth, 1600};
    AddShadow(column, UiKit::Center, {0, 0}, cardSize, 56);
    engine::Node* card = UiKit::Place(column, "card", UiKit::Center, {0, 0}, cardSize);
    UiKit::Fill(card, c.card, engine::Shape::RoundedRect, 56, true);
    UiKit::Label(UiKit::Place(card, "title", UiKit::Top, {0, -95}, {600, 90}), "STATS", f.heading,
                 c.textDark);

    const float left = -(kTileWidth + 30) * 0.5f, right = (kTileWidth + 30) * 0.5f;
    stats->levelsText = Figure(ctx, card, "levels", {left, -270}, "LEVELS COMPLETED");
    stats->wordsText = Figure(ctx, card, "words", {right, -270}, "WORDS FOUND");
    stats->dailyText = Figure(ctx, card, "daily", {left, -460}, "DAILY PUZZLES");
    stats->hintsText = Figure(ctx, card, "hints", {right, -460}, "HINTS SPENT");
    stats->streakText = Figure(ctx, card, "streak", {left, -650}, "DAILY STREAK");
    stats->bestStreakText =
        stats->streakText->GetNode()->Parent()->FindDescendant("caption")->GetComponent<engine::Text>();
    // SHARE beside the streak, for the last daily solved; its caption names the day.
    // Until there is a result, its place says how to get one.
    engine::Node* hint =
        UiKit::Place(card, "share_hint", UiKit::Top, {right, -650}, {kTileWidth, kTileHeight});
    UiKit::Fill(hint, c.textDark.WithAlpha(0.06f), engine::Shape::RoundedRect, 36);
    UiKit::Label(UiKit::Stretch(hint, "text", 24, 24, 20, 20), "Solve a daily puzzle\nto share your result",
                 f.small * 0.85f, c.textDark.WithAlpha(0.8f), engine::TextAlign::Center, false);
    stats->shareHint = hint;
    // In a holder of its own, so that its shadow comes and goes with it.
    engine::Node* shareHolder =
        UiKit::Place(card, "share", UiKit::Top, {right, -650}, {kTileWidth, kTileHeight});
    engine::Button* share =
        MakePillButton(ctx, "stats.share", shareHolder, UiKit::Center, {0, 0}, {kTileWidth, kTileHeight},
                       c.accent, "SHARE", f.button * 0.8f, c.accentText, [stats] { stats->ShareDaily(); });
    engine::Node* shareNode = share->GetNode();
    engine::Node* shareLabel = shareNode->FindDescendant("caption");
    shareLabel->SetAnchoredPosition({30, 18});
    UiKit::Picture(UiKit::Place(shareNode, "glyph", UiKit::Left, {80, 18}, {64, 64}), Art::Share,
                   c.accentText);
    stats->shareCaption = UiKit::Label(UiKit::Place(shareNode, "day", UiKit::Bottom, {0, 36}, {360, 40}), "",
                                       f.small * 0.8f, c.accentText);
    stats->shareControl = shareHolder;

    // The categories, one line each, in a list that scrolls inside the card.
    UiKit::Label(UiKit::Place(card, "categories_title", UiKit::Top, {0, -790}, {800, 60}), "CATEGORIES",
                 f.small, c.textDark.WithAlpha(0.8f));
    engine::Node* viewport =
        UiKit::Place(card, "category_list", UiKit::Top, UiKit::Top, {0, -830}, {880, 730});
    UiKit::Fill(viewport, {1, 1, 1, 0}, engine::Shape::Rect, 0, true);
    viewport->AddComponent<engine::RectMask>();
    engine::Node* content = viewport->CreateChild("content", true);
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSize({880, 0});
    content->SetAnchoredPosition({0, 0});
    auto* stack = content->AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = 10;
    stack->padding = {0, 0, 0, 20};
    stack->childAlignment = engine::Alignment::UpperCenter;
    stack->childControlWidth = false;
    stack->childControlHeight = false;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    viewport->AddComponent<engine::ScrollList>()->content = content;
    stats->listContent = content;
    for (const auto& category : ctx.data.core.categoryInfos) {
        if (!category) continue;
        engine::Node* row = UiKit::Place(content, "row", UiKit::Top, {0, 0}, {880, 84});
        UiKit::Label(UiKit::Place(row, "name", UiKit::Left, UiKit::Left, {10, 10}, {620, 56}),
                     UIFormat::ToUpper(category->displayName), f.small, c.textDark, engine::TextAlign::Left);
        StatsPanel::CategoryRow line;
        line.category = category->name;
        line.count =
            UiKit::Label(UiKit::Place(row, "count", UiKit::Right, UiKit::Right, {-10, 10}, {220, 56}), "0/0",
                         f.small, c.textDark, engine::TextAlign::Right);
        engine::Node* track = UiKit::Place(row, "track", UiKit::Bottom, {0, 8}, {860, 12});
        UiKit::Fill(track, c.textDark.WithAlpha(0.12f), engine::Shape::RoundedRect, 6);
        // The bar grows from the track's left end.
        line.bar = UiKit::Place(track, "bar", UiKit::Left, UiKit::Left, {0, 0}, {860, 12});
        UiKit::Fill(line.bar, c.completed, engine::Shape::RoundedRect, 6);
        stats->rows.push_back(line);
    }

    MakeRoundButton(ctx, "stats.close", card, UiKit::TopRight, {-20, -20}, UiKit::kMinTouch, c.primary,
                    Art::Close, c.primaryText, [stats] { stats->Hide(); });
    panel->SetActive(false);
    return stats;
}

}  // namespace QuillmoorGames::WordGame
