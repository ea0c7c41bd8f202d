#pragma once
// UiKit: the small vocabulary the scene builder lays the screens out with — rectangles placed by an
// anchor point or stretched with insets, tinted shapes and pictures, texts and buttons. Every node
// made belongs to the scene through its parent.
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

class UiKit {
  public:
    // Common anchor points (x, y in the parent's rectangle, 0..1).
    static constexpr engine::Vec2 Top{0.5f, 1}, Bottom{0.5f, 0}, Center{0.5f, 0.5f};
    static constexpr engine::Vec2 TopLeft{0, 1}, TopRight{1, 1}, Left{0, 0.5f}, Right{1, 0.5f};
    // The smallest side of anything a finger presses, in canvas units: 44 pixels on a 360 x 640
    // screen, where the 1080-unit-wide canvas is drawn at a third of its size.
    static constexpr float kMinTouch = 132;

    // A child rectangle of `size` whose centre sits `offset` away from the `anchor` point of the parent.
    static engine::Node* Place(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 offset, engine::Vec2 size);
    // Same, with another pivot (e.g. hang from the top: anchor Top, pivot Top; or a left-aligned text:
    // anchor Left, pivot Left).
    static engine::Node* Place(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size);
    // A child stretched over the parent, inset by the given margins.
    static engine::Node* Stretch(engine::Node* parent, const std::string& name, float left = 0,
                                 float right = 0, float bottom = 0, float top = 0);

    static engine::Image* Fill(engine::Node* node, engine::Color color,
                               engine::Shape shape = engine::Shape::Rect, float cornerRadius = 0,
                               bool raycast = false);
    static engine::Image* Picture(engine::Node* node, const std::string& path,
                                  engine::Color tint = {1, 1, 1, 1}, bool preserveAspect = true);
    static engine::Text* Label(engine::Node* node, const std::string& text, float fontSize,
                               engine::Color color, engine::TextAlign align = engine::TextAlign::Center,
                               bool bold = true);
    // A button on `node`, tinting `target` (default: the node's image). The handler runs on click.
    static engine::Button* MakeButton(engine::Node* node, std::function<void()> onClick,
                                      engine::Image* target = nullptr);
};

}  // namespace QuillmoorGames::WordGame
