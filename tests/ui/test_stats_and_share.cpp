// The player's stats as play makes them (words, hints, time on the board, "ANOTHER PATH", the daily
// streak over days), their file beside save.dat across restarts and when it is damaged, the stats
// panel, the daily theme as the game screen's clue, and SHARE after a daily or a finished category.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/PlayerStats.h"
#include "engine/Text.h"
#include "ui/MessageBanner.h"
#include "ui/ShareMessage.h"
#include "ui/StatsPanel.h"
#include "ui/StatsRecorder.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// COAT through the centre A (4-9-5-8) would strand S from the other C: "ANOTHER PATH".
const UiFixture::Level kClothes{{"SME.", "CAH.", "TOR.", "AFC."}, {"COAT", "SCARF", "HEM"}};
const char* kCoatTrap = "trace:4,9,5,8";

const char* kGreen = "\xF0\x9F\x9F\xA9";
const char* kYellow = "\xF0\x9F\x9F\xA8";

class StatsTest : public UiFixture {
  protected:
    const PlayerStats& Stats() const { return game.stats->Stats(); }
    void Restart() {
        scene.reset();
        Build();
    }
    void PlayDaily() {
        Click("main.daily");
        Settle();
        ASSERT_EQ(CurrentId(), "game");
    }
    // Solves the board and lets the overlay come in, and go when `toTheEnd`.
    void Finish(bool toTheEnd = true) {
        Solve();
        Wait(400);
        if (toTheEnd) Wait(1600);
    }
    void NextDay(int days = 1) {
        clock.SetLocal(clock.LocalNow().AddDays(days));
        Step();
    }
    std::string Text(engine::Text* text) const { return text ? text->text : "(none)"; }
};

TEST_F(StatsTest, PlayIsCountedAndWrittenBesideTheSaveFileNeverInIt) {
    AddCategory("Animals", 2, "Animals", "Creatures of farm and field.");
    Build();
    Wait(5000);  // on the main screen: no play time
    Click("main.play");
    Settle();
    EXPECT_EQ(game.gameScreen->clueText->text, "Creatures of farm and field.");
    Click("game.hint");
    Wait(10000);
    Play("word:0");
    const std::string id = "Animals_0";
    ASSERT_TRUE(Stats().attempts.count(id));
    const PlayerStats::Attempt& attempt = Stats().attempts.at(id);
    EXPECT_NEAR(attempt.seconds, 10.0, 0.5);
    EXPECT_EQ(attempt.hints, 1);
    EXPECT_EQ(attempt.marks, "Y..");  // CAT had its hinted first letter
    // Written at once, beside the save (the time to the word found).
    const PlayerStats file = PlayerStats::Load(DataPath("stats.json"));
    ASSERT_TRUE(file.attempts.count(id));
    EXPECT_EQ(file.attempts.at(id).marks, "Y..");
    EXPECT_EQ(file.attempts.at(id).hints, 1);
    EXPECT_NEAR(file.attempts.at(id).seconds, attempt.seconds, 0.1);
    EXPECT_EQ(file.wordsFound, 1);
    Finish();
    EXPECT_EQ(Stats().wordsFound, 3);
    EXPECT_EQ(Stats().hintsSpent, 1);
    EXPECT_FALSE(Stats().attempts.count(id));
    ASSERT_TRUE(Stats().categories.count("Animals"));
    EXPECT_EQ(Stats().categories.at("Animals").levels, 1);
    EXPECT_EQ(Stats().categories.at("Animals").hints, 1);
    // Not a daily and not the end of the category: the overlay showed nothing to share.
    EXPECT_EQ(game.stats->LastAchievement(), std::nullopt);
    const std::string save = testsupport::ReadAll(DataPath("save.dat"));
    EXPECT_EQ(save.find("wordsFound"), std::string::npos);
    EXPECT_EQ(save.find("hintsSpent"), std::string::npos);
    // A restart reads the same stats back (leaving writes the time played since the last change).
    const PlayerStats before = Stats();
    Restart();
    EXPECT_EQ(Stats(), before);
}

TEST_F(StatsTest, ABoardLeftAloneStopsCountingUntilItIsTouchedAgain) {
    AddCategory("Animals", 1);
    Build();
    Click("main.play");
    Settle();
    Wait(180000);  // three minutes away from the board
    const double away = Stats().attempts.count("Animals_0") ? Stats().attempts.at("Animals_0").seconds : 0;
    EXPECT_NEAR(away, game.stats->idleSeconds, 1.0);
    Play("touch:0");  // back at it
    scene->PushPointer({engine::PointerEvent::Type::Up, {1, 1}});
    Wait(10000);
    EXPECT_NEAR(Stats().attempts.at("Animals_0").seconds, away + 10, 1.0);
}

TEST_F(StatsTest, ADailyShowsItsThemeAndShareSendsASpoilerFreeResult) {
    AddCategory("Animals", 1);
    AddDaily({kClothes}, "Things to wear");
    Build();
    PlayDaily();
    EXPECT_EQ(game.gameScreen->clueText->text, "Theme: Things to wear");
    Play(kCoatTrap);     // refused: ANOTHER PATH
    Click("game.hint");  // the first letter of COAT
    Wait(3000);
    Finish(false);
    // The overlay shows what the daily achieved, and SHARE.
    UIScreenCompleteOverlay* overlay = game.completeScreen;
    ASSERT_TRUE(overlay->shareControl->ActiveInHierarchy());
    ASSERT_TRUE(Stats().lastDaily.has_value());
    const PlayerStats::DailyResult result = *Stats().lastDaily;
    EXPECT_NEAR(result.seconds, 4, 1.5);  // the board was in front for about that long
    const std::string time = UIFormat::Duration(result.seconds);
    EXPECT_EQ(overlay->achievementText->text, "Time " + time + " \xC2\xB7 1 hint \xC2\xB7 1 day in a row");
    Click("complete.share");
    ASSERT_EQ(platform.shared.size(), 1u);
    const std::string shared = platform.shared[0];
    EXPECT_EQ(shared, std::string("Letterloom daily \xC2\xB7 10 Mar 2025\n") + kYellow + kGreen + kGreen +
                          "\nWords 3/3 \xC2\xB7 1 hint \xC2\xB7 Another path \xC3\x97"
                          "1\nTime " +
                          time + " \xC2\xB7 1 day in a row");
    // No word and no letter of the board goes out.
    for (const char* word : {"COAT", "SCARF", "HEM", "Things"})
        EXPECT_EQ(shared.find(word), std::string::npos);
    EXPECT_EQ(game.messageBanner->Message(), ShareMessage::kCopied);
    // The timing stays the game manager's: the main screen follows, and SHARE is there for today.
    Wait(1600);
    EXPECT_EQ(CurrentId(), "main");
    EXPECT_TRUE(game.ButtonNamed("main.share")->GetNode()->ActiveInHierarchy());
    Click("main.share");
    ASSERT_EQ(platform.shared.size(), 2u);
    EXPECT_EQ(platform.shared[1], shared);
    // Tomorrow the main screen has no result of today to share.
    NextDay();
    game.controller->Show(UIScreenController::MainScreenId, false, false, false, TweenStyle::EaseOut, nullptr,
                          {});
    Step();
    EXPECT_FALSE(game.ButtonNamed("main.share")->GetNode()->ActiveInHierarchy());
}

TEST_F(StatsTest, TheDailyStreakCountsLocalDaysAcrossRestartsAndAMissedDayEndsIt) {
    AddCategory("Animals", 1);
    AddDaily(1);
    Build();
    struct Day {
        int advance;       // days since the last one
        int streakBefore;  // the panel's streak before the day's puzzle
        int streakAfter;
        int best;
    };
    const Day days[] = {{0, 0, 1, 1}, {1, 1, 2, 2}, {1, 2, 3, 3}, {2, 0, 1, 3}, {1, 1, 2, 3}};
    int solved = 0;
    for (const Day& d : days) {
        SCOPED_TRACE("day " + std::to_string(solved + 1));
        if (d.advance) {
            NextDay(d.advance);
            Restart();  // a new day, a new run: the file carries the streak
        }
        Click("main.stats");
        EXPECT_EQ(Text(game.statsPanel->streakText),
                  std::to_string(d.streakBefore) + (d.streakBefore == 1 ? " day" : " days"));
        Click("stats.close");
        PlayDaily();
        Finish();
        ++solved;
        EXPECT_EQ(Stats().dailySolved, solved);
        EXPECT_EQ(Stats().StreakOn(clock.LocalNow()), d.streakAfter);
        EXPECT_EQ(Stats().bestStreak, d.best);
    }
    // The clock put back a week: the streak is not lost, and the daily waits for its midnight.
    clock.SetLocal(clock.LocalNow().AddDays(-7));
    Restart();
    Click("main.stats");
    EXPECT_EQ(Text(game.statsPanel->streakText), "2 days");
    EXPECT_EQ(Text(game.statsPanel->bestStreakText), "DAILY STREAK \xC2\xB7 BEST 3");
    EXPECT_EQ(Text(game.statsPanel->dailyText), "5");
}

TEST_F(StatsTest, FinishingACategoryShowsItsTotalsAndShareSendsThem) {
    AddCategory("Animals", 2, "Wild Animals");
    Build();
    Click("main.play");
    Settle();
    Wait(20000);
    Finish();
    ASSERT_EQ(CurrentId(), "game");  // the next level
    Click("game.hint");
    Wait(40000);
    Finish(false);
    UIScreenCompleteOverlay* overlay = game.completeScreen;
    ASSERT_TRUE(overlay->shareControl->ActiveInHierarchy());
    ASSERT_TRUE(Stats().categories.count("Animals"));
    const PlayerStats::Totals totals = Stats().categories.at("Animals");
    EXPECT_NEAR(totals.seconds, 61.5, 2.0);  // both levels' time on the board
    const std::string time = UIFormat::Duration(totals.seconds);
    EXPECT_EQ(overlay->achievementText->text, "2 levels \xC2\xB7 Time " + time + " \xC2\xB7 1 hint");
    Click("complete.share");
    ASSERT_EQ(platform.shared.size(), 1u);
    EXPECT_EQ(platform.shared[0], "Letterloom \xC2\xB7 Wild Animals finished!\n2 levels \xC2\xB7 Time " +
                                      time + " \xC2\xB7 1 hint");
    // Completing a level of the finished category again shows nothing to share.
    Wait(1600);
    ASSERT_EQ(CurrentId(), "categories");
    ClickRow(0, true);
    Settle();
    ClickRow(0, false);
    Settle();
    Finish(false);
    EXPECT_FALSE(overlay->shareControl->ActiveInHierarchy());
    EXPECT_FALSE(overlay->achievementText->GetNode()->ActiveInHierarchy());
}

TEST_F(StatsTest, TheStatsPanelShowsProgressPerCategoryAndOverall) {
    AddCategory("Animals", 4);
    AddCategory("Birds", 2);
    WriteSave({"Animals_0", "Animals_1", "Birds_0", "Birds_1"});
    PlayerStats stats;
    stats.hintsSpent = 12;
    stats.wordsFound = 345;
    stats.dailySolved = 9;
    WriteData("stats.json", stats.ToJson());
    Build();
    Click("main.stats");
    StatsPanel* panel = game.statsPanel;
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_EQ(Text(panel->levelsText), "4/6");
    EXPECT_EQ(Text(panel->wordsText), "345");
    EXPECT_EQ(Text(panel->hintsText), "12");
    EXPECT_EQ(Text(panel->dailyText), "9");
    EXPECT_EQ(Text(panel->streakText), "0 days");
    EXPECT_FALSE(panel->shareControl->ActiveInHierarchy());  // no daily solved yet: its place says how
    EXPECT_TRUE(panel->shareHint->ActiveInHierarchy());
    ASSERT_EQ(panel->rows.size(), 2u);
    EXPECT_EQ(Text(panel->rows[0].count), "2/4");
    EXPECT_FLOAT_EQ(panel->rows[0].bar->LocalScale().x, 0.5f);
    EXPECT_EQ(Text(panel->rows[1].count), "2/2");
    EXPECT_FLOAT_EQ(panel->rows[1].bar->LocalScale().x, 1.0f);
    // The Back key closes it, as its close control does.
    scene->PushKey(engine::Key::Back);
    Step();
    EXPECT_FALSE(panel->IsShowing());
}

TEST_F(StatsTest, ADamagedStatsFileIsKeptAsideTheStatsStartOverAndTheSaveIsLeftAlone) {
    AddCategory("Animals", 2);
    WriteSave({"Animals_0"}, "Animals", 1);
    const std::string save = testsupport::ReadAll(DataPath("save.dat"));
    WriteData("stats.json", "{\"version\":1,\"wordsFound\":-4}");
    engine::LogCapture log;
    Build();
    EXPECT_EQ(Stats(), PlayerStats());
    EXPECT_EQ(testsupport::ReadAll(DataPath("stats.json.corrupt")), "{\"version\":1,\"wordsFound\":-4}");
    EXPECT_EQ(testsupport::ReadAll(DataPath("save.dat")), save);
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("stats.json") != std::string::npos; }),
              1);
    // Progress is whole, and the stats go on from nothing.
    Click("main.play");
    Settle();
    EXPECT_EQ(game.gameManager->ActiveLevelIndex(), 1);
    Play("word:0");
    EXPECT_EQ(PlayerStats::Load(DataPath("stats.json")).wordsFound, 1);
}

TEST_F(StatsTest, WhenNothingCanBeSharedThePlayerIsTold) {
    AddCategory("Animals", 1);
    AddDaily(1);
    Build();
    platform.shareOutcome = engine::ShareOutcome::Failed;
    PlayDaily();
    Finish();
    Click("main.share");
    EXPECT_EQ(game.messageBanner->Message(), ShareMessage::kFailed);
    // A share sheet answers for itself: no notice.
    platform.shareOutcome = engine::ShareOutcome::Shared;
    Wait(4000);
    Click("main.share");
    EXPECT_FALSE(game.messageBanner->IsShowing());
    EXPECT_EQ(platform.shared.size(), 2u);
}

}  // namespace
}  // namespace uitest
