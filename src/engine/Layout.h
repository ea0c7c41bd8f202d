#pragma once
// Layout components, applied by the layout pass every frame (and by Scene::ForceLayout):
// - LayoutElement: a node's preferred size for the group above it.
// - HorizontalLayoutGroup / VerticalLayoutGroup: stack the active children along one axis with
//   spacing, padding and alignment; optionally set the children's sizes (control) and stretch them
//   to fill (force expand).
// - GridLayoutGroup: cells of a fixed size in rows of a fixed column count, filled left to right
//   from the top; cell k sits in row k / columns, column k mod columns; the block is aligned in the
//   rectangle by `childAlignment`.
// - ContentSizeFitter: sets the node's own width and/or height to its preferred size.
// Children placed by a group get top-left anchors; inactive children are ignored.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Node;

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
  public:
    float preferredWidth = -1;   // -1: not set
    float preferredHeight = -1;  // -1: not set
    bool ignoreLayout = false;
};

class LayoutGroup : public Component {
  public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    // Places the node's children. Called by the layout pass.
    virtual void Apply(Node& node) = 0;
    // The preferred size of the group's content along an axis (0 = x, 1 = y).
    virtual float PreferredSize(const Node& node, int axis) const = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

  protected:
    void ApplyAlong(Node& node, int axis);
    float PreferredAlong(const Node& node, int groupAxis, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void Apply(Node& node) override { ApplyAlong(node, 0); }
    float PreferredSize(const Node& node, int axis) const override { return PreferredAlong(node, 0, axis); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void Apply(Node& node) override { ApplyAlong(node, 1); }
    float PreferredSize(const Node& node, int axis) const override { return PreferredAlong(node, 1, axis); }
};

class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int constraintCount = 1;  // fixed column count
    void Apply(Node& node) override;
    float PreferredSize(const Node& node, int axis) const override;
};

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// The preferred size of a node along an axis: its LayoutElement's value when set, else its layout
// group's preferred size, else 0.
float PreferredSizeOf(const Node& node, int axis);

}  // namespace engine
