#include "engine/Button.h"

#include "engine/Image.h"
#include "engine/Node.h"

namespace engine {

void Button::Awake() {
    if (!target) target = GetNode()->GetComponent<Image>();
}

void Button::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) pressed_ = false;
}

void Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    // A handler may add handlers or hide the button; run the list as it was at the click.
    auto handlers = onClick;
    for (auto& f : handlers)
        if (f) f();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable_) pressed_ = true;
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

Color Button::CurrentTint() const {
    if (!interactable_) return disabledTint;
    if (pressed_) return pressedTint;
    return normalTint;
}

}  // namespace engine
