#pragma once
// CategoryListItem: one row of the category list — icon, upper-case name, "LEVELS: done/total", a
// completion mark when every level is done, the row background and arrow. A click opens the level
// list of the row's category.
#include <string>

#include "core/CategoryInfo.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

class CategoryListItem : public engine::Component {
  public:
    // Parts of the row (not owned).
    engine::Text* categoryText = nullptr;
    engine::Text* infoText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Image* completedImage = nullptr;  // enabled exactly when every level is completed
    engine::Image* listImage = nullptr;
    engine::Image* arrowIcon = nullptr;
    std::string categoryName;

    // Fills the row from the category and the game manager's completion marks.
    void Setup(const CategoryInfo& categoryInfo);
    // Click sound, interstitial offer, then the level list of the category.
    void OnClick();
};

}  // namespace QuillmoorGames::WordGame
