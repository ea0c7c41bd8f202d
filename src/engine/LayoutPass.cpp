#include "engine/LayoutPass.h"

#include "engine/Canvas.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Top-down: a node first takes its own size (canvas, fitter), then places its children, which
// then lay out their own children inside the rectangles they were given.
void LayoutNode(Node& node) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    if (Canvas* c = node.GetComponent<Canvas>()) c->Refresh();
    if (node.HasRect()) {
        if (auto* fitter = node.GetEnabledComponent<ContentSizeFitter>()) {
            if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
                node.SetSizeAlong(0, PreferredSizeOf(node, 0));
            if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
                node.SetSizeAlong(1, PreferredSizeOf(node, 1));
        }
        if (auto* group = node.GetEnabledComponent<LayoutGroup>()) group->Apply(node);
    }
    for (int i = 0; i < node.ChildCount(); ++i) LayoutNode(*node.Child(i));
}

}  // namespace

void RunLayoutPass(Scene& scene) {
    // Copy the roots: nothing here re-parents, but the list must not shift under the loop.
    auto roots = scene.Roots();
    for (auto& r : roots) LayoutNode(*r);
}

}  // namespace engine
