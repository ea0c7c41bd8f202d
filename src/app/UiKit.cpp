/*
 * Builds screen pieces from nodes and components. Place and Stretch create a child node; Fill,
 * Picture, Label and MakeButton attach a component to a node they are given, so callers often nest
 * the two kinds of call. Fill or Picture must run before MakeButton if the button is to pick up
 * that image by itself. No state is kept between calls.
 */
#include "app/UiKit.h"

namespace QuillmoorGames::WordGame {

engine::Node* UiKit::Place(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 offset, engine::Vec2 size) {
    return Place(parent, name, anchor, {0.5f, 0.5f}, offset, size);
}

engine::Node* UiKit::Place(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size) {
    engine::Node* n = parent->CreateChild(name, true);
    // Both anchors on one point keep the size fixed whatever the parent's size.
    n->SetAnchors(anchor, anchor);
    n->SetPivot(pivot);
    n->SetSize(size);
    n->SetAnchoredPosition(offset);
    return n;
}

engine::Node* UiKit::Stretch(engine::Node* parent, const std::string& name, float left, float right,
                             float bottom, float top) {
    engine::Node* n = parent->CreateChild(name, true);
    n->SetAnchors({0, 0}, {1, 1});
    n->SetPivot({0.5f, 0.5f});
    // With stretched anchors sizeDelta is relative to the parent's size. In a parent 1000 wide,
    // left 100 and right 20 give a width of 880, and the offset below moves the centre 40 to the
    // right.
    n->Rect().sizeDelta = {-(left + right), -(bottom + top)};
    n->SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
    return n;
}

engine::Image* UiKit::Fill(engine::Node* node, engine::Color color, engine::Shape shape, float cornerRadius,
                           bool raycast) {
    auto* image = node->AddComponent<engine::Image>();
    image->color = color;
    image->shape = shape;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = raycast;
    return image;
}

engine::Image* UiKit::Picture(engine::Node* node, const std::string& path, engine::Color tint,
                              bool preserveAspect) {
    auto* image = node->AddComponent<engine::Image>();
    image->picture = path;
    image->color = tint;
    image->preserveAspect = preserveAspect;
    // Presses pass through a picture unless MakeButton later takes it as its target.
    image->raycastTarget = false;
    return image;
}

engine::Text* UiKit::Label(engine::Node* node, const std::string& text, float fontSize, engine::Color color,
                           engine::TextAlign align, bool bold) {
    auto* t = node->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->align = align;
    t->bold = bold;
    return t;
}

engine::Button* UiKit::MakeButton(engine::Node* node, std::function<void()> onClick, engine::Image* target) {
    if (!target) target = node->GetComponent<engine::Image>();
    // A node without an image gets a fully transparent one, so the button has an area that can be
    // pressed.
    if (!target) target = Fill(node, {1, 1, 1, 0});
    target->raycastTarget = true;
    auto* button = node->AddComponent<engine::Button>();
    button->target = target;
    if (onClick) button->AddOnClick(std::move(onClick));
    return button;
}

}  // namespace QuillmoorGames::WordGame
