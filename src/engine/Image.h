#pragma once
// Image: a tinted picture (PNG or SVG under the assets folder) or a procedural anti-aliased shape
// drawn over the node's rectangle. With no picture it draws `shape`.
#include <string>

#include "engine/DrawList.h"
#include "engine/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    std::string picture;  // relative to the assets folder; empty: draw the shape
    Shape shape = Shape::Rect;
    float cornerRadius = 0;       // RoundedRect, local units
    float thickness = 0;          // Ring, local units
    bool preserveAspect = false;  // fit the picture inside the rectangle keeping its aspect
    // A soft picture (gradients, glows, no sharp detail) may be made at this fraction of its
    // on-screen pixels and drawn scaled up: a full-screen backdrop then costs a fraction of the
    // time and memory. 1 (the default) makes it at its full size.
    float rasterScale = 1;
};

}  // namespace engine
