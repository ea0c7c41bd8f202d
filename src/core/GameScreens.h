#pragma once
// GameScreens: what the game manager asks of the screen controller: the completion overlay, the
// screen after a level, and whether the game screen is in front. The screens layer implements it
// (UIScreenController) and the scene builder hands it over, so the game core links no screen.
#include <any>
#include <functional>
#include <string>

#include "services/Tween.h"

namespace QuillmoorGames::WordGame {

class GameScreens {
  public:
    static constexpr const char* MainScreenId = "main";
    static constexpr const char* CategoriesScreenId = "categories";
    static constexpr const char* CategoryLevelsScreenId = "category_levels";
    static constexpr const char* GameScreenId = "game";
    static constexpr const char* CompleteScreenId = "complete";

    // Shows screen `id` (an overlay above the current one with `overlay`); `data` goes to the screen
    // and `onTweenFinished` runs once the slide has ended.
    virtual void Show(const std::string& id, bool fromLeft, bool animate, bool overlay, TweenStyle style,
                      std::function<void()> onTweenFinished, std::any data) = 0;
    // Slides the overlay `id` out again.
    virtual void HideOverlay(const std::string& id, bool fromLeft, TweenStyle style,
                             std::function<void()> onTweenFinished) = 0;
    // True while a shown screen is still sliding in.
    virtual bool IsAnimating() const = 0;
    // The id of the base screen shown now; "" before the first one.
    virtual std::string CurrentScreenId() const = 0;

  protected:
    ~GameScreens() = default;
};

}  // namespace QuillmoorGames::WordGame
