#include "ui/UIScreenController.h"

#include "core/Utilities.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

void UIScreenController::Start() {
    for (UIScreen* screen : uiScreens) {
        if (!screen) continue;
        screen->Initialize();
        screen->GetNode()->SetActive(true);
        HideUIScreen(screen, false, false, TweenStyle::EaseOut, nullptr);
    }
    Show(MainScreenId, false, false, false, TweenStyle::EaseOut, nullptr, std::any());
}

void UIScreenController::Show(const std::string& id, bool fromLeft, bool animate, bool overlay,
                              TweenStyle style, std::function<void()> onTweenFinished, std::any data) {
    if (isAnimating) return;
    UIScreen* screen = GetScreenInfo(id);
    if (!screen) return;
    ShowUIScreen(screen, animate, fromLeft, style, std::move(onTweenFinished), data);
    if (!overlay) {
        HideUIScreen(currentUIScreen, animate, fromLeft, style, nullptr);
        currentUIScreen = screen;
    }
}

void UIScreenController::HideOverlay(const std::string& id, bool fromLeft, TweenStyle style,
                                     std::function<void()> onTweenFinished) {
    HideUIScreen(GetScreenInfo(id), true, fromLeft, style, std::move(onTweenFinished));
    if (currentUIScreen) currentUIScreen->OnShowing(std::any());
}

void UIScreenController::ShowUIScreen(UIScreen* screen, bool animate, bool fromLeft, TweenStyle style,
                                      std::function<void()> onTweenFinished, const std::any& data) {
    screen->OnShowing(data);
    float d = fromLeft ? -1.0f : 1.0f;
    isAnimating = animate;
    // The flag is cleared before the caller's continuation so that the continuation may Show again.
    auto finished = [this, done = std::move(onTweenFinished)]() {
        isAnimating = false;
        if (done) done();
    };
    TransitionUIScreen(screen, d * screen->RectT()->Width(), 0, d * WorldWidth(), 0, animate, style,
                       std::move(finished));
}

void UIScreenController::HideUIScreen(UIScreen* screen, bool animate, bool fromBack, TweenStyle style,
                                      std::function<void()> onTweenFinished) {
    if (!screen) return;
    float d = fromBack ? 1.0f : -1.0f;
    TransitionUIScreen(screen, 0, d * screen->RectT()->Width(), 0, d * WorldWidth(), animate, style,
                       std::move(onTweenFinished));
}

void UIScreenController::TransitionUIScreen(UIScreen* screen, float fromX, float toX, float worldFromX,
                                            float worldToX, bool animate, TweenStyle style,
                                            std::function<void()> onTweenFinished) {
    engine::Node* panel = screen->RectT();
    engine::Vec2 anchored = panel->AnchoredPosition();
    panel->SetAnchoredPosition({fromX, anchored.y});
    if (animate) {
        Tween* tween = Tween::PositionX(panel, style, fromX, toX, animationSpeed, false, LoopType::None);
        tween->SetUseRectTransform(true);
        if (onTweenFinished)
            tween->SetFinishCallback(
                [done = std::move(onTweenFinished)](engine::Node*, const std::vector<std::any>&) { done(); },
                {});
    } else {
        panel->SetAnchoredPosition({toX, anchored.y});
    }
    for (const engine::NodeRef& ref : screen->worldObjects) {
        engine::Node* obj = ref.Get();
        if (!obj) continue;
        engine::Vec3 p = obj->Position();
        obj->SetPosition({worldFromX, p.y, p.z});
        if (animate)
            Tween::PositionX(obj, style, worldFromX, worldToX, animationSpeed, false, LoopType::None);
        else
            obj->SetPosition({worldToX, p.y, p.z});
    }
}

UIScreen* UIScreenController::GetScreenInfo(const std::string& id) const {
    for (UIScreen* screen : uiScreens)
        if (screen && screen->id == id) return screen;
    engine::Log::Error("[UIScreenController] No UIScreen exists with the id " + id);
    return nullptr;
}

float UIScreenController::WorldWidth() const {
    return Utilities::WorldWidth();
}

}  // namespace QuillmoorGames::WordGame
