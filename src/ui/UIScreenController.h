#pragma once
// UIScreenController: switches the full-screen panels by sliding them horizontally. A shown screen
// sits at anchored X 0 (its world objects at world X 0); a hidden one is parked one panel width to
// the left or right (world objects one camera width). There is no history: every caller names the
// screen it wants. One screen can come in as an overlay above the current one and leave again.
//
// A parked screen is inactive: it neither updates nor draws until it is shown again, so nothing on
// it (confetti, a hint hand, a countdown) costs a frame while it is out of view.
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameScreens.h"
#include "engine/Component.h"
#include "services/SingletonComponent.h"
#include "services/Tween.h"
#include "ui/UIScreen.h"

namespace QuillmoorGames::WordGame {

// The game manager drives it as its GameScreens, where the screen ids (MainScreenId ...) live too.
class UIScreenController : public SingletonComponent<UIScreenController>, public GameScreens {
  public:
    // Duration of every animated slide, milliseconds (0: slides end at the next frame).
    float animationSpeed = 0;
    // The screen table in scene order; the screens are owned by their nodes.
    std::vector<UIScreen*> uiScreens;

    // Shows screen `id`. `data` goes to the screen's OnShowing; `onTweenFinished` runs once, after the
    // incoming slide ends (at once when not animated). While an animated show is still sliding in,
    // a request the game's flow relies on (an overlay, one with a continuation, or one without
    // animation) waits and is carried out when the slide ends; a plain animated change (a second
    // tap on a screen still moving) is ignored, with a line in the log, so one slide changes the
    // screen once. Showing the current screen again only refreshes it in place. Unknown ids log an
    // error and change nothing.
    void Show(const std::string& id, bool fromLeft, bool animate, bool overlay, TweenStyle style,
              std::function<void()> onTweenFinished, std::any data) override;
    // Slides screen `id` out (right when fromLeft, else left), always animated; then at once re-runs
    // the current screen's OnShowing with no data. Never touches IsAnimating or the current screen.
    void HideOverlay(const std::string& id, bool fromLeft, TweenStyle style,
                     std::function<void()> onTweenFinished) override;

    // The base screen shown now (never an overlay); none until start-up has shown "main".
    UIScreen* CurrentUIScreen() const { return currentUIScreen; }
    std::string CurrentScreenId() const override { return currentUIScreen ? currentUIScreen->id : ""; }
    // True from an animated Show until its incoming slide has ended.
    bool IsAnimating() const override { return isAnimating; }

    // Start-up at the first frame: initialise and park every screen, then show "main".
    void Start() override;

  private:
    struct ShowRequest {
        std::string id;
        bool fromLeft = false, animate = false, overlay = false;
        TweenStyle style = TweenStyle::EaseOut;
        std::function<void()> onTweenFinished;
        std::any data;
    };
    void Carry(ShowRequest request);
    void CarryWaiting();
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
    std::deque<ShowRequest> waiting_;  // asked for during a slide, carried out in order after it
    // A screen is made inactive when its hide ends, unless it was shown again meanwhile: each hide
    // takes a ticket, and a show cancels it.
    std::map<const UIScreen*, uint64_t> hideTicket_;
    uint64_t tickets_ = 0;
};

}  // namespace QuillmoorGames::WordGame
