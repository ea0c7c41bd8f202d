#pragma once
// UIScreenCategoryLevels: the level list of one category ("category_levels"). Levels unlock strictly
// in order: every level up to and including the first unfinished one is playable, every later one
// locked (even when completed). Rows are pooled; the list scrolls back to its top after leaving, and
// opens where the player is: the level being played (or, without one, the first level not done yet)
// in the middle of the view.
#include <memory>

#include "engine/Node.h"
#include "engine/Text.h"
#include "services/ObjectPool.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {

class UIScreenCategoryLevels : public UIScreen {
  public:
    // Scene references: the scrolling content node and the row recipe (a node with a LevelListItem).
    engine::Node* levelListContainer = nullptr;
    NodeTemplate levelListItemPrefab;
    std::unique_ptr<ObjectPool> levelItemObjectPool;
    // The header: the category's shown name in upper case (optional).
    engine::Text* titleText = nullptr;

    void Initialize() override;
    // data: the category's name (std::string or const char*). An unknown name shows an empty list.
    void OnShowing(const std::any& data) override;
    // Bound to the back control: the category list slides back in; it is at its top 0.02 s later and
    // this list 1 s later.
    void OnBackClicked();
    // Waits 1 second of game time, then puts this list's content back at its top.
    void ScrollSetting();
    // The row the list opened on (the player's level); -1 when it stayed at its top.
    int32_t FocusedLevel() const { return focusedLevel_; }

  private:
    // Scrolls the content so row `index` sits in the middle of the view, as far as the list goes.
    void ScrollToRow(size_t index);
    int32_t focusedLevel_ = -1;
    engine::Routine ScrollSettingRoutine();
};

}  // namespace QuillmoorGames::WordGame
