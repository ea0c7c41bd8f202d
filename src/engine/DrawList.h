#pragma once
// What the scene hands to a renderer each frame: a flat list of items in drawing order, each with
// its final screen transform (pixels, y up, origin bottom-left) and an optional clip rectangle.
// The renderer flips to its own y-down at draw time.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A procedural picture, drawn anti-aliased at the item's on-screen size.
enum class Shape {
    Rect,         // plain rectangle
    RoundedRect,  // rectangle with corner radius `cornerRadius` (local units)
    Ellipse,      // ellipse filling the rectangle
    Ring,         // ring filling the rectangle; `thickness` is the ring width in local units
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner in screen pixels, y up
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    ScreenRect Intersect(const ScreenRect& o) const;
    bool operator==(const ScreenRect&) const = default;
};

struct DrawItem {
    enum class Kind { Shape, Picture, Text };
    Kind kind = Kind::Shape;
    Mat4 transform;      // local (node) space to screen pixels
    float x = 0, y = 0;  // the item's rectangle in local space: bottom-left corner ...
    float w = 0, h = 0;  // ... and size
    Color color;         // tint (multiplied with the picture; the text colour for text)
    std::optional<ScreenRect> clip;

    // Shape
    Shape shape = Shape::Rect;
    float cornerRadius = 0;
    float thickness = 0;

    // Picture: path relative to the assets folder (PNG or SVG).
    std::string picture;
    bool preserveAspect = false;  // fit the picture inside the rectangle keeping its aspect, centred
    float rasterScale = 1;        // pixels made per screen pixel: below 1 for a soft picture

    // Text (UTF-8). fontSize is in local units; the renderer scales it with the transform.
    std::string text;
    float fontSize = 24;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool shrinkToFit = true;  // shrink the font when the text is wider than the rectangle

    // Same drawing: every field equal (a frame whose list equals the last one needs no redraw).
    bool operator==(const DrawItem&) const = default;
};

using DrawList = std::vector<DrawItem>;

// A renderer: draws one frame's list. Headless runs use NullRenderer.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawList& list, int screenWidth, int screenHeight, Color clear) = 0;
};

class NullRenderer : public Renderer {
  public:
    void Draw(const DrawList& list, int, int, Color) override { lastItemCount = list.size(); }
    size_t lastItemCount = 0;
};

}  // namespace engine
