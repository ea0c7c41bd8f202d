/*
 * Fills the category list from a row pool and scrolls it back to its top after a delay. Initialize
 * must run before OnShowing, as it makes the pool; each showing then returns all rows and sets
 * them up again, so the rows follow the current catalogue. The back controls of this screen and of
 * the level list both end in ScrollSetting, which starts a routine that waits and then moves the
 * content.
 */
#include "ui/UIScreenCategories.h"

#include "core/GameManager.h"
#include "ui/CategoryListItem.h"
#include "ui/ScreenActions.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {

void UIScreenCategories::Awake() {
    Instance = this;
}

void UIScreenCategories::OnDestroy() {
    // Clears the pointer only if it is still this screen's, so a newer instance stays registered.
    if (Instance == this) Instance = nullptr;
}

void UIScreenCategories::Initialize() {
    UIScreen::Initialize();
    categoryItemObjectPool =
        std::make_unique<ObjectPool>(categoryListItemPrefab, 10, categoriesListContainer);
}

void UIScreenCategories::OnShowing(const std::any& data) {
    UIScreen::OnShowing(data);
    if (!categoryItemObjectPool) return;
    categoryItemObjectPool->ReturnAllObjectsToPool();
    GameManager* gm = GameManager::Instance();
    for (const auto& category : gm->CategoryInfos()) {
        if (category->name == GameManager::dailyPuzzleId) continue;
        engine::Node* row = categoryItemObjectPool->GetObject();
        if (!row) continue;
        // The row is filled while the pool still has it switched off or freshly taken, and made
        // active afterwards.
        if (auto* item = row->GetComponent<CategoryListItem>()) item->Setup(*category);
        row->SetActive(true);
    }
}

void UIScreenCategories::OnBackClicked() {
    ScreenActions::PlayClickSound();
    UIScreenController::Instance()->Show(UIScreenController::MainScreenId, true, true, false,
                                         TweenStyle::EaseOut, nullptr, std::any());
    ScrollSetting(0.15f);
}

void UIScreenCategories::BacktoCat() {
    ScrollSetting(0.02f);
}

void UIScreenCategories::ScrollSetting(float tm) {
    StartRoutine(ScrollSettingRoutine(tm));
}

engine::Routine UIScreenCategories::ScrollSettingRoutine(float tm) {
    co_await engine::WaitSeconds(tm);
    // Checked after the wait, not before it, as the routine resumes later.
    if (categoriesListContainer) categoriesListContainer->SetLocalPosition({0, 0, 0});
}

}  // namespace QuillmoorGames::WordGame
