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
    bool bold = true;
    TextAlign align = TextAlign::Center;
    bool shrinkToFit = true;
};

}  // namespace engine
