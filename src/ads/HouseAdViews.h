#pragma once
// HouseAdViews: the nodes the house adverts are drawn on, made by the scene builder (BuildAdViews).

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

// The nodes the adverts are drawn on, made by the scene builder (inactive until used).
struct HouseAdViews {
    struct Banner {
        engine::Node* root = nullptr;
        engine::Image* picture = nullptr;
        engine::Text* title = nullptr;
        engine::Text* text = nullptr;
        engine::Button* button = nullptr;
    };
    Banner bottom, top;
    engine::Node* overlay = nullptr;  // full screen, above everything, catches every press
    engine::Image* picture = nullptr;
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;
    engine::Text* badge = nullptr;      // "AD" / "REWARDED VIDEO"
    engine::Text* countdown = nullptr;  // rewarded only
    engine::Text* openCaption = nullptr;
    engine::Button* open = nullptr;
    engine::Button* close = nullptr;
};
