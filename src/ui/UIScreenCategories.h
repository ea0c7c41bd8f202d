#pragma once
// UIScreenCategories: the category list ("categories"), one pooled row per catalogue category in
// catalogue order (the daily-puzzle category is never listed). Scrolls back to its top a moment
// after the player leaves it.
#include <memory>

#include "engine/Node.h"
#include "services/ObjectPool.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {

class UIScreenCategories : public UIScreen {
  public:
    // The live screen (not owned), set at creation; the level list's back button uses it.
    static inline UIScreenCategories* Instance = nullptr;

    // Scene references: the scrolling content node (rows are its children) and the row recipe
    // (a node with a CategoryListItem).
    engine::Node* categoriesListContainer = nullptr;
    NodeTemplate categoryListItemPrefab;
    std::unique_ptr<ObjectPool> categoryItemObjectPool;

    void Awake() override;
    void OnDestroy() override;
    void Initialize() override;
    void OnShowing(const std::any& data) override;

    // Bound to the back control: back to the main screen, list to its top 0.15 s later.
    void OnBackClicked();
    // Bound to the level list's back control: list to its top 0.02 s later.
    void BacktoCat();
    // Waits `tm` seconds of game time, then puts the list content back at its top.
    void ScrollSetting(float tm);

  private:
    engine::Routine ScrollSettingRoutine(float tm);
};

}  // namespace QuillmoorGames::WordGame
