#pragma once
// The layout pass: canvases, layout groups and content-size fitters place their children.
namespace engine {
class Scene;
void RunLayoutPass(Scene& scene);
}  // namespace engine
