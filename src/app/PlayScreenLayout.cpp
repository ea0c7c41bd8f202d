// The game screen (header, board area, selected letters, hint and tool buttons, hints popup) and
// the completion overlay.
#include <algorithm>

#include "app/ArtPaths.h"
#include "app/BoardShapeCentring.h"
#include "app/PlayAreaFit.h"
#include "app/ScreenLayouts.h"
#include "app/TracedLetters.h"
#include "app/UiKit.h"
#include "board/BoardView.h"
#include "board/LetterBoard.h"
#include "core/GameManager.h"
#include "engine/Node.h"
#include "ui/ConfettiBurst.h"
#include "ui/Popup.h"
#include "ui/StuckBoardPanel.h"
#include "ui/TutorialHand.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui/UIScreenGame.h"

namespace QuillmoorGames::WordGame {
namespace {

using engine::Color;
using engine::Vec2;

GameManager* Manager() {
    return GameManager::Exists() ? GameManager::Instance() : nullptr;
}

// The card of a small panel in the game's look, under `root`: a dimming backdrop that takes every
// press, the card with its shadow, a disc with a glyph, a title and two lines of text.
struct PanelCard {
    engine::Image* backdrop;
    engine::Node* card;
};
PanelCard BuildPanelCard(LayoutContext& ctx, engine::Node* root, const std::string& glyph,
                         const std::string& title, const std::string& line1, const std::string& line2) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    PanelCard out{};
    out.backdrop =
        UiKit::Fill(UiKit::Stretch(root, "backdrop"), c.dim.WithAlpha(0), engine::Shape::Rect, 0, true);
    engine::Node* column = MakeColumn(root);
    engine::Node* card = UiKit::Place(column, "card", UiKit::Center, {0, 40}, {820, 720});
    out.card = card;
    AddShadow(card, UiKit::Center, {0, 0}, {820, 720}, 56);
    UiKit::Fill(UiKit::Stretch(card, "face"), c.card, engine::Shape::RoundedRect, 56, true);
    engine::Node* disc = UiKit::Place(card, "disc", UiKit::Top, {0, -150}, {170, 170});
    UiKit::Fill(disc, c.primary, engine::Shape::Ellipse);
    UiKit::Picture(UiKit::Place(disc, "glyph", UiKit::Center, {0, 0}, {100, 100}), glyph, c.primaryText);
    UiKit::Label(UiKit::Place(card, "title", UiKit::Top, {0, -300}, {700, 90}), title, f.heading, c.textDark);
    UiKit::Label(UiKit::Place(card, "line1", UiKit::Top, {0, -380}, {700, 54}), line1, f.small,
                 c.textDark.WithAlpha(0.8f), engine::TextAlign::Center, false);
    UiKit::Label(UiKit::Place(card, "line2", UiKit::Top, {0, -432}, {700, 54}), line2, f.small,
                 c.textDark.WithAlpha(0.8f), engine::TextAlign::Center, false);
    return out;
}

Popup* BuildHintsPopup(LayoutContext& ctx, engine::Node* panel) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    engine::Node* root = UiKit::Stretch(panel, "hints_popup");
    auto* popup = root->AddComponent<Popup>();
    const PanelCard parts =
        BuildPanelCard(ctx, root, Art::Hint, "NEED MORE HINTS?", "Watch a short video", "and get 5 hints.");
    popup->background = parts.backdrop;
    popup->uiContainer = parts.card;
    engine::Node* card = parts.card;
    engine::Button* watch =
        MakePillButton(ctx, "popup.watch", card, UiKit::Bottom, {0, 130}, {600, 140}, c.primary,
                       "WATCH VIDEO", f.button * 0.85f, c.primaryText, [popup] { popup->StoreBtn(0); });
    // Room on the left for the camera glyph.
    engine::Node* caption = watch->GetNode()->FindDescendant("caption");
    caption->Rect().sizeDelta = {-(130 + 40), 0};
    caption->SetAnchoredPosition({45, 0});
    engine::Node* videoGlyph = UiKit::Place(watch->GetNode(), "glyph", UiKit::Left, {85, 0}, {70, 70});
    UiKit::Picture(videoGlyph, Art::Video, c.primaryText);
    MakeRoundButton(ctx, "popup.close", card, UiKit::TopRight, {-20, -20}, 110, c.textDark, Art::Close,
                    c.card, [popup] { popup->Hide(); });
    root->SetActive(false);
    return popup;
}

// The restart offer for a board that can no longer be finished; closed until the game manager says so.
StuckBoardPanel* BuildStuckBoardPanel(LayoutContext& ctx, engine::Node* screenPanel) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    engine::Node* holder = UiKit::Stretch(screenPanel, "stuck_board");
    auto* offer = holder->AddComponent<StuckBoardPanel>();
    engine::Node* root = UiKit::Stretch(holder, "panel");
    offer->panel = root;
    const PanelCard parts = BuildPanelCard(ctx, root, Art::Restart, "NO WAY LEFT",
                                           "These tiles can no longer", "make the words left.");
    offer->background = parts.backdrop;
    offer->uiContainer = parts.card;
    engine::Node* card = parts.card;
    MakePillButton(ctx, "stuck.restart", card, UiKit::Bottom, {0, 130}, {600, 140}, c.primary, "RESTART",
                   f.button * 0.85f, c.primaryText, [offer] { offer->OnRestartClicked(); });
    MakeRoundButton(ctx, "stuck.close", card, UiKit::TopRight, {-20, -20}, 110, c.textDark, Art::Close,
                    c.card, [offer] { offer->OnCloseClicked(); });
    root->SetActive(false);
    return offer;
}

}  // namespace

void BuildGameScreen(LayoutContext& ctx, engine::Node* panel, UIScreenGame* screen) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    const BoardSettings& board = ctx.data.board;
    engine::Node* column = MakeColumn(panel);

    ctx.out.board = BuildBoardArea(column, board);
    screen->letterBoard = ctx.out.board.letterBoard;
    auto* centring = ctx.out.board.letterBoard->GetNode()->AddComponent<BoardShapeCentring>();
    centring->letterBoard = ctx.out.board.letterBoard;
    centring->cellContainer = ctx.out.board.letterTileContainer;
    centring->lineContainer = ctx.out.board.lineContainer;
    // The traced letters stay readable over the selection line.
    auto* traced = ctx.out.board.lineContainer->AddComponent<TracedLetters>();
    traced->letterBoard = ctx.out.board.letterBoard;
    traced->lineContainer = ctx.out.board.lineContainer;

    // Header: back, the category's icon with its name and level, the hint button with its count.
    MakeRoundButton(ctx, "game.back", column, UiKit::TopLeft, {95, -100}, 110, {1, 1, 1, 0.14f}, Art::Back,
                    c.text, [screen] { screen->OnBackClicked(); });
    // The category icons are discs of their own; the daily puzzle has none and leaves the place empty.
    engine::Node* icon = UiKit::Place(column, "icon", UiKit::Top, {-250, -100}, {112, 112});
    screen->iconImage = UiKit::Picture(icon, "");
    screen->categoryText =
        UiKit::Label(UiKit::Place(column, "category", UiKit::Top, {0, 0.5f}, {-165, -78}, {480, 74}), "",
                     f.heading * 0.85f, c.text, engine::TextAlign::Left);
    screen->levelText =
        UiKit::Label(UiKit::Place(column, "level", UiKit::Top, {0, 0.5f}, {-165, -134}, {480, 50}), "",
                     f.small, c.textMuted, engine::TextAlign::Left);

    engine::Button* hint = MakeRoundButton(ctx, "game.hint", column, UiKit::TopRight, {-105, -100}, 136,
                                           c.primary, Art::Hint, c.primaryText, [] {
                                               if (GameManager* gm = Manager()) gm->DisplayNextHint();
                                           });
    engine::Node* count = UiKit::Place(hint->GetNode(), "count", UiKit::TopRight, {-6, -6}, {66, 66});
    UiKit::Fill(count, c.textDark, engine::Shape::Ellipse);
    screen->hintBtnText =
        UiKit::Label(UiKit::Stretch(count, "text", 6, 6, 4, 4), "0", f.small * 0.9f, c.text);

    // The letters being traced, just above the board.
    engine::Node* word = UiKit::Place(column, "selected_word", UiKit::Bottom,
                                      {0, board.boardBottom + board.boardHeight + 52}, {900, 96});
    screen->selectedWordText = UiKit::Label(word, "", f.selectedWord, c.text);

    // Big levels push the board down and make it smaller; keep it clear of the answer rows.
    auto* fit = column->AddComponent<PlayAreaFit>();
    fit->answerRows = ctx.out.board.tileContainer;
    fit->letterBoard = ctx.out.board.letterBoard->GetNode();
    fit->selectedWord = word;
    fit->gridTop = ctx.data.board.gridTop;
    fit->wordGrid = ctx.out.board.wordGrid;
    fit->gridWidth = board.gridWidth;
    fit->boardWidth = board.boardWidth;
    fit->boardHeight = board.boardHeight;
    fit->sideClearance = 475 - 56 - 12;
    fit->boardBottom = board.boardBottom;

    // Under the board: restart on the left, the video on the right, outside the board's width even
    // when it has moved down.
    const float toolY = std::min(board.boardBottom * 0.5f, 85.0f);
    MakeRoundButton(ctx, "game.restart", column, UiKit::Bottom, {-475, toolY}, 112, {1, 1, 1, 0.14f},
                    Art::Restart, c.text, [] {
                        if (GameManager* gm = Manager()) gm->RestartBoard();
                    });
    MakeRoundButton(ctx, "game.video", column, UiKit::Bottom, {475, toolY}, 112, c.accent, Art::Video,
                    c.accentText, [screen] { screen->WatchVideo(); });

    // The first-run lesson: a hand over the tiles and one line where the traced letters show.
    auto* lesson = UiKit::Stretch(panel, "tutorial")->AddComponent<TutorialHand>();
    lesson->letterBoard = ctx.out.board.letterBoard;
    engine::Node* hand =
        UiKit::Place(lesson->GetNode(), "hand", UiKit::Center, {0.38f, 0.95f}, {0, 0}, {190, 228});
    UiKit::Picture(hand, Art::Hand);
    lesson->hand = hand;
    lesson->caption = UiKit::Label(UiKit::Stretch(word, "tutorial_caption"), "", f.row, c.text);
    ctx.out.tutorial = lesson;

    Popup* popup = BuildHintsPopup(ctx, panel);
    ctx.out.popup = popup;
    engine::Button* more = MakeRoundButton(ctx, "game.moreHints", hint->GetNode(), UiKit::Left, {6, -44}, 58,
                                           c.accent, Art::Plus, c.accentText, [popup] { popup->Show(); });
    (void)more;
    // The popup draws over everything else of the screen, the restart offer over that.
    popup->GetNode()->SetAsLastSibling();
    ctx.out.stuckPanel = BuildStuckBoardPanel(ctx, panel);
}

void BuildCompleteScreen(LayoutContext& ctx, engine::Node* panel, UIScreenCompleteOverlay* screen) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    // The backdrop takes every press while the overlay is in.
    UiKit::Fill(UiKit::Stretch(panel, "backdrop"), c.dim.WithAlpha(0.96f), engine::Shape::Rect, 0, true);
    engine::Node* column = MakeColumn(panel);
    // Confetti thrown up behind the title, raining down over the overlay while it shows.
    auto* confetti =
        UiKit::Place(column, "confetti", UiKit::Top, {0, -300}, {1000, 520})->AddComponent<ConfettiBurst>();
    confetti->colours = {c.primary, c.accent, c.gold, c.completed, c.text, {0.93f, 0.45f, 0.42f, 1}};
    screen->confetti = confetti;
    UiKit::Label(UiKit::Place(column, "title", UiKit::Top, {0, -260}, {1000, 130}), "WELL DONE!", f.title,
                 c.primary);

    engine::Node* halo = UiKit::Place(column, "halo", UiKit::Top, {0, -640}, {470, 470});
    UiKit::Fill(halo, {1, 1, 1, 0.07f}, engine::Shape::Ellipse);
    engine::Node* disc = UiKit::Place(halo, "disc", UiKit::Center, {0, 0}, {390, 390});
    UiKit::Fill(disc, {1, 1, 1, 0.12f}, engine::Shape::Ellipse);
    screen->categoryIconImage = UiKit::Picture(UiKit::Stretch(disc, "picture", 40, 40, 40, 40), "");

    screen->categoryNameText = UiKit::Label(
        UiKit::Place(column, "category", UiKit::Top, {0, -955}, {1000, 90}), "", f.heading, c.text);
    screen->categoryLevelText = UiKit::Label(UiKit::Place(column, "level", UiKit::Top, {0, -1035}, {800, 64}),
                                             "", f.row, c.textMuted);

    engine::Node* reward = UiKit::Place(column, "reward", UiKit::Top, {0, -1175}, {460, 120});
    UiKit::Fill(reward, c.primary, engine::Shape::RoundedRect, 60);
    UiKit::Picture(UiKit::Place(reward, "glyph", UiKit::Left, {75, 0}, {76, 76}), Art::Hint, c.primaryText);
    UiKit::Label(UiKit::Stretch(reward, "text", 120, 30, 0, 0),
                 "+" + std::to_string(GameManager::kCompletionRewardHints) + " HINTS", f.button * 0.85f,
                 c.primaryText);
    screen->plusOneHintText = reward;
}

}  // namespace QuillmoorGames::WordGame
