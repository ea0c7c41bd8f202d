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
};

}  // namespace engine
