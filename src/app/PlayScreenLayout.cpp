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
#include "engine/Scene.h"
#include "ui/ConfettiBurst.h"
#include "ui/GameTip.h"
#include "ui/Popup.h"
#include "ui/RestartUndo.h"
#include "ui/RewardedVideoOffer.h"
#include "ui/StuckBoardPanel.h"
#include "ui/TapLetters.h"
#include "ui/TutorialHand.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui/UIScreenGame.h"

namespace QuillmoorGames::WordGame {
namespace {

using engine::Color;
using engine::Vec2;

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
    MakeRoundButton(ctx, "popup.close", card, UiKit::TopRight, {-20, -20}, UiKit::kMinTouch, c.textDark,
                    Art::Close, c.card, [popup] { popup->Hide(); });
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
    MakeRoundButton(ctx, "stuck.close", card, UiKit::TopRight, {-20, -20}, UiKit::kMinTouch, c.textDark,
                    Art::Close, c.card, [offer] { offer->OnCloseClicked(); });
    root->SetActive(false);
    return offer;
}

// The game screen's parts, made in drawing order: the tap-away backdrop, the board, the header, the
// traced letters, the tools under the board, the first-run aids, then the popups over all of it.
// Half the room between the tool buttons under the board, with a little air on each side.
constexpr float kToolX = 470;

// The board with its centring, traced letters and taps; returns the taps.
TapLetters* BuildGameBoard(LayoutContext& ctx, engine::Node* column, UIScreenGame* screen) {
    ctx.out.board = BuildBoardArea(column, ctx.data.board);
    screen->letterBoard = ctx.out.board.letterBoard;
    auto* centring = ctx.out.board.letterBoard->GetNode()->AddComponent<BoardShapeCentring>();
    centring->letterBoard = ctx.out.board.letterBoard;
    centring->cellContainer = ctx.out.board.letterTileContainer;
    centring->lineContainer = ctx.out.board.lineContainer;
    // The traced letters stay readable over the selection line.
    auto* traced = ctx.out.board.lineContainer->AddComponent<TracedLetters>();
    traced->letterBoard = ctx.out.board.letterBoard;
    traced->lineContainer = ctx.out.board.lineContainer;
    auto* taps = ctx.out.board.letterBoard->GetNode()->AddComponent<TapLetters>();
    taps->letterBoard = ctx.out.board.letterBoard;
    ctx.out.tapLetters = taps;
    return taps;
}

// Header: back, the category's icon with its name and level, the hint button with its count; under it
// the clue.
void BuildGameHeader(LayoutContext& ctx, engine::Node* column, UIScreenGame* screen) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    MakeRoundButton(ctx, "game.back", column, UiKit::TopLeft, {86, -100}, UiKit::kMinTouch, {1, 1, 1, 0.14f},
                    Art::Back, c.text, [screen] { screen->OnBackClicked(); });
    // The category icons are discs of their own; the daily puzzle has none and leaves the place empty.
    engine::Node* icon = UiKit::Place(column, "icon", UiKit::Top, {-250, -100}, {112, 112});
    screen->iconImage = UiKit::Picture(icon, "");
    screen->categoryText =
        UiKit::Label(UiKit::Place(column, "category", UiKit::Top, {0, 0.5f}, {-165, -78}, {380, 74}), "",
                     f.heading * 0.85f, c.text, engine::TextAlign::Left);
    screen->levelText =
        UiKit::Label(UiKit::Place(column, "level", UiKit::Top, {0, 0.5f}, {-165, -134}, {380, 50}), "",
                     f.small, c.textMuted, engine::TextAlign::Left);
    // Between the header and the answer rows; a long clue takes two lines there.
    screen->clueText = UiKit::Label(UiKit::Place(column, "clue", UiKit::Top, {0, -213}, {1000, 92}), "",
                                    f.small * 0.95f, c.textMuted, engine::TextAlign::Center, false);

    engine::Button* hint =
        MakeRoundButton(ctx, "game.hint", column, UiKit::TopRight, {-105, -100}, 136, c.primary, Art::Hint,
                        c.primaryText, [screen] { screen->OnHintClicked(); });
    engine::Node* count = UiKit::Place(hint->GetNode(), "count", UiKit::TopRight, {-6, -6}, {66, 66});
    UiKit::Fill(count, c.textDark, engine::Shape::Ellipse);
    screen->hintBtnText =
        UiKit::Label(UiKit::Stretch(count, "text", 6, 6, 4, 4), "0", f.small * 0.9f, c.text);
}

// The letters being traced, just above the board, with the "Tap letters" check control; returns
// their node.
engine::Node* BuildTracedWord(LayoutContext& ctx, engine::Node* column, TapLetters* taps,
                              UIScreenGame* screen) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    const BoardSettings& board = ctx.data.board;
    const float touch = UiKit::kMinTouch;
    engine::Node* word = UiKit::Place(column, "selected_word", UiKit::Bottom,
                                      {0, board.boardBottom + board.boardHeight + 52}, {900, 96});
    screen->selectedWordText = UiKit::Label(word, "", f.selectedWord, c.text);
    // "Tap letters": the check control that submits a tapped selection, at the traced letters' end,
    // clear of the board below it.
    engine::Button* submit =
        MakeRoundButton(ctx, "game.submit", word, UiKit::Right, {-touch * 0.5f, 24}, touch, c.primary,
                        Art::Check, c.primaryText, [taps] { taps->Submit(); });
    taps->checkControl = submit->GetNode();
    submit->GetNode()->SetActive(false);
    return word;
}

// Big levels push the board down and make it smaller; keep it clear of the answer rows.
void BuildPlayAreaFit(LayoutContext& ctx, engine::Node* column, engine::Node* word) {
    const BoardSettings& board = ctx.data.board;
    auto* fit = column->AddComponent<PlayAreaFit>();
    fit->answerRows = ctx.out.board.tileContainer;
    fit->letterBoard = ctx.out.board.letterBoard->GetNode();
    fit->selectedWord = word;
    fit->gridTop = ctx.data.board.gridTop;
    fit->wordGrid = ctx.out.board.wordGrid;
    fit->gridWidth = board.gridWidth;
    fit->boardWidth = board.boardWidth;
    fit->boardHeight = board.boardHeight;
    fit->sideClearance = kToolX - UiKit::kMinTouch * 0.5f - 12;
    fit->boardBottom = board.boardBottom;
}

// Under the board: restart (and UNDO after it) on the left, the video on the right, outside the
// board's width even when it has moved down.
void BuildGameTools(LayoutContext& ctx, engine::Node* column, UIScreenGame* screen) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    const BoardSettings& board = ctx.data.board;
    const float touch = UiKit::kMinTouch;
    const float toolX = kToolX;
    const float toolY = std::min(board.boardBottom * 0.5f, 85.0f);
    auto* undo = column->AddComponent<RestartUndo>();
    ctx.out.restartUndo = undo;
    engine::Button* restart =
        MakeRoundButton(ctx, "game.restart", column, UiKit::Bottom, {-toolX, toolY}, touch, {1, 1, 1, 0.14f},
                        Art::Restart, c.text, [undo] { undo->Restart(); });
    engine::Node* undoNode =
        UiKit::Place(column, "game.undo", UiKit::Bottom, {-toolX, toolY}, {touch, touch});
    engine::Image* undoFace = UiKit::Fill(undoNode, c.primary, engine::Shape::Ellipse);
    UiKit::Label(UiKit::Place(undoNode, "caption", UiKit::Center, {0, 8}, {touch - 16, 60}), "UNDO", f.small,
                 c.primaryText);
    engine::Node* timeTrack = UiKit::Place(undoNode, "time", UiKit::Center, {0, -34}, {70, 8});
    UiKit::Fill(timeTrack, c.primaryText.WithAlpha(0.25f), engine::Shape::RoundedRect, 4);
    engine::Node* timeBar = UiKit::Place(timeTrack, "left", UiKit::Left, UiKit::Left, {0, 0}, {70, 8});
    UiKit::Fill(timeBar, c.primaryText, engine::Shape::RoundedRect, 4);
    ctx.out.buttons["game.undo"] = UiKit::MakeButton(
        undoNode, [undo] { undo->Undo(); }, undoFace);
    undo->restartControl = restart->GetNode();
    undo->undoControl = undoNode;
    undo->timeBar = timeBar;
    undoNode->SetActive(false);
    MakeRoundButton(ctx, "game.video", column, UiKit::Bottom, {toolX, toolY}, touch, c.accent, Art::Video,
                    c.accentText, [screen] { screen->WatchVideo(); });
    // Its retries go on while the game screen is parked.
    ctx.out.videoOffer = ctx.scene.CreateNode("RewardedVideoOffer")->AddComponent<RewardedVideoOffer>();
}

// The first-run lesson (a hand over the tiles and one line where the traced letters show) and the
// one-off explanations.
void BuildFirstRunAids(LayoutContext& ctx, engine::Node* panel, engine::Node* word) {
    const auto& f = ctx.ui().fontSizes;
    const auto& c = ctx.ui().colours;
    auto* lesson = UiKit::Stretch(panel, "tutorial")->AddComponent<TutorialHand>();
    lesson->letterBoard = ctx.out.board.letterBoard;
    engine::Node* hand =
        UiKit::Place(lesson->GetNode(), "hand", UiKit::Center, {0.38f, 0.95f}, {0, 0}, {190, 228});
    UiKit::Picture(hand, Art::Hand);
    lesson->hand = hand;
    lesson->caption = UiKit::Label(UiKit::Stretch(word, "tutorial_caption"), "", f.row, c.text);
    ctx.out.tutorial = lesson;

    // One-off explanations, in a card just above the traced letters; it catches no input.
    auto* tip = word->AddComponent<GameTip>();
    tip->letterBoard = ctx.out.board.letterBoard;
    tip->panel = UiKit::Place(word, "tip", UiKit::Top, UiKit::Bottom, {0, 24}, {1000, 150});
    tip->background = UiKit::Fill(tip->panel, {0.07f, 0.09f, 0.15f, 0.94f}, engine::Shape::RoundedRect, 40);
    tip->text = UiKit::Label(UiKit::Stretch(tip->panel, "text", 40, 40, 14, 14), "", f.small, {1, 1, 1, 1},
                             engine::TextAlign::Center, false);
    ctx.out.tip = tip;
}

}  // namespace

void BuildGameScreen(LayoutContext& ctx, engine::Node* panel, UIScreenGame* screen) {
    const auto& c = ctx.ui().colours;
    const float touch = UiKit::kMinTouch;
    // Behind everything: a tap off the board clears a tapped selection ("Tap letters").
    engine::Node* backdrop = UiKit::Stretch(panel, "tap_away");
    engine::Button* tapAway = UiKit::MakeButton(backdrop, nullptr, UiKit::Fill(backdrop, {1, 1, 1, 0}));
    tapAway->pressedScale = 1;
    ctx.out.tapAway = tapAway;
    engine::Node* column = MakeColumn(panel);

    TapLetters* taps = BuildGameBoard(ctx, column, screen);
    tapAway->AddOnClick([taps] { taps->TapElsewhere(); });
    BuildGameHeader(ctx, column, screen);
    engine::Node* word = BuildTracedWord(ctx, column, taps, screen);
    BuildPlayAreaFit(ctx, column, word);
    BuildGameTools(ctx, column, screen);
    BuildFirstRunAids(ctx, panel, word);

    Popup* popup = BuildHintsPopup(ctx, panel);
    ctx.out.popup = popup;
    screen->hintsPopup = popup;
    // More hints: its own control beside the hint button, so neither covers the other.
    MakeRoundButton(ctx, "game.moreHints", column, UiKit::TopRight, {-105 - 68 - 12 - touch * 0.5f, -100},
                    touch, c.accent, Art::Plus, c.accentText, [popup] { popup->Show(); });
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

    // What a daily or a finished category achieved, and SHARE for it.
    screen->achievementText =
        UiKit::Label(UiKit::Place(column, "achieved", UiKit::Top, {0, -1300}, {1000, 64}), "", f.row, c.text);
    // In a holder of its own, so that its shadow comes and goes with it.
    engine::Node* shareHolder = UiKit::Place(column, "share", UiKit::Top, {0, -1440}, {440, 140});
    engine::Button* share =
        MakePillButton(ctx, "complete.share", shareHolder, UiKit::Center, {0, 0}, {440, 140}, c.accent,
                       "SHARE", f.button * 0.85f, c.accentText, [screen] { screen->Share(); });
    engine::Node* shareNode = share->GetNode();
    shareNode->FindDescendant("caption")->SetAnchoredPosition({40, 0});
    UiKit::Picture(UiKit::Place(shareNode, "glyph", UiKit::Left, {95, 0}, {70, 70}), Art::Share,
                   c.accentText);
    screen->shareControl = shareHolder;
    screen->achievementText->GetNode()->SetActive(false);
    shareHolder->SetActive(false);
}

}  // namespace QuillmoorGames::WordGame
