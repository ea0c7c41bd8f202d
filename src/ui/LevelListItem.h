#pragma once
// LevelListItem: one row of a level list — icon, "NAME - LEVEL n", and its state: playable (frame
// without mark), completed (frame with the completion mark) or locked (lock mark). A tap on a locked
// row starts nothing, but it answers: the row shakes (unless motion is reduced), the lock sound
// plays and a notice names the level to finish first.
#include <cstdint>
#include <string>

#include "core/CategoryInfo.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/RowShake.h"

namespace QuillmoorGames::WordGame {

class LevelListItem : public engine::Component {
  public:
    enum class Type : int32_t { Normal = 0, Locked = 1, Completed = 2 };

    // Parts of the row (not owned).
    engine::Text* levelText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Node* completedImage = nullptr;  // state frame; its first child is the completion mark
    engine::Node* lockedImage = nullptr;
    RowShake* shake = nullptr;
    std::string categoryName;
    int32_t levelIndex = 0;
    Type type = Type::Normal;

    void Setup(const CategoryInfo& categoryInfo, int32_t levelIndex, Type type);
    // Locked: the shake, the lock sound and "Finish level N first". Otherwise starts the level, plays the
    // click, offers an interstitial, then slides the game screen in.
    void OnClick();

    // "Finish level N first", N the number of the first level of the category not completed.
    static std::string LockedNotice(const CategoryInfo& categoryInfo);
};

}  // namespace QuillmoorGames::WordGame
