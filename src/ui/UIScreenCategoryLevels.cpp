/*
 * Lists the levels of one category, working out each row's state as it goes, and scrolls to the
 * level the player is at. OnShowing takes the category name from the data passed to the
 * controller, refills the pooled rows that Initialize made possible, picks the focused level and
 * hands its index to ScrollToRow. That index is used as a position among the active rows, so the
 * rows must stand in level order.
 */
#include "ui/UIScreenCategoryLevels.h"

#include <algorithm>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "engine/ScrollList.h"
#include "ui/LevelListItem.h"
#include "ui/ScreenActions.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenCategories.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {
namespace {

// any_cast matches the exact stored type, so a string and a string literal, which std::any holds
// as const char*, each need their own test. A null pointer or any other type gives an empty name.
std::string CategoryNameOf(const std::any& data) {
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    if (const auto* c = std::any_cast<const char*>(&data)) return *c ? std::string(*c) : std::string();
    return {};
}

}  // namespace

void UIScreenCategoryLevels::Initialize() {
    UIScreen::Initialize();
    levelItemObjectPool = std::make_unique<ObjectPool>(levelListItemPrefab, 10, levelListContainer);
}

void UIScreenCategoryLevels::OnShowing(const std::any& data) {
    UIScreen::OnShowing(data);
    if (!levelItemObjectPool) return;
    levelItemObjectPool->ReturnAllObjectsToPool();
    GameManager* gm = GameManager::Instance();
    const CategoryInfo* c = gm->GetCategoryInfo(CategoryNameOf(data));
    if (!c) {
        // Every caller passes a catalogue name; anything else would otherwise crash the list.
        engine::Log::Warning("[UIScreenCategoryLevels] No category to list for the given data");
        return;
    }
    if (titleText) titleText->text = UIFormat::ToUpper(c->displayName);
    // Stays true up to and including the first level not completed. If levels 0 and 1 are
    // completed and 2 is not, the rows read Completed, Completed, Normal, and all later ones
    // Locked, even one that was completed.
    bool open = true;
    for (int32_t i = 0; i < int32_t(c->levelInfos.size()); ++i) {
        LevelListItem::Type type = LevelListItem::Type::Locked;
        if (open) {
            const bool done = gm->IsLevelCompleted(*c, i);
            type = done ? LevelListItem::Type::Completed : LevelListItem::Type::Normal;
            open = done;
        }
        engine::Node* row = levelItemObjectPool->GetObject();
        if (!row) continue;
        if (auto* item = row->GetComponent<LevelListItem>()) item->Setup(*c, i, type);
        row->SetActive(true);
    }
    // Where the player is: the level being played, else the first one not completed.
    focusedLevel_ = -1;
    // The active index is used only when it belongs to this category and fits its level list.
    if (gm->ActiveCategory() == c->name && gm->ActiveLevelIndex() >= 0 &&
        gm->ActiveLevelIndex() < int32_t(c->levelInfos.size()))
        focusedLevel_ = gm->ActiveLevelIndex();
    // Stops at the first match. With every level completed and none being played here, the focus
    // stays -1 and the list isn't scrolled.
    for (int32_t i = 0; focusedLevel_ < 0 && i < int32_t(c->levelInfos.size()); ++i)
        if (!gm->IsLevelCompleted(*c, i)) focusedLevel_ = i;
    if (focusedLevel_ >= 0) ScrollToRow(size_t(focusedLevel_));
}

void UIScreenCategoryLevels::ScrollToRow(size_t index) {
    engine::Node* viewport = levelListContainer ? levelListContainer->Parent() : nullptr;
    auto* scroll = viewport ? viewport->GetComponent<engine::ScrollList>() : nullptr;
    if (!scroll) return;
    std::vector<engine::Node*> rows;
    // Rows waiting in the pool are children of the container as well, but inactive; counting them
    // would shift the index.
    for (engine::Node* child : levelListContainer->Children())
        if (child->ActiveSelf()) rows.push_back(child);
    if (index >= rows.size()) return;
    // The rows were just filled: lay them out now to know where they are.
    GetScene().ForceLayout();
    const float pixelsPerUnit = scroll->PixelsPerUnit();
    // Guards the division below against a scale of zero.
    if (pixelsPerUnit < 1e-6f) return;
    const engine::LocalRect box = levelListContainer->GetLocalRect();
    // The content's top edge and the row's middle are both taken in screen space, so their
    // difference doesn't depend on how the row is nested or anchored.
    const float top = engine::LocalToScreen(*levelListContainer).TransformPoint({0, box.y + box.height, 0}).y;
    const engine::LocalRect rowBox = rows[index]->GetLocalRect();
    const float centre =
        engine::LocalToScreen(*rows[index]).TransformPoint({0, rowBox.y + rowBox.height * 0.5f, 0}).y;
    const float below = (top - centre) / pixelsPerUnit;  // the row's middle under the content's top
    // Puts the row's middle at the middle of the viewport where the scroll range allows. A row 900
    // units down in a viewport 600 high asks for 600, which becomes 500 if MaxScroll() is 500; a
    // row 100 down asks for -200 and gets 0.
    const float y = std::clamp(below - viewport->Height() * 0.5f, 0.0f, scroll->MaxScroll());
    levelListContainer->SetAnchoredPosition({levelListContainer->AnchoredPosition().x, y});
}

void UIScreenCategoryLevels::OnBackClicked() {
    ScreenActions::PlayClickSound();
    UIScreenController::Instance()->Show(UIScreenController::CategoriesScreenId, true, true, false,
                                         TweenStyle::EaseOut, nullptr, std::any());
    ScrollSetting();
    // The category list that comes back goes to its top almost at once, while this list waits a
    // full second. The pointer is null when no category screen is alive.
    if (UIScreenCategories::Instance) UIScreenCategories::Instance->ScrollSetting(0.02f);
}

void UIScreenCategoryLevels::ScrollSetting() {
    StartRoutine(ScrollSettingRoutine());
}

engine::Routine UIScreenCategoryLevels::ScrollSettingRoutine() {
    co_await engine::WaitSeconds(1.0);
    if (levelListContainer) levelListContainer->SetLocalPosition({0, 0, 0});
}

}  // namespace QuillmoorGames::WordGame
