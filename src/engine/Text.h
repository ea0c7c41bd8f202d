#pragma once
// Text: UTF-8 text drawn in the node's rectangle with a size, colour and alignment. Text that is
// wider than the rectangle is shrunk to fit when `shrinkToFit` is set.
#include <string>

#include "engine/DrawList.h"
#include "engine/Graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 32;  // local units
    // Drawn at fontSize x sizeScale: a reader's "larger text" choice scales captions without
    // losing the size the layout gave them.
    float sizeScale = 1;
    bool bold = true;
    TextAlign align = TextAlign::Center;
    bool shrinkToFit = true;
};

}  // namespace engine
