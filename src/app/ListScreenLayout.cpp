// The two list screens: a header with a back button and a title over a scrolling list of pooled
// rows (categories; the levels of one category).
#include "app/ArtPaths.h"
#include "app/ScreenLayouts.h"
#include "app/UiKit.h"
#include "core/GameManager.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/ScrollList.h"
#include "ui/CategoryListItem.h"
#include "ui/LevelListItem.h"
#include "ui/RowShake.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenCategories.h"
#include "ui/UIScreenCategoryLevels.h"

namespace QuillmoorGames::WordGame {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kRowWidth = 980;
constexpr float kHeaderHeight = 200;

engine::Text* BuildHeader(LayoutContext& ctx, engine::Node* column, const std::string& backName,
                          const std::string& title, std::function<void()> onBack) {
    const auto& c = ctx.ui().colours;
    MakeRoundButton(ctx, backName, column, UiKit::TopLeft, {86, -95}, UiKit::kMinTouch, {1, 1, 1, 0.14f},
                    Art::Back, c.text, std::move(onBack));
    engine::Node* titleNode = UiKit::Place(column, "title", UiKit::Top, {0, -95}, {700, 100});
    return UiKit::Label(titleNode, title, ctx.ui().fontSizes.heading, c.text);
}

// The scrolling viewport under the header; returns the content node (rows go in it, top to bottom).
engine::Node* BuildScrollList(engine::Node* column, float rowSpacing) {
    engine::Node* viewport = UiKit::Stretch(column, "scroll_view", 0, 0, 0, kHeaderHeight);
    // The content's local origin is the viewport's top centre, so resetting its local position to
    // zero puts the list back at its top.
    viewport->SetPivot({0.5f, 1});
    viewport->SetAnchoredPosition({0, -kHeaderHeight});
    UiKit::Fill(viewport, {1, 1, 1, 0}, engine::Shape::Rect, 0, true);
    viewport->AddComponent<engine::RectMask>();
    engine::Node* content = viewport->CreateChild("content", true);
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSize({kRowWidth, 0});
    content->SetAnchoredPosition({0, 0});
    auto* stack = content->AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = rowSpacing;
    stack->padding = {0, 0, 16, 60};
    stack->childAlignment = engine::Alignment::UpperCenter;
    stack->childControlWidth = false;
    stack->childControlHeight = false;
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->AddComponent<engine::ScrollList>();
    scroll->content = content;
    return content;
}

// One category row: background card, icon, name, "LEVELS: d/t", the completion badge and the arrow.
NodeTemplate CategoryRowTemplate(const UISettings& ui) {
    return [ui](engine::Node* parent) {
        const auto& c = ui.colours;
        const auto& f = ui.fontSizes;
        engine::Node* row = UiKit::Place(parent, "category_row", UiKit::Top, {0, 0}, {kRowWidth, 210});
        engine::Node* shadow = UiKit::Place(row, "shadow", UiKit::Center, {0, -8}, {kRowWidth - 8, 202});
        UiKit::Fill(shadow, {0.02f, 0.06f, 0.1f, 0.25f}, engine::Shape::RoundedRect, 52);
        // The card under the category's own row picture, so a row always reads as a card.
        engine::Node* card = UiKit::Stretch(row, "card");
        // It also catches the row's presses, picture or not.
        UiKit::Fill(card, c.card, engine::Shape::RoundedRect, 52, true);
        engine::Node* bg = UiKit::Stretch(row, "background");
        auto* item = row->AddComponent<CategoryListItem>();
        item->listImage = UiKit::Picture(bg, "", {1, 1, 1, 1}, false);
        engine::Node* icon = UiKit::Place(row, "icon", UiKit::Left, {120, 0}, {150, 150});
        item->iconImage = UiKit::Picture(icon, "");
        item->categoryText =
            UiKit::Label(UiKit::Place(row, "name", UiKit::Left, UiKit::Left, {230, 30}, {560, 76}), "",
                         f.row * 1.1f, c.textDark, engine::TextAlign::Left);
        item->infoText =
            UiKit::Label(UiKit::Place(row, "info", UiKit::Left, UiKit::Left, {232, -40}, {560, 54}), "",
                         f.small, c.textDark.WithAlpha(0.8f), engine::TextAlign::Left);
        engine::Node* done = UiKit::Place(row, "completed", UiKit::Right, {-175, 0}, {76, 76});
        item->completedImage = UiKit::Picture(done, Art::CheckBadge);
        engine::Node* arrow = UiKit::Place(row, "arrow", UiKit::Right, {-75, 0}, {64, 64});
        item->arrowIcon = UiKit::Picture(arrow, "");
        UiKit::MakeButton(
            row, [item] { item->OnClick(); }, item->listImage);
        return row;
    };
}

// One level row: card, icon, "NAME - LEVEL n", and on the right the state frame (its first child
// the completion mark) or, for a locked level, the lock on a grey card.
NodeTemplate LevelRowTemplate(const UISettings& ui) {
    return [ui](engine::Node* parent) {
        const auto& c = ui.colours;
        const auto& f = ui.fontSizes;
        engine::Node* row = UiKit::Place(parent, "level_row", UiKit::Top, {0, 0}, {kRowWidth, 170});
        engine::Node* shadow = UiKit::Place(row, "shadow", UiKit::Center, {0, -7}, {kRowWidth - 8, 164});
        UiKit::Fill(shadow, {0.02f, 0.06f, 0.1f, 0.25f}, engine::Shape::RoundedRect, 44);
        engine::Node* card = UiKit::Stretch(row, "card");
        engine::Image* face = UiKit::Fill(card, c.card, engine::Shape::RoundedRect, 44);
        auto* item = row->AddComponent<LevelListItem>();
        // A locked level reads as locked at a glance: a grey card under its texts, and the lock.
        engine::Node* locked = UiKit::Stretch(row, "locked");
        UiKit::Fill(locked, c.lockedCard, engine::Shape::RoundedRect, 44);
        UiKit::Picture(UiKit::Place(locked, "lock", UiKit::Right, {-95, 0}, {84, 84}), Art::Lock, c.locked);
        item->lockedImage = locked;
        engine::Node* icon = UiKit::Place(row, "icon", UiKit::Left, {100, 0}, {112, 112});
        item->iconImage = UiKit::Picture(icon, "");
        item->levelText =
            UiKit::Label(UiKit::Place(row, "name", UiKit::Left, UiKit::Left, {190, 0}, {620, 80}), "", f.row,
                         c.textDark, engine::TextAlign::Left);
        // The frame marks a playable level; the opaque mark inside covers it once completed.
        engine::Node* frame = UiKit::Place(row, "state", UiKit::Right, {-95, 0}, {100, 100});
        UiKit::Picture(frame, Art::LevelOpen, c.primaryDark);
        engine::Node* mark = UiKit::Stretch(frame, "completed_mark");
        UiKit::Picture(mark, Art::CheckBadge);
        item->completedImage = frame;
        item->shake = row->AddComponent<RowShake>();
        UiKit::MakeButton(
            row, [item] { item->OnClick(); }, face);
        return row;
    };
}

}  // namespace

void BuildCategoriesScreen(LayoutContext& ctx, engine::Node* panel, UIScreenCategories* screen) {
    engine::Node* column = MakeColumn(panel);
    BuildHeader(ctx, column, "categories.back", "CATEGORIES", [screen] { screen->OnBackClicked(); });
    screen->categoriesListContainer = BuildScrollList(column, 30);
    screen->categoryListItemPrefab = CategoryRowTemplate(ctx.ui());
}

void BuildLevelsScreen(LayoutContext& ctx, engine::Node* panel, UIScreenCategoryLevels* screen) {
    engine::Node* column = MakeColumn(panel);
    screen->titleText = BuildHeader(ctx, column, "levels.back", "", [screen] { screen->OnBackClicked(); });
    screen->levelListContainer = BuildScrollList(column, 24);
    screen->levelListItemPrefab = LevelRowTemplate(ctx.ui());
}

}  // namespace QuillmoorGames::WordGame
