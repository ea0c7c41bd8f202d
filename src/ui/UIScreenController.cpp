/*
 * Moves panels between a parking place outside the view and X 0, with one incoming slide at a
 * time. Show carries a request out, queues it or drops it; Carry pairs the incoming panel's slide
 * with the outgoing one's. Both end in TransitionUIScreen, which places the panel, starts the
 * tweens and sees that the finish step runs. For an animated show that step clears isAnimating and
 * drains the queue; for a hide it deactivates the node if the ticket still matches.
 */
#include "ui/UIScreenController.h"

#include "core/Utilities.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

void UIScreenController::Start() {
    for (UIScreen* screen : uiScreens) {
        if (!screen) continue;
        screen->Initialize();
        // With no slide running yet, the unanimated hide below runs its finish step at once, so
        // the node ends this pass inactive.
        screen->GetNode()->SetActive(true);
        HideUIScreen(screen, false, false, TweenStyle::EaseOut, nullptr);
    }
    Show(MainScreenId, false, false, false, TweenStyle::EaseOut, nullptr, std::any());
}

void UIScreenController::Show(const std::string& id, bool fromLeft, bool animate, bool overlay,
                              TweenStyle style, std::function<void()> onTweenFinished, std::any data) {
    ShowRequest request{id, fromLeft, animate, overlay, style, std::move(onTweenFinished), std::move(data)};
    if (isAnimating) {
        // The continuation is tested through the request, because the parameter was moved into it
        // above and no longer has a known value.
        if (animate && !overlay && !request.onTweenFinished) {
            engine::Log::Info("[UIScreenController] Not showing \"" + id +
                              "\": a screen is still sliding in, and one slide changes the screen once.");
            return;
        }
        // A completion's overlay, a continuation or a jump is part of the game's flow: it waits.
        waiting_.push_back(std::move(request));
        return;
    }
    Carry(std::move(request));
}

void UIScreenController::Carry(ShowRequest request) {
    UIScreen* screen = GetScreenInfo(request.id);
    if (!screen) return;
    if (!request.overlay && screen == currentUIScreen) {
        // Sliding the current screen in and then out again would leave nothing shown: refresh it.
        ShowUIScreen(screen, false, request.fromLeft, request.style, nullptr, request.data);
        if (request.onTweenFinished) request.onTweenFinished();
        return;
    }
    ShowUIScreen(screen, request.animate, request.fromLeft, request.style,
                 request.animate ? std::move(request.onTweenFinished) : nullptr, request.data);
    // Both panels travel the same way. With a width of 1080 and fromLeft false, the new one runs
    // from 1080 to 0 and the old one from 0 to -1080. At the first Show there is no current
    // screen, and the hide returns at once.
    if (!request.overlay) {
        HideUIScreen(currentUIScreen, request.animate, request.fromLeft, request.style, nullptr);
        currentUIScreen = screen;
    }
    // Without a slide the screen is in place now; its continuation runs at once.
    if (!request.animate && request.onTweenFinished) request.onTweenFinished();
}

void UIScreenController::CarryWaiting() {
    // The flag is tested on each pass: requests without a slide follow one another directly, and
    // the first that starts a slide stops the loop. That slide's finish step calls this again for
    // the rest.
    while (!isAnimating && !waiting_.empty()) {
        ShowRequest next = std::move(waiting_.front());
        waiting_.pop_front();
        Carry(std::move(next));
    }
}

void UIScreenController::HideOverlay(const std::string& id, bool fromLeft, TweenStyle style,
                                     std::function<void()> onTweenFinished) {
    HideUIScreen(GetScreenInfo(id), true, fromLeft, style, std::move(onTweenFinished));
    // The current screen gets an empty value here, so its OnShowing must cope without data.
    if (currentUIScreen) currentUIScreen->OnShowing(std::any());
}

void UIScreenController::ShowUIScreen(UIScreen* screen, bool animate, bool fromLeft, TweenStyle style,
                                      std::function<void()> onTweenFinished, const std::any& data) {
    hideTicket_.erase(screen);
    screen->GetNode()->SetActive(true);
    screen->OnShowing(data);
    float d = fromLeft ? -1.0f : 1.0f;
    isAnimating = animate;
    if (!animate) {
        TransitionUIScreen(screen, d * screen->RectT()->Width(), 0, d * WorldWidth(), 0, false, style,
                           nullptr);
        return;
    }
    // The flag is cleared before the caller's continuation so that the continuation may Show again;
    // what waited for this slide comes after it.
    auto finished = [this, done = std::move(onTweenFinished)]() {
        isAnimating = false;
        // A Show made by this continuation goes ahead of the queue. If it starts a slide,
        // CarryWaiting finds the flag set and leaves the queue for that slide's end.
        if (done) done();
        CarryWaiting();
    };
    TransitionUIScreen(screen, d * screen->RectT()->Width(), 0, d * WorldWidth(), 0, true, style,
                       std::move(finished));
}

void UIScreenController::HideUIScreen(UIScreen* screen, bool animate, bool fromBack, TweenStyle style,
                                      std::function<void()> onTweenFinished) {
    if (!screen) return;
    // Say a hide holds ticket 7 and the screen is hidden again with ticket 8 before it ends. The
    // finish step of 7 finds 8 in the map and leaves the node alone, and that of 8 parks it. Both
    // still run their callers' continuations.
    const uint64_t ticket = ++tickets_;
    hideTicket_[screen] = ticket;
    // Parked, the screen stops updating and drawing; unless it was shown again before its hide ended.
    auto park = [this, screen, ticket, done = std::move(onTweenFinished)]() {
        auto it = hideTicket_.find(screen);
        if (it != hideTicket_.end() && it->second == ticket) {
            hideTicket_.erase(it);
            screen->GetNode()->SetActive(false);
        }
        if (done) done();
    };
    float d = fromBack ? 1.0f : -1.0f;
    TransitionUIScreen(screen, 0, d * screen->RectT()->Width(), 0, d * WorldWidth(), animate, style,
                       std::move(park));
}

void UIScreenController::TransitionUIScreen(UIScreen* screen, float fromX, float toX, float worldFromX,
                                            float worldToX, bool animate, TweenStyle style,
                                            std::function<void()> onTweenFinished) {
    engine::Node* panel = screen->RectT();
    engine::Vec2 anchored = panel->AnchoredPosition();
    panel->SetAnchoredPosition({fromX, anchored.y});
    // A slide still running on this panel is taken over, and its finish step runs before this one's,
    // so that nothing waiting for it (the sliding flag, a continuation) is ever lost.
    Tween* running = Tween::GetTween(panel, TweenType::PositionX);
    if (animate || running) {
        OnTweenFinished earlier = running ? running->finishCallback : OnTweenFinished();
        // An unanimated move that meets a running slide also makes a tween, from toX to toX, so
        // both finish steps run when it ends and not during this call.
        Tween* tween =
            Tween::PositionX(panel, style, animate ? fromX : toX, toX, animationSpeed, false, LoopType::None);
        tween->SetUseRectTransform(true);
        tween->SetFinishCallback(
            [earlier, done = std::move(onTweenFinished)](engine::Node* node,
                                                         const std::vector<std::any>& bundle) {
                if (earlier) earlier(node, bundle);
                if (done) done();
            },
            {});
    }
    if (!animate) panel->SetAnchoredPosition({toX, anchored.y});
    for (const engine::NodeRef& ref : screen->worldObjects) {
        engine::Node* obj = ref.Get();
        // The referenced object may be gone. World objects get no finish step; the panel's tween
        // alone reports the end.
        if (!obj) continue;
        engine::Vec3 p = obj->Position();
        obj->SetPosition({worldFromX, p.y, p.z});
        if (animate)
            Tween::PositionX(obj, style, worldFromX, worldToX, animationSpeed, false, LoopType::None);
        else
            obj->SetPosition({worldToX, p.y, p.z});
    }
    if (!animate && !running && onTweenFinished) onTweenFinished();
}

UIScreen* UIScreenController::GetScreenInfo(const std::string& id) const {
    // Null entries are skipped, and if an id is repeated the first screen in table order is
    // returned.
    for (UIScreen* screen : uiScreens)
        if (screen && screen->id == id) return screen;
    engine::Log::Error("[UIScreenController] No UIScreen exists with the id " + id);
    return nullptr;
}

float UIScreenController::WorldWidth() const {
    return Utilities::WorldWidth();
}

}  // namespace QuillmoorGames::WordGame
