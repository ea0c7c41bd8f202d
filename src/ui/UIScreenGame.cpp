/*
 * Shows the active level's category, clue, number and hint count, and echoes the letters traced on
 * the board. Initialize subscribes two handlers that both write selectedWordText, and noteUntil_
 * settles which text stands: a refusal sets a deadline, a new trace cancels it, and Update clears
 * the note once it passes. OnShowing reads the active level from the game manager, so that level
 * must be set before the screen is shown.
 */
#include "ui/UIScreenGame.h"

#include "board/LetterBoard.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "ui/Popup.h"
#include "ui/RewardedVideoOffer.h"
#include "ui/ScreenActions.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {

void UIScreenGame::Initialize() {
    UIScreen::Initialize();
    if (selectedWordText) selectedWordText->text = "";
    // A token of 0 means not subscribed, so a second Initialize does not add the handler twice.
    if (letterBoard && selectionToken_ == 0) {
        selectionToken_ = letterBoard->OnSelectedWordChanged.Subscribe([this](const std::u16string& word) {
            // A release clears the text; a note still showing stays until its time is up.
            if (word.empty() && noteUntil_ >= 0) return;
            // The first letters of a new trace replace the note at once. Without this reset,
            // Update would blank them when the old deadline passed.
            noteUntil_ = -1;
            if (selectedWordText) selectedWordText->text = UIFormat::FromUtf16(word);
        });
    }
    if (letterBoard && refusedToken_ == 0) {
        refusedToken_ = letterBoard->OnTraceRefused.Subscribe([this](const std::u16string&) {
            if (selectedWordText) selectedWordText->text = kAnotherPathText;
            noteUntil_ = GetScene().Time() + kAnotherPathSeconds;
        });
    }
}

// Both handlers capture this, so they must leave the board before the screen is gone. With the
// tokens back at 0, a repeated call does nothing.
void UIScreenGame::OnDestroy() {
    if (letterBoard && selectionToken_ != 0) letterBoard->OnSelectedWordChanged.Unsubscribe(selectionToken_);
    if (letterBoard && refusedToken_ != 0) letterBoard->OnTraceRefused.Unsubscribe(refusedToken_);
    selectionToken_ = 0;
    refusedToken_ = 0;
}

void UIScreenGame::RefreshHintCount() {
    if (hintBtnText && GameManager::Exists())
        hintBtnText->text = std::to_string(GameManager::Instance()->CurrentHints());
}

void UIScreenGame::Update() {
    RefreshHintCount();
    // A note set at 10.0 s is cleared in the first frame at or after 11.2 s.
    if (noteUntil_ >= 0 && GetScene().Time() >= noteUntil_) {
        noteUntil_ = -1;
        if (selectedWordText) selectedWordText->text = "";
    }
}

void UIScreenGame::OnShowing(const std::any& data) {
    UIScreen::OnShowing(data);
    GameManager* gm = GameManager::Instance();
    const CategoryInfo* c = gm->GetCategoryInfo(gm->ActiveCategory());
    if (categoryText) categoryText->text = c ? UIFormat::ToUpper(c->displayName) : std::string();
    RefreshHintCount();
    if (iconImage) {
        iconImage->picture = c ? c->icon : std::string();
        // Without a picture an image would draw a blank rectangle; the daily category has none.
        iconImage->SetEnabled(!iconImage->picture.empty());
    }
    if (clueText) clueText->text = UIFormat::ClueLines(ClueFor(*gm), kClueLine);
    // The level index counts from 0, so index 0 reads "LVL 1". A daily puzzle shows its hint
    // reward in the same place.
    if (levelText) {
        if (gm->ActiveCategory() == GameManager::dailyPuzzleId)
            levelText->text = "GAIN " + std::to_string(GameManager::kCompletionRewardHints) + " HINTS";
        else
            levelText->text = "LVL " + std::to_string(gm->ActiveLevelIndex() + 1);
    }
}

void UIScreenGame::OnBackClicked() {
    ScreenActions::PlayClickSound();
    GameManager* gm = GameManager::Instance();
    if (gm->AnimatingWord()) return;
    UIScreenController* controller = UIScreenController::Instance();
    if (gm->ActiveCategory() == GameManager::dailyPuzzleId)
        controller->Show(UIScreenController::MainScreenId, true, true, false, TweenStyle::EaseOut, nullptr,
                         std::any());
    else
        controller->Show(UIScreenController::CategoryLevelsScreenId, true, true, false, TweenStyle::EaseOut,
                         nullptr, std::any(gm->ActiveCategory()));
}

void UIScreenGame::WatchVideo() {
    ScreenActions::PlayClickSound();
    RewardedVideoOffer::Request();
}

void UIScreenGame::OnHintClicked() {
    if (!GameManager::Exists()) return;
    GameManager* gm = GameManager::Instance();
    // With no popup wired, the request goes to the game manager even at 0 hints.
    if (gm->CurrentHints() <= 0 && hintsPopup) return hintsPopup->Show();
    gm->DisplayNextHint();
}

std::string UIScreenGame::ClueFor(GameManager& gm) {
    if (gm.ActiveCategory() == GameManager::dailyPuzzleId) {
        const int32_t index = gm.ActiveLevelIndex();
        // With 5 puzzles, indexes 0 to 4 pass; any other gives an empty clue instead of reading
        // outside the list.
        if (index < 0 || index >= int32_t(gm.dailyPuzzles.size())) return {};
        const std::string& theme = gm.dailyPuzzles[size_t(index)].theme;
        return theme.empty() ? std::string() : "Theme: " + theme;
    }
    const CategoryInfo* c = gm.GetCategoryInfo(gm.ActiveCategory());
    return c ? c->description : std::string();
}

}  // namespace QuillmoorGames::WordGame
