/*
 * Ties a button to the time of the next daily puzzle. Start finds the button and hooks its click;
 * Refresh then runs every frame, compares the local clock with the game manager's time and
 * switches between countdown and label. A click starts the puzzle and, if that succeeds, goes on
 * to the game screen.
 */
#include "ui/DailyPuzzleButton.h"

#include "core/GameManager.h"
#include "engine/Scene.h"
#include "ui/MessageBanner.h"
#include "ui/ScreenActions.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {

void DailyPuzzleButton::Start() {
    button = GetNode()->GetComponent<engine::Button>();
    if (button) button->AddOnClick([this] { OnClicked(); });
    Refresh();
}

void DailyPuzzleButton::Refresh() {
    // Without a game manager the display stays as it was.
    if (!GameManager::Exists()) return;
    const engine::DateTime now = GetScene().GetClock().LocalNow();
    const engine::DateTime next = GameManager::Instance()->NextDailyPuzzleAt();
    const bool available = now >= next;
    if (timeText) timeText->GetNode()->SetActive(!available);
    if (NormalText) NormalText->GetNode()->SetActive(available);
    if (button) button->SetInteractable(available);
    // Runs only while now is before next, so the difference is positive.
    if (!available && timeText) timeText->text = UIFormat::Countdown(next - now);
}

void DailyPuzzleButton::OnClicked() {
    ScreenActions::PlayClickSound();
    if (!GameManager::Instance()->StartDailyPuzzle())
        return MessageBanner::Post(MessageBanner::LevelNotLoaded);
    // Unlike the menu buttons this one asks for an interstitial without checking readiness first.
    ScreenActions::ShowInterstitialThen(
        [] {
            UIScreenController::Instance()->Show(UIScreenController::GameScreenId, false, true, false,
                                                 TweenStyle::EaseOut, nullptr, std::any());
        },
        false);
}

}  // namespace QuillmoorGames::WordGame
