#pragma once
// KeyboardPlay: playing with a keyboard on a desktop. Tab and Shift+Tab move a focus ring over the
// controls of what is in front (a full-screen advert, the completion overlay, an open popup or
// panel, else the shown screen; list rows included, scrolled into view), in reading order, and
// Enter presses the focused control as a click would. On the game screen the arrow keys move the
// ring over the board's tiles, Space adds the ringed tile to the selection (it must touch the last
// one, as in a drag), Enter submits the selection, and Backspace takes the last tile off; Escape,
// the Back key, drops a selection before it goes back (BackKey). The ring goes when what is in
// front changes or the board is set up again, and costs nothing while hidden.
#include <optional>
#include <vector>

#include "app/GameScene.h"
#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Input.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace QuillmoorGames::WordGame {

class KeyboardPlay : public engine::Component {
  public:
    // Copies the scene's references (`game` must be complete but for this component) and makes the
    // ring, last on `canvas` so it draws over everything.
    void Bind(const GameScene& game, engine::Node* canvas);

    void Update() override;

    // The focused control, or none.
    engine::Button* Focused() const;
    // The ringed cell of the board (row x N + column), or -1.
    int FocusedTile() const { return tile_; }
    // The root of what is in front now (its controls are the ones Tab moves over).
    engine::Node* FrontLayer() const;
    // Those controls, in reading order: top to bottom, then left to right.
    std::vector<engine::Button*> Focusable() const;

    float ringThickness = 8;  // canvas units
    float ringGap = 10;       // between the ring and what it surrounds

  private:
    void MoveFocus(int step);
    void MoveOverBoard(int dRow, int dColumn);
    void Press();
    bool OnGameScreen() const;
    void ShowRing(const engine::ScreenRect* around);
    void ScrollIntoView(engine::Node* node) const;

    std::optional<GameScene> game_;
    engine::Node* ring_ = nullptr;
    engine::Button* focused_ = nullptr;  // checked against Focusable() before every use
    int tile_ = -1;
    const engine::Node* layer_ = nullptr;  // what was in front when the focus was set
    long boardSetups_ = -1;
    engine::ScreenRect shownAround_{};
};

}  // namespace QuillmoorGames::WordGame
