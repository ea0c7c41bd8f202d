#pragma once
// UIScreenController: switches the full-screen panels by sliding them horizontally. A shown screen
// sits at anchored X 0 (its world objects at world X 0); a hidden one is parked one panel width to
// the left or right (world objects one camera width). There is no history: every caller names the
// screen it wants. One screen can come in as an overlay above the current one and leave again.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/SingletonComponent.h"
#include "services/Tween.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {

class UIScreenController : public SingletonComponent<UIScreenController> {
  public:
    static constexpr const char* MainScreenId = "main";
    static constexpr const char* CategoriesScreenId = "categories";
    static constexpr const char* CategoryLevelsScreenId = "category_levels";
    static constexpr const char* GameScreenId = "game";
    static constexpr const char* CompleteScreenId = "complete";

    // Duration of every animated slide, milliseconds (0: slides end at the next frame).
    float animationSpeed = 0;
    // The screen table in scene order; the screens are owned by their nodes.
    std::vector<UIScreen*> uiScreens;

    // Shows screen `id`. Dropped whole (no move, no OnShowing, no continuation) while an animated
    // show is still sliding in. Unknown ids log an error and change nothing. `onTweenFinished` runs
    // once after the incoming slide ends, only when animated. `data` goes to the screen's OnShowing.
    void Show(const std::string& id, bool fromLeft, bool animate, bool overlay, TweenStyle style,
              std::function<void()> onTweenFinished, std::any data);
    // Slides screen `id` out (right when fromLeft, else left), always animated; then at once re-runs
    // the current screen's OnShowing with no data. Never touches IsAnimating or the current screen.
    void HideOverlay(const std::string& id, bool fromLeft, TweenStyle style,
                     std::function<void()> onTweenFinished);

    // The base screen shown now (never an overlay); none until start-up has shown "main".
    UIScreen* CurrentUIScreen() const { return currentUIScreen; }
    // True from an animated Show until its incoming slide has ended.
    bool IsAnimating() const { return isAnimating; }

    // Start-up at the first frame: initialise and park every screen, then show "main".
    void Start() override;

  private:
    void ShowUIScreen(UIScreen* screen, bool animate, bool fromLeft, TweenStyle style,
                      std::function<void()> onTweenFinished, const std::any& data);
    void HideUIScreen(UIScreen* screen, bool animate, bool fromBack, TweenStyle style,
                      std::function<void()> onTweenFinished);
    void TransitionUIScreen(UIScreen* screen, float fromX, float toX, float worldFromX, float worldToX,
                            bool animate, TweenStyle style, std::function<void()> onTweenFinished);
    UIScreen* GetScreenInfo(const std::string& id) const;
    float WorldWidth() const;

    UIScreen* currentUIScreen = nullptr;
    bool isAnimating = false;
};

}  // namespace QuillmoorGames::WordGame
