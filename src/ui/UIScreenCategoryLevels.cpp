#include "ui/UIScreenCategoryLevels.h"

#include "core/GameManager.h"
#include "engine/Log.h"
#include "ui/LevelListItem.h"
#include "ui/ScreenActions.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenCategories.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {
namespace {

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
}

void UIScreenCategoryLevels::OnBackClicked() {
    ScreenActions::PlayClickSound();
    UIScreenController::Instance()->Show(UIScreenController::CategoriesScreenId, true, true, false,
                                         TweenStyle::EaseOut, nullptr, std::any());
    ScrollSetting();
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
