/*
 * Once a frame, turns key presses into a focus on either a button or a board cell, then draws a
 * four-bar ring around it. The key handlers work on what FrontLayer picks at that moment, so
 * controls behind a popup or overlay are out of reach. A button focus and a ringed cell exclude
 * each other: setting one clears the other, and both remember the layer they were set on. Update
 * reads the keys first, then drops a focus whose layer is no longer in front, and last measures
 * the target again, so the ring follows scrolling and moving panels. Bind has to run first; until
 * then Update returns at once.
 */
#include "app/KeyboardPlay.h"

#include <algorithm>
#include <cmath>

#include "ads/HouseAdNetwork.h"
#include "app/GameScene.h"
#include "app/UiKit.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "engine/ScrollList.h"
#include "ui/Popup.h"
#include "ui/StatsPanel.h"
#include "ui/StuckBoardPanel.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenGame.h"
#include "ui/UIScreenMain.h"

namespace QuillmoorGames::WordGame {
namespace {

engine::ScreenRect BoundsOf(const engine::Node& node) {
    return engine::ScreenBounds(engine::LocalToScreen(node), node.GetLocalRect());
}

// Panels sit side by side, so one is in view while its offset is less than its own width. At width
// 1080 an offset of 1080 is out and 600, part way through a slide, is in; the half unit absorbs
// rounding.
bool InView(const engine::Node* panel) {
    return panel && std::fabs(panel->AnchoredPosition().x) < panel->Width() - 0.5f;
}

void CollectButtons(engine::Node* node, std::vector<engine::Button*>& out) {
    // An inactive node hides its whole subtree, so the walk stops here. Checking only the node's
    // own flag is enough because Focusable has already checked that the root is active in the
    // hierarchy.
    if (!node->ActiveSelf()) return;
    if (auto* button = node->GetComponent<engine::Button>();
        button && button->Enabled() && button->Interactable())
        out.push_back(button);
    for (engine::Node* child : node->Children()) CollectButtons(child, out);
}

}  // namespace

void KeyboardPlay::Bind(const GameScene& game, engine::Node* canvas) {
    // A copy of the pointers as they are now: one filled in on the caller's struct afterwards is
    // not seen here.
    game_ = game;
    // Four thin bars around what has the focus; no picture, no input.
    ring_ = UiKit::Place(canvas, "focus_ring", {0, 0}, {0, 0}, {0, 0}, {0, 0});
    const engine::Color colour{1.0f, 0.878f, 0.62f, 1};  // the gold of the rate star: reads on every screen
    const float t = ringThickness;
    struct Bar {
        const char* name;
        engine::Vec2 min, max, size;
    };
    for (const Bar& b : {Bar{"top", {0, 1}, {1, 1}, {0, t}}, Bar{"bottom", {0, 0}, {1, 0}, {0, t}},
                         Bar{"left", {0, 0}, {0, 1}, {t, 0}}, Bar{"right", {1, 0}, {1, 1}, {t, 0}}}) {
        engine::Node* bar = ring_->CreateChild(b.name, true);
        bar->SetAnchors(b.min, b.max);
        // On the axis where both anchors agree, the pivot takes the same edge, so the bar's
        // thickness lies inside the ring. The top bar has anchors y 1 and 1, giving pivot (0.5,
        // 1), and it hangs down from the ring's upper edge.
        bar->SetPivot({b.min.x == b.max.x ? b.min.x : 0.5f, b.min.y == b.max.y ? b.min.y : 0.5f});
        bar->Rect().sizeDelta = b.size;
        bar->SetAnchoredPosition({0, 0});
        UiKit::Fill(bar, colour);
    }
    ring_->SetActive(false);
}

// The order of the tests is the stacking order, front first: advert, completion overlay, then
// whatever is open on the current screen, then the screen itself. Null means nothing can take the
// focus.
engine::Node* KeyboardPlay::FrontLayer() const {
    if (!game_ || !game_->controller) return nullptr;
    const HouseAdViews* views = game_->houseAds ? &game_->houseAds->views : nullptr;
    if (views && views->overlay && views->overlay->ActiveInHierarchy()) return views->overlay;
    // The overlay is judged by where its panel is, before the controller's current screen is
    // asked, so it counts as in front while still sliding.
    if (game_->completeScreen && InView(game_->completeScreen->RectT()))
        return game_->completeScreen->GetNode();
    UIScreen* current = game_->controller->CurrentUIScreen();
    if (current == game_->gameScreen) {
        if (game_->popup && game_->popup->IsShowing()) return game_->popup->GetNode();
        if (game_->stuckPanel && game_->stuckPanel->panel && game_->stuckPanel->panel->ActiveInHierarchy())
            return game_->stuckPanel->panel;
    }
    if (current == game_->mainScreen) {
        if (game_->mainScreen->SettingPanel && game_->mainScreen->SettingPanel->ActiveSelf())
            return game_->mainScreen->SettingPanel;
        if (game_->statsPanel && game_->statsPanel->IsShowing()) return game_->statsPanel->panel;
    }
    return current ? current->GetNode() : nullptr;
}

std::vector<engine::Button*> KeyboardPlay::Focusable() const {
    std::vector<engine::Button*> buttons;
    engine::Node* layer = FrontLayer();
    if (!layer || !layer->ActiveInHierarchy()) return buttons;
    CollectButtons(layer, buttons);
    // The game screen's backdrop only catches taps off the board.
    std::erase_if(buttons, [this](engine::Button* b) { return game_ && b == game_->tapAway; });
    std::vector<std::pair<engine::ScreenRect, engine::Button*>> placed;
    for (engine::Button* b : buttons) placed.push_back({BoundsOf(*b->GetNode()), b});
    // Reading order, rows of controls whose middles are within a few pixels counted as one line.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        const float ya = a.first.y + a.first.h * 0.5f, yb = b.first.y + b.first.h * 0.5f;
        // Screen y grows upwards here, so the larger middle is the higher control and comes first.
        if (std::fabs(ya - yb) > 8) return ya > yb;
        return a.first.x < b.first.x;
    });
    buttons.clear();
    for (const auto& p : placed) buttons.push_back(p.second);
    return buttons;
}

engine::Button* KeyboardPlay::Focused() const {
    if (!focused_) return nullptr;
    const std::vector<engine::Button*> buttons = Focusable();
    // The stored pointer is only compared with the live list, not followed, so a button that has
    // gone, been hidden or been disabled simply yields none.
    return std::find(buttons.begin(), buttons.end(), focused_) != buttons.end() ? focused_ : nullptr;
}

// False while a popup or panel covers the game screen, which keeps the arrows, Space and Backspace
// off the board behind it.
bool KeyboardPlay::OnGameScreen() const {
    return game_ && game_->gameScreen && FrontLayer() == game_->gameScreen->GetNode();
}

void KeyboardPlay::MoveFocus(int step) {
    const std::vector<engine::Button*> buttons = Focusable();
    tile_ = -1;
    if (buttons.empty()) {
        focused_ = nullptr;
        return;
    }
    auto at = std::find(buttons.begin(), buttons.end(), focused_);
    // With nothing focused, the start value makes Tab land on the first control (-1 + 1 = 0) and
    // Shift+Tab on the last: 0 - 1 = -1, which wraps to 4 among five.
    long index = at == buttons.end() ? (step > 0 ? -1 : 0) : long(at - buttons.begin());
    // The size is cast to signed because a negative index must survive the remainder; adding the
    // size again brings it back into range.
    index = ((index + step) % long(buttons.size()) + long(buttons.size())) % long(buttons.size());
    focused_ = buttons[size_t(index)];
    layer_ = FrontLayer();
    ScrollIntoView(focused_->GetNode());
}

void KeyboardPlay::MoveOverBoard(int dRow, int dColumn) {
    LetterBoard* board = game_->board.letterBoard;
    const int n = board ? board->CurrentBoardSize() : 0;
    if (n <= 0) return;
    const std::vector<LetterTile*>& tiles = board->LetterTiles();
    auto usable = [&](int cell) {
        return cell >= 0 && cell < int(tiles.size()) && tiles[size_t(cell)] && !tiles[size_t(cell)]->Found();
    };
    focused_ = nullptr;
    layer_ = FrontLayer();
    // The first arrow press only places the ring; its direction is ignored.
    if (tile_ < 0 || tile_ >= n * n) {
        // Start where the player is: the last selected tile, else the first tile in reading order.
        tile_ = -1;
        if (!board->SelectedLetterTiles().empty()) tile_ = board->SelectedLetterTiles().back()->TileIndex();
        for (int cell = 0; tile_ < 0 && cell < int(tiles.size()); ++cell)
            if (usable(cell)) tile_ = cell;
        return;
    }
    // From where the ring is (its tile may have been found meanwhile):
    // the nearest usable cell that way; a gap of empty cells is jumped over, the edge stops it.
    for (int row = tile_ / n + dRow, col = tile_ % n + dColumn; row >= 0 && row < n && col >= 0 && col < n;
         row += dRow, col += dColumn) {
        // On a 4 x 4 board, Right from cell 5 tries 6, then 7. If both are found the loop leaves
        // the row and the ring stays on 5.
        if (usable(row * n + col)) {
            tile_ = row * n + col;
            return;
        }
    }
}

void KeyboardPlay::Press() {
    if (engine::Button* button = Focused()) {
        button->Click();
        return;
    }
    LetterBoard* board = game_->board.letterBoard;
    // A focused button takes Enter before the selection does, and an empty selection is not
    // submitted.
    if (OnGameScreen() && board && !board->SelectedLetterTiles().empty()) board->TrySelectWord();
}

void KeyboardPlay::ScrollIntoView(engine::Node* node) const {
    engine::ScrollList* list = nullptr;
    // The nearest scrolling ancestor is used; a control outside any list needs no scrolling.
    for (engine::Node* n = node->Parent(); n && !list; n = n->Parent())
        list = n->GetComponent<engine::ScrollList>();
    if (!list || !list->content) return;
    const float pixelsPerUnit = list->PixelsPerUnit();
    if (pixelsPerUnit < 1e-6f) return;
    const engine::ScreenRect view = BoundsOf(*list->GetNode()), item = BoundsOf(*node);
    float move = 0;  // content units to scroll down (positive) or up
    // Bounds are in pixels and the content moves in its own units: 40 pixels below the view at 0.5
    // pixels per unit scrolls by 80.
    if (item.y < view.y) move = (view.y - item.y) / pixelsPerUnit;
    // Tested second so that it wins for an item taller than the view, whose top edge is then the
    // one shown.
    if (item.y + item.h > view.y + view.h) move = -((item.y + item.h) - (view.y + view.h)) / pixelsPerUnit;
    if (move == 0) return;
    engine::Node* content = list->content;
    const float y = std::clamp(content->AnchoredPosition().y + move, 0.0f, list->MaxScroll());
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

void KeyboardPlay::Update() {
    if (!game_) return;
    engine::Scene& scene = GetScene();
    using engine::Key;
    const bool onBoard = OnGameScreen();
    LetterBoard* board = game_->board.letterBoard;
    // Must come before the keys: a cell index from the previous board would otherwise be used by
    // Space or the arrows on the new one.
    if (game_->gameManager && game_->gameManager->BoardSetups() != boardSetups_) {
        boardSetups_ = game_->gameManager->BoardSetups();
        tile_ = -1;
    }
    if (scene.KeyPressed(Key::Tab)) MoveFocus(1);
    if (scene.KeyPressed(Key::ShiftTab)) MoveFocus(-1);
    if (onBoard) {
        if (scene.KeyPressed(Key::Up)) MoveOverBoard(-1, 0);
        if (scene.KeyPressed(Key::Down)) MoveOverBoard(1, 0);
        if (scene.KeyPressed(Key::Left)) MoveOverBoard(0, -1);
        if (scene.KeyPressed(Key::Right)) MoveOverBoard(0, 1);
        if (scene.KeyPressed(Key::Space) && board && tile_ >= 0 && tile_ < int(board->LetterTiles().size()))
            board->SelectTile(board->LetterTiles()[size_t(tile_)]);
        if (scene.KeyPressed(Key::Backspace) && board) board->RemoveLastSelected();
    }
    // Handled before the layer check below, so a press that changes the front layer at once also
    // drops the ring in this frame.
    if (scene.KeyPressed(Key::Enter)) Press();

    // What was in front changed: the ring goes with it.
    if ((focused_ || tile_ >= 0) && FrontLayer() != layer_) {
        focused_ = nullptr;
        tile_ = -1;
    }
    engine::ScreenRect around{};
    bool show = false;
    if (engine::Button* button = Focused()) {
        around = BoundsOf(*button->GetNode());
        show = true;
    } else if (onBoard && board && tile_ >= 0 && tile_ < int(board->LetterTiles().size()) &&
               board->LetterTiles()[size_t(tile_)] && !board->LetterTiles()[size_t(tile_)]->Found()) {
        around = BoundsOf(*board->LetterTiles()[size_t(tile_)]->GetNode());
        show = true;
    } else {
        // Forgets a button that stopped being focusable, so the ring does not jump back if it
        // returns. The cell index is kept, since the next arrow press starts from it even when its
        // tile has been found.
        focused_ = nullptr;
    }
    ShowRing(show ? &around : nullptr);
}

void KeyboardPlay::ShowRing(const engine::ScreenRect* around) {
    if (!ring_) return;
    if (!around) {
        if (ring_->ActiveSelf()) ring_->SetActive(false);
        return;
    }
    // An unchanged target costs no layout work; a move of the target or a fresh showing gets past
    // this.
    if (ring_->ActiveSelf() && *around == shownAround_) return;
    shownAround_ = *around;
    const auto* canvas = ring_->Parent() ? ring_->Parent()->GetComponent<engine::Canvas>() : nullptr;
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const float pad = ringGap + ringThickness;
    // Pixels become canvas units, then the ring grows by gap plus thickness on each side. At scale
    // 0.5, x 100 and width 60 with a pad of 18 give x 182 and width 156.
    ring_->SetAnchoredPosition({around->x / scale - pad, around->y / scale - pad});
    ring_->SetSize({around->w / scale + 2 * pad, around->h / scale + 2 * pad});
    ring_->SetActive(true);
    ring_->SetAsLastSibling();
}

}  // namespace QuillmoorGames::WordGame
