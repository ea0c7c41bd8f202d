/*
 * Shows a timed card that fades in and out, opened by the board's refused-trace event. Start
 * subscribes, OnDestroy unsubscribes, and Update drives the fade from the time since Show until
 * Hide switches the panel off.
 */
#include "ui/GameTip.h"

#include <algorithm>

#include "board/LetterBoard.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "ui/UIFormat.h"

namespace QuillmoorGames::WordGame {

void GameTip::Awake() {
    // Read before SetAlpha first overwrites them; fades scale these values, so a background of 0.8
    // peaks at 0.8.
    if (background) backgroundAlpha_ = background->color.a;
    if (text) textAlpha_ = text->color.a;
    if (panel) panel->SetActive(false);
}

void GameTip::Start() {
    // A nonzero token means already subscribed.
    if (!letterBoard || refusedToken_) return;
    engine::ComponentRef<GameTip> self(this);
    refusedToken_ = letterBoard->OnTraceRefused.Subscribe([self](const std::u16string&) {
        GameTip* tip = self.Get();
        if (!tip) return;
        engine::Prefs& prefs = tip->GetScene().GetPrefs();
        if (prefs.GetString(kAnotherPathShownKey, "") == "true") return;
        prefs.SetString(kAnotherPathShownKey, "true");
        tip->Show(kAnotherPathText);
    });
}

void GameTip::OnDestroy() {
    if (letterBoard && refusedToken_) letterBoard->OnTraceRefused.Unsubscribe(refusedToken_);
    refusedToken_ = 0;
}

void GameTip::Show(const std::string& tip) {
    shown_ = tip;
    shownFor_ = 0;
    if (text) text->text = UIFormat::BreakLines(tip, lineLength);
    SetAlpha(0);
    if (panel) panel->SetActive(true);
}

void GameTip::Hide() {
    shown_.clear();
    if (panel) panel->SetActive(false);
}

void GameTip::Update() {
    if (!IsShowing()) return;
    shownFor_ += GetScene().DeltaTime();
    const float total = seconds + 2 * fadeSeconds;
    if (shownFor_ >= total) return Hide();
    // The floor prevents a division by zero when fadeSeconds is 0.
    const float fade = std::max(fadeSeconds, 1e-3f);
    // With the defaults total is 6.6, so the card is half faded at 0.15 s and again at 6.45 s.
    SetAlpha(std::clamp(std::min(shownFor_, total - shownFor_) / fade, 0.0f, 1.0f));
}

void GameTip::SetAlpha(float alpha) {
    if (background) background->color.a = backgroundAlpha_ * alpha;
    if (text) text->color.a = textAlpha_ * alpha;
}

}  // namespace QuillmoorGames::WordGame
