#pragma once
// Button: a click target. Clicks call every onClick handler, in order, while interactable.
// The `target` image (default: the node's own) is tinted normal / pressed / disabled.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"

namespace engine {

class Image;

class Button : public Component, public IPointerClickHandler, public IPointerPressHandler {
  public:
    std::vector<std::function<void()>> onClick;
    void AddOnClick(std::function<void()> f) { onClick.push_back(std::move(f)); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Runs the click handlers as a press would (tests, keyboard shortcuts); nothing when not
    // interactable or inactive.
    void Click();

    Image* target = nullptr;
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};
    // The button's scale while pressed (a small squash feels good on phones).
    float pressedScale = 0.96f;

    void Awake() override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // The tint currently applied on top of the target's own colour.
    Color CurrentTint() const;
    // Held down by the pointer (drawn squashed by pressedScale).
    bool IsPressed() const { return pressed_; }

  private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
