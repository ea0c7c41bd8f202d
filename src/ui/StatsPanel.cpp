/*
 * Fills the panel from two sources: level progress from the game manager and play statistics from
 * the StatsRecorder. Show refreshes before it activates the panel, so the panel never opens on old
 * numbers. Without a game manager Refresh leaves the texts as they are; without a recorder it
 * shows the values of an empty PlayerStats.
 */
#include "ui/StatsPanel.h"

#include "core/GameManager.h"
#include "engine/Scene.h"
#include "ui/ScreenActions.h"
#include "ui/ShareMessage.h"
#include "ui/StatsRecorder.h"

namespace QuillmoorGames::WordGame {
namespace {

void Set(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void StatsPanel::Show() {
    ScreenActions::PlayClickSound();
    Refresh();
    if (listContent) listContent->SetAnchoredPosition({listContent->AnchoredPosition().x, 0});
    if (panel) panel->SetActive(true);
}

void StatsPanel::Hide() {
    ScreenActions::PlayClickSound();
    if (panel) panel->SetActive(false);
}

void StatsPanel::Refresh() {
    if (!GameManager::Exists()) return;
    GameManager* gm = GameManager::Instance();
    int64_t done = 0, total = 0;
    for (const auto& c : gm->CategoryInfos()) {
        // The daily puzzle stays out of the level total; it has its own count further down.
        if (!c || c->name == GameManager::dailyPuzzleId) continue;
        done += gm->GetCompletedLevelCount(*c);
        total += int64_t(c->levelInfos.size());
    }
    Set(levelsText, std::to_string(done) + "/" + std::to_string(total));
    for (CategoryRow& row : rows) {
        const CategoryInfo* c = gm->GetCategoryInfo(row.category);
        // A row whose category is not found shows "0/0" with an empty bar.
        const int32_t n = c ? int32_t(c->levelInfos.size()) : 0;
        const int32_t d = c ? gm->GetCompletedLevelCount(*c) : 0;
        Set(row.count, std::to_string(d) + "/" + std::to_string(n));
        // The test on n avoids a division by zero; 3 of 12 levels gives an x scale of 0.25.
        if (row.bar) row.bar->SetLocalScale({n > 0 ? float(d) / float(n) : 0.0f, 1, 1});
    }
    // A named object, because the reference below may bind to it and is used until the end of the
    // method.
    const PlayerStats empty;
    const PlayerStats& stats = StatsRecorder::Exists() ? StatsRecorder::Instance()->Stats() : empty;
    const engine::DateTime today = GetScene().GetClock().LocalNow();
    Set(dailyText, std::to_string(stats.dailySolved));
    // The current streak is worked out for today's local date, while the best one is a stored
    // number.
    const int32_t streak = stats.StreakOn(today);
    Set(streakText, std::to_string(streak) + (streak == 1 ? " day" : " days"));
    Set(bestStreakText, "DAILY STREAK \xC2\xB7 BEST " + std::to_string(stats.bestStreak));
    Set(hintsText, std::to_string(stats.hintsSpent));
    Set(wordsText, std::to_string(stats.wordsFound));
    if (shareControl) shareControl->SetActive(stats.lastDaily.has_value());
    if (shareHint) shareHint->SetActive(!stats.lastDaily.has_value());
    // Both days are compared as year-month-day text, so the caption changes to a date once the
    // local day has moved on.
    if (stats.lastDaily)
        Set(shareCaption, stats.lastDaily->day == today.Date().ToYmd()
                              ? std::string("TODAY'S DAILY")
                              : ShareMessage::ShownDate(stats.lastDaily->day));
}

void StatsPanel::ShareDaily() {
    ScreenActions::PlayClickSound();
    if (!StatsRecorder::Exists()) return;
    const PlayerStats& stats = StatsRecorder::Instance()->Stats();
    if (stats.lastDaily) ShareMessage::Send(ShareMessage::ForDaily(*stats.lastDaily));
}

}  // namespace QuillmoorGames::WordGame
