/*
 * Fills the completion overlay from the game manager's active level and the stats recorder's last
 * achievement, and sends that result on request. OnShowing sets each wired part again every time,
 * because the same nodes serve ordinary levels, finished categories and daily puzzles in turn.
 * AchievementLine and Share both choose their form by the achievement's daily flag. Share reads
 * the recorder again when pressed instead of keeping a copy from OnShowing.
 */
#include "ui/UIScreenCompleteOverlay.h"

#include "core/GameManager.h"
#include "ui/ComfortSettings.h"
#include "ui/ConfettiBurst.h"
#include "ui/ScreenActions.h"
#include "ui/ShareMessage.h"
#include "ui/UIFormat.h"

namespace QuillmoorGames::WordGame {

void UIScreenCompleteOverlay::OnShowing(const std::any& data) {
    UIScreen::OnShowing(data);
    GameManager* gm = GameManager::Instance();
    const CategoryInfo* c = gm->GetCategoryInfo(gm->ActiveCategory());
    if (categoryIconImage) {
        categoryIconImage->picture = c ? c->cat_icon : std::string();
        categoryIconImage->SetEnabled(!categoryIconImage->picture.empty());
    }
    if (categoryNameText) categoryNameText->text = c ? c->displayName : std::string();
    if (categoryLevelText) {
        const bool daily = gm->ActiveCategory() == GameManager::dailyPuzzleId;
        categoryLevelText->GetNode()->SetActive(!daily);
        if (!daily) categoryLevelText->text = "Level " + std::to_string(gm->ActiveLevelIndex() + 1);
    }
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, so both count as no reward.
    const bool* rewarded = std::any_cast<bool>(&data);
    if (plusOneHintText) plusOneHintText->SetActive(rewarded && *rewarded);
    const StatsRecorder::Achievement* achieved = nullptr;
    if (StatsRecorder::Exists() && StatsRecorder::Instance()->LastAchievement())
        achieved = &*StatsRecorder::Instance()->LastAchievement();
    if (achievementText) {
        achievementText->GetNode()->SetActive(achieved != nullptr);
        achievementText->text = achieved ? AchievementLine(*achieved) : std::string();
    }
    if (shareControl) shareControl->SetActive(achieved != nullptr);
    if (confetti) {
        const bool calm = ComfortSettings::IsOn(ComfortSettings::Option::ReduceMotion);
        confetti->GetNode()->SetActive(!calm);
        if (!calm) confetti->Burst();
    }
}

// Only a count of 1 takes the singular: a daily with 1 hint and a streak of 3 gives "1 hint" and
// "3 days in a row", while no hints gives "0 hints".
std::string UIScreenCompleteOverlay::AchievementLine(const StatsRecorder::Achievement& a) {
    const std::string dot = " \xC2\xB7 ";
    auto count = [](int32_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (a.daily)
        return "Time " + UIFormat::Duration(a.seconds) + dot + count(a.hints, "hint", "hints") + dot +
               count(a.streak, "day", "days") + " in a row";
    return count(a.levels, "level", "levels") + dot + "Time " + UIFormat::Duration(a.seconds) + dot +
           count(a.hints, "hint", "hints");
}

void UIScreenCompleteOverlay::Share() {
    ScreenActions::PlayClickSound();
    if (!StatsRecorder::Exists() || !StatsRecorder::Instance()->LastAchievement()) return;
    const StatsRecorder& recorder = *StatsRecorder::Instance();
    const StatsRecorder::Achievement& a = *recorder.LastAchievement();
    const PlayerStats& stats = recorder.Stats();
    if (a.daily) {
        if (stats.lastDaily) ShareMessage::Send(ShareMessage::ForDaily(*stats.lastDaily));
        // A daily ends here even without a stored result, so its category is never looked up in
        // the totals below.
        return;
    }
    GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
    const CategoryInfo* c = gm ? gm->GetCategoryInfo(a.category) : nullptr;
    auto totals = stats.categories.find(a.category);
    // Without totals for the category nothing is sent. A category the game manager does not know
    // is still shared, under its raw name.
    if (totals != stats.categories.end())
        ShareMessage::Send(ShareMessage::ForCategory(c ? c->displayName : a.category, totals->second));
}

}  // namespace QuillmoorGames::WordGame
