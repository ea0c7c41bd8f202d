/*
 * Places the children of row, column and grid groups inside the parent's rectangle and works out
 * how much room such a group wants. Placing and measuring both start from the same filtered child
 * list, so a child that is skipped in one is skipped in the other. Measuring recurses: a child
 * without a preferred size of its own is asked through its layout group, which measures its own
 * children in turn. Positions are computed from the top-left corner with y downwards, and Place
 * converts them to the node's y-up coordinates.
 */
#include "engine/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/Node.h"

namespace engine {
namespace {

// The children a group places: active UI nodes (a layout rectangle, or a LayoutElement, which
// gets a rectangle when placed) that have not opted out.
std::vector<Node*> LayoutChildren(const Node& node) {
    std::vector<Node*> out;
    for (Node* c : node.Children()) {
        // A skipped child leaves no gap, as neither its size nor a spacing is counted for it.
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        bool ignored = false, element = false;
        for (LayoutElement* e : c->GetComponents<LayoutElement>())
            if (e->Enabled() && !e->IsDestroyed()) {
                element = true;
                if (e->ignoreLayout) ignored = true;
            }
        if (!ignored && (c->HasRect() || element)) out.push_back(c);
    }
    return out;
}

// Alignments are numbered row by row, three to a row, so the remainder gives the column and the
// quotient the row. Value 5 gives 5 % 3 = 2, hence 1.0 (right), and 5 / 3 = 1, hence 0.5 (middle).
float AlignX(Alignment a) {
    return 0.5f * float(int(a) % 3);
}
float AlignY(Alignment a) {
    return 0.5f * float(int(a) / 3);
}  // 0 = top, 1 = bottom

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

bool FitsAlong(const Node& node, int axis) {
    auto* f = node.GetEnabledComponent<ContentSizeFitter>();
    if (!f) return false;
    return (axis == 0 ? f->horizontalFit : f->verticalFit) == ContentSizeFitter::FitMode::PreferredSize;
}

// The size a group gives a child along an axis before any stretching: its preferred size when the
// group controls it, else its own size (as its fitter will set it, when it has one).
float ChildSize(const Node& child, int axis, bool control) {
    if (control || FitsAlong(child, axis)) return PreferredSizeOf(child, axis);
    return Axis(child.Size(), axis);
}

// Puts a child's rectangle at `topLeft` (x to the right, y downwards from the parent's top-left
// corner) with `size`, keeping the child's pivot.
void Place(Node& child, Vec2 topLeft, Vec2 size) {
    // Both anchors sit at the parent's top-left corner, (0, 1) with y up, so the anchored position
    // is the pivot's offset from that corner. For topLeft (10, 20), size (100, 40) and a centred
    // pivot this gives (60, -40).
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSize(size);
    Vec2 p = child.Rect().pivot;
    child.SetAnchoredPosition({topLeft.x + p.x * size.x, -topLeft.y - (1 - p.y) * size.y});
}

}  // namespace

// The first enabled element with a value of zero or more for this axis wins, even over the node's
// own layout group. A negative value means unset and lets the search go on. A node with neither an
// element value nor a group counts as 0.
float PreferredSizeOf(const Node& node, int axis) {
    for (LayoutElement* e : node.GetComponents<LayoutElement>()) {
        if (!e->Enabled() || e->IsDestroyed()) continue;
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return v;
    }
    if (auto* g = node.GetEnabledComponent<LayoutGroup>()) return g->PreferredSize(node, axis);
    return 0;
}

// Lays the children out one after another along `axis` (0 is x, 1 is y) and aligns each separately
// on the cross axis. Main and cross settings are picked up front, so the code below serves rows
// and columns alike.
void HorizontalOrVerticalLayoutGroup::ApplyAlong(Node& node, int axis) {
    std::vector<Node*> kids = LayoutChildren(node);
    // Beyond this point there is at least one child; with none, n - 1 would wrap around and the
    // share of the extra room would divide by zero.
    if (kids.empty()) return;
    const int cross = 1 - axis;
    const Vec2 size = node.Size();
    const float padMainStart = axis == 0 ? padding.left : padding.top;
    const float padCrossStart = axis == 0 ? padding.top : padding.left;
    const float availMain =
        Axis(size, axis) - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    const float availCross =
        Axis(size, cross) - (axis == 0 ? padding.top + padding.bottom : padding.left + padding.right);
    const float alignMain = axis == 0 ? AlignX(childAlignment) : AlignY(childAlignment);
    const float alignCross = axis == 0 ? AlignY(childAlignment) : AlignX(childAlignment);
    const bool controlMain = axis == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = axis == 0 ? childControlHeight : childControlWidth;
    const bool expandMain = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = axis == 0 ? childForceExpandHeight : childForceExpandWidth;

    const size_t n = kids.size();
    std::vector<float> base(n);
    float total = spacing * float(n - 1);
    for (size_t i = 0; i < n; ++i) {
        base[i] = ChildSize(*kids[i], axis, controlMain);
        total += base[i];
    }
    // Force expand shares the room left over equally; each child gets a wider slot.
    const float extra = expandMain ? std::max(0.0f, availMain - total) / float(n) : 0.0f;
    // In a width of 300 with three children of 50 and spacing 10, total is 170. With force expand,
    // extra is 130 / 3 and run fills all 300; without it, run stays 170 and centring starts at 65.
    // Children too big for the room are not shrunk: extra stops at 0 and the start position may
    // fall before the padding.
    const float run = total + extra * float(n);
    float pos = padMainStart + (availMain - run) * alignMain;
    for (size_t i = 0; i < n; ++i) {
        Node& child = *kids[i];
        const float slot = base[i] + extra;
        // A controlled child fills its widened slot; otherwise it keeps its base size and is
        // aligned within the slot.
        const float mainSize = controlMain ? slot : base[i];
        const float mainPos = pos + (slot - mainSize) * alignMain;
        float crossSize;
        // Force expand on the cross axis has an effect only when the group controls that size;
        // otherwise the child keeps its own and is just aligned.
        if (controlCross)
            crossSize = expandCross ? availCross : PreferredSizeOf(child, cross);
        else
            crossSize = ChildSize(child, cross, false);
        const float crossPos = padCrossStart + (availCross - crossSize) * alignCross;
        if (axis == 0)
            Place(child, {mainPos, crossPos}, {mainSize, crossSize});
        else
            Place(child, {crossPos, mainPos}, {crossSize, mainSize});
        pos += slot + spacing;
    }
}

// Along the group's own axis the sizes and spacings add up; across it the largest child decides.
// The sizes come from the same rules as in ApplyAlong, so a group given exactly this much room has
// nothing left over to share out.
float HorizontalOrVerticalLayoutGroup::PreferredAlong(const Node& node, int groupAxis, int axis) const {
    std::vector<Node*> kids = LayoutChildren(node);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    float result = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    if (kids.empty()) return result;
    if (axis == groupAxis) {
        result += spacing * float(kids.size() - 1);
        for (Node* k : kids) result += ChildSize(*k, axis, control);
    } else {
        float m = 0;
        for (Node* k : kids) m = std::max(m, ChildSize(*k, axis, control));
        result += m;
    }
    return result;
}

namespace {
// Columns and rows a grid uses for `count` cells.
void GridShape(int constraintCount, size_t count, int& cols, int& rows) {
    // A constraint below 1 counts as 1, which also avoids a division by zero. Ten cells at 4 per
    // row give 4 columns and 3 rows; three cells give 3 columns and 1 row, so a short single row
    // is aligned by its real width.
    int perRow = std::max(1, constraintCount);
    if (count == 0) {
        cols = rows = 0;
        return;
    }
    cols = std::min(perRow, int(count));
    rows = int((count + size_t(perRow) - 1) / size_t(perRow));
}
}  // namespace

// Cells fill row by row, each child taking cellSize whatever size it prefers. The block is aligned
// as a whole, so an incomplete last row starts at the block's left edge: at 4 per row, child 9
// lands in row 2, column 1.
void GridLayoutGroup::Apply(Node& node) {
    std::vector<Node*> kids = LayoutChildren(node);
    if (kids.empty()) return;
    int cols, rows;
    GridShape(constraintCount, kids.size(), cols, rows);
    const int perRow = std::max(1, constraintCount);
    const Vec2 size = node.Size();
    const float availW = size.x - padding.left - padding.right;
    const float availH = size.y - padding.top - padding.bottom;
    const float needW = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
    const float needH = float(rows) * cellSize.y + float(rows - 1) * spacing.y;
    const float startX = padding.left + (availW - needW) * AlignX(childAlignment);
    const float startY = padding.top + (availH - needH) * AlignY(childAlignment);
    for (size_t k = 0; k < kids.size(); ++k) {
        const int row = int(k) / perRow, col = int(k) % perRow;
        Place(
            *kids[k],
            {startX + float(col) * (cellSize.x + spacing.x), startY + float(row) * (cellSize.y + spacing.y)},
            cellSize);
    }
}

float GridLayoutGroup::PreferredSize(const Node& node, int axis) const {
    int cols, rows;
    GridShape(constraintCount, LayoutChildren(node).size(), cols, rows);
    if (axis == 0) {
        float w = padding.left + padding.right;
        // Without the check an empty grid would subtract one spacing from the padding. Four
        // columns of 50 with spacing 10 add 230.
        return cols > 0 ? w + float(cols) * cellSize.x + float(cols - 1) * spacing.x : w;
    }
    float h = padding.top + padding.bottom;
    return rows > 0 ? h + float(rows) * cellSize.y + float(rows - 1) * spacing.y : h;
}

}  // namespace engine
