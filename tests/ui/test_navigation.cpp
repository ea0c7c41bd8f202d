// The screen controller through the real screens: start-up, the navigation map row by row, dropped
// shows, the completion overlay and where play lands after the last level of a category or a daily
// puzzle, and the interstitial before forward navigation.
#include <gtest/gtest.h>

#include <cctype>

#include "ui/MessageBanner.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class NavigationTest : public UiFixture {
  protected:
    NavigationTest() {
        AddCategory("Animals", 3);
        AddCategory("Fruits", 2);
        AddDaily(1);
    }
};

TEST_F(NavigationTest, StartUpParksEveryScreenLeftAndShowsMainWithoutAnimation) {
    Build();
    EXPECT_EQ(CurrentId(), "main");
    EXPECT_FALSE(Controller()->IsAnimating());
    EXPECT_FLOAT_EQ(X("main"), 0);
    for (const char* id : {"categories", "category_levels", "game", "complete"})
        EXPECT_FLOAT_EQ(X(id), -Width()) << id;
}

// One row of the navigation map: how to get to the screen the trigger is on, the trigger, and where
// the game must be once the slide is over.
struct MapRow {
    const char* name;
    std::function<void(UiFixture&)> reach;  // from the main screen
    std::string control;                    // a named control, or "" with `press`
    std::function<void(UiFixture&)> press;
    std::string from, to;
    bool fromLeft;
};

void PrintTo(const MapRow& row, std::ostream* os) {
    *os << row.name;
}

class NavigationMapTest : public NavigationTest, public ::testing::WithParamInterface<MapRow> {};

TEST_P(NavigationMapTest, SlidesTheNamedScreenInFromItsSide) {
    const MapRow& row = GetParam();
    Build();
    row.reach(*this);
    Settle();
    ASSERT_EQ(CurrentId(), row.from);
    if (!row.control.empty())
        Click(row.control);
    else
        row.press(*this);
    // The first frame of the slide: the incoming screen starts one width away on its side.
    EXPECT_TRUE(Controller()->IsAnimating());
    EXPECT_FLOAT_EQ(X(row.to), row.fromLeft ? -Width() : Width());
    EXPECT_EQ(CurrentId(), row.to);
    Settle();
    EXPECT_FALSE(Controller()->IsAnimating());
    EXPECT_FLOAT_EQ(X(row.to), 0);
    // The replaced screen went out on the other side.
    EXPECT_FLOAT_EQ(X(row.from), row.fromLeft ? Width() : -Width());
}

void Stay(UiFixture&) {}
void ToCategories(UiFixture& f) {
    f.Click("main.categories");
}
void ToLevels(UiFixture& f) {
    f.Click("main.categories");
    f.Settle();
    f.ClickRow(0, true);
}
void ToCategoryGame(UiFixture& f) {
    ToLevels(f);
    f.Settle();
    f.ClickRow(0, false);
}
void ToDailyGame(UiFixture& f) {
    f.Click("main.daily");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NavigationMapTest,
    ::testing::Values(
        MapRow{"CategoriesButton", Stay, "main.categories", nullptr, "main", "categories", false},
        MapRow{"PlayButton", Stay, "main.play", nullptr, "main", "game", false},
        MapRow{"DailyPuzzleButton", Stay, "main.daily", nullptr, "main", "game", false},
        MapRow{"CategoryRow", ToCategories, "", [](UiFixture& f) { f.ClickRow(1, true); }, "categories",
               "category_levels", false},
        MapRow{"LevelRow", ToLevels, "", [](UiFixture& f) { f.ClickRow(0, false); }, "category_levels",
               "game", false},
        MapRow{"CategoryListBack", ToCategories, "categories.back", nullptr, "categories", "main", true},
        MapRow{"LevelListBack", ToLevels, "levels.back", nullptr, "category_levels", "categories", true},
        MapRow{"GameBackFromDailyPuzzle", ToDailyGame, "game.back", nullptr, "game", "main", true},
        MapRow{"GameBackFromCategoryLevel", ToCategoryGame, "game.back", nullptr, "game", "category_levels",
               true}),
    [](const ::testing::TestParamInfo<MapRow>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, CategoryRowOpensTheLevelListOfThatCategory) {
    Build();
    ToCategories(*this);
    Settle();
    ClickRow(1, true);
    Settle();
    ASSERT_EQ(LevelRows().size(), 2u);
    EXPECT_EQ(game.levelsScreen->titleText->text, "FRUITS");
}

TEST_F(NavigationTest, BackFromACategoryLevelRebuildsThatCategorysLevelList) {
    Build();
    ToCategories(*this);
    Settle();
    ClickRow(1, true);  // Fruits
    Settle();
    ClickRow(0, false);
    Settle();
    Click("game.back");
    Settle();
    EXPECT_EQ(CurrentId(), "category_levels");
    EXPECT_EQ(LevelRows().size(), 2u);
}

TEST_F(NavigationTest, ASecondShowDuringTheSlideIsDroppedButItsButtonStillClicks) {
    Build();
    Click("main.categories");
    Step();
    Click("main.categories");  // the same button again, mid-slide
    Click("categories.back");  // and the way back, also mid-slide
    Settle();
    EXPECT_EQ(CurrentId(), "categories");
    EXPECT_FLOAT_EQ(X("categories"), 0);
    EXPECT_FLOAT_EQ(X("main"), -Width());
    EXPECT_EQ(ButtonSounds(), 3u);
    // Once the slide is over the controller takes requests again.
    Click("categories.back");
    Settle();
    EXPECT_EQ(CurrentId(), "main");
}

// The game's own screen changes are never lost to a slide: a completion whose last word lands
// while the game screen is still sliding in brings its overlay and the next level once the slide
// is over.
TEST_F(NavigationTest, ACompletionDuringALongSlideStillShowsItsOverlayAndMovesOn) {
    animationSpeed = 2000;
    Build();
    Click("main.play");
    Wait(2100);
    Play("word:0;word:0");  // one word left
    Wait(500);
    Click("game.back");
    Wait(2100);
    ASSERT_EQ(CurrentId(), "category_levels");
    ClickRow(0, false);  // the game screen slides in again, for two seconds
    Wait(1400);
    ASSERT_TRUE(Controller()->IsAnimating());
    Play("word:0");  // the last word lands 0.4 s later, before the slide ends
    Wait(450);
    ASSERT_TRUE(Controller()->IsAnimating());
    EXPECT_TRUE(game.gameManager->IsLevelCompleted(*game.gameManager->GetCategoryInfo("Animals"), 0));
    Wait(2300);  // the slide ends, then the overlay's own
    EXPECT_NEAR(X("complete"), 0, 0.01f);
    EXPECT_EQ(game.gameManager->ActiveLevelIndex(), 1);
    ASSERT_NE(game.gameManager->ActiveBoardState(), nullptr);
    EXPECT_EQ(game.gameManager->ActiveBoardState()->wordBoardId, "Animals_1");
    Wait(1000 + 2100);
    EXPECT_NEAR(X("complete"), Width(), 0.01f);
    EXPECT_EQ(CurrentId(), "game");
    EXPECT_EQ(game.gameScreen->levelText->text, "LVL 2");
}

// Asked for during a slide: the game's jumps and overlays wait for it, a player's second tap is
// ignored (and logged); showing the current screen again refreshes it in place.
TEST_F(NavigationTest, ShowsAskedForDuringASlideWaitOrAreLogged) {
    Build();
    engine::LogCapture log;
    int continued = 0;
    Click("main.categories");
    Controller()->Show(
        "category_levels", true, false, false, TweenStyle::EaseOut, [&] { ++continued; },
        std::any(std::string("Animals")));
    Click("main.categories");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[UIScreenController] Not showing \"categories\": a screen is still sliding "
                             "in, and one slide changes the screen once."));
    EXPECT_EQ(CurrentId(), "categories");  // sliding in; the jump waits
    EXPECT_EQ(continued, 0);
    Settle();
    EXPECT_EQ(CurrentId(), "category_levels");
    EXPECT_EQ(continued, 1);
    EXPECT_FLOAT_EQ(X("category_levels"), 0);
    EXPECT_FLOAT_EQ(X("categories"), Width());
    EXPECT_EQ(LevelRows().size(), 3u);

    Controller()->Show(
        "category_levels", false, true, false, TweenStyle::EaseOut, [&] { ++continued; },
        std::any(std::string("Fruits")));
    EXPECT_EQ(continued, 2);
    EXPECT_FALSE(Controller()->IsAnimating());
    EXPECT_EQ(LevelRows().size(), 2u);
    Settle();
    EXPECT_FLOAT_EQ(X("category_levels"), 0);
    EXPECT_TRUE(ScreenById("category_levels")->GetNode()->ActiveInHierarchy());
}

TEST_F(NavigationTest, AShowWithoutAnimationRunsItsContinuationAtOnce) {
    Build();
    std::vector<std::string> seen;
    Controller()->Show("categories", false, false, false, TweenStyle::EaseOut,
                       [&] { seen.push_back(CurrentId()); }, {});
    EXPECT_EQ(seen, std::vector<std::string>{"categories"});
    EXPECT_FLOAT_EQ(X("categories"), 0);
    EXPECT_FLOAT_EQ(X("main"), -Width());
    EXPECT_FALSE(ScreenById("main")->GetNode()->ActiveInHierarchy());
}

TEST_F(NavigationTest, BackDuringAWordFlightOnlyClicks) {
    Build();
    ToCategoryGame(*this);
    Settle();
    Play("word:0");  // released: the word's tiles are flying now
    ASSERT_TRUE(game.gameManager->AnimatingWord());
    const size_t clicks = ButtonSounds();
    Click("game.back");
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    Settle();
    EXPECT_EQ(CurrentId(), "game");
    EXPECT_FALSE(game.gameManager->AnimatingWord());
    Click("game.back");
    Settle();
    EXPECT_EQ(CurrentId(), "category_levels");
}

TEST_F(NavigationTest, CompletingALevelSlidesTheOverlayInAboveTheGameAndMovesOn) {
    Build();
    ToCategoryGame(*this);
    Settle();
    Solve();
    EXPECT_EQ(CurrentId(), "game");  // an overlay never becomes current
    Settle();
    EXPECT_FLOAT_EQ(X("complete"), 0);
    EXPECT_FLOAT_EQ(X("game"), 0);
    // Below the overlay the next level is already set up.
    EXPECT_EQ(game.gameManager->ActiveLevelIndex(), 1);
    Wait(1000);
    Settle();
    EXPECT_FLOAT_EQ(X("complete"), Width());  // left to the right
    EXPECT_EQ(CurrentId(), "game");
    EXPECT_EQ(game.gameScreen->levelText->text, "LVL 2");
}

TEST_F(NavigationTest, HidingTheOverlayRefreshesTheScreenBelowAtOnceThenSlidesItOut) {
    Build();
    ToCategoryGame(*this);
    Settle();
    Solve();
    Settle();  // overlay in place; the next level is already set up below it
    ASSERT_FLOAT_EQ(X("complete"), 0);
    EXPECT_EQ(game.gameScreen->levelText->text, "LVL 1");

    Controller()->HideOverlay(UIScreenController::CompleteScreenId, true, TweenStyle::EaseIn, nullptr);
    // No frame has run: the refresh does not wait for the slide.
    EXPECT_EQ(game.gameScreen->levelText->text, "LVL 2");
    EXPECT_FLOAT_EQ(X("complete"), 0);
    EXPECT_FALSE(Controller()->IsAnimating());
    EXPECT_EQ(CurrentId(), "game");
    Settle();
    EXPECT_FLOAT_EQ(X("complete"), Width());  // out to the right
    EXPECT_FLOAT_EQ(X("game"), 0);
}

TEST_F(NavigationTest, TheLastLevelOfACategoryLandsOnTheCategoryList) {
    Build();
    ToCategories(*this);
    Settle();
    ClickRow(1, true);  // Fruits: two levels
    Settle();
    ClickRow(0, false);
    Settle();
    Solve();
    Wait(1600);  // the overlay leaves; the game goes on with the second and last level
    ASSERT_EQ(game.gameManager->ActiveLevelIndex(), 1);
    Solve();
    Settle();
    // The overlay is in; the screen under it switched to the category list at once.
    EXPECT_EQ(CurrentId(), "categories");
    EXPECT_FLOAT_EQ(X("categories"), 0);
    EXPECT_FLOAT_EQ(X("complete"), 0);
    EXPECT_EQ(game.gameManager->ActiveCategory(), "");
    EXPECT_EQ(game.gameManager->ActiveLevelIndex(), -1);
    Wait(1000);
    Settle();
    EXPECT_FLOAT_EQ(X("complete"), Width());
    EXPECT_EQ(CurrentId(), "categories");
}

TEST_F(NavigationTest, AfterADailyPuzzlePlayGoesBackToMain) {
    Build();
    Click("main.daily");
    Settle();
    ASSERT_EQ(game.gameManager->ActiveCategory(), GameManager::dailyPuzzleId);
    Solve();
    Settle();
    EXPECT_EQ(CurrentId(), "main");
    EXPECT_FLOAT_EQ(X("main"), 0);
    EXPECT_EQ(game.gameManager->ActiveCategory(), "");
    Wait(1000);
    Settle();
    EXPECT_FLOAT_EQ(X("complete"), Width());
    // The overlay's leaving refreshed the main screen: the daily puzzle now counts down.
    EXPECT_TRUE(game.dailyButton->timeText->GetNode()->ActiveSelf());
}

TEST_F(NavigationTest, AShownInterstitialHoldsTheNavigationUntilItCloses) {
    Build();
    ads->show = true;
    AdsController::isInterstitialAdLoaded = true;
    Click("main.categories");
    EXPECT_EQ(ads->requests, 1);
    Settle();
    EXPECT_EQ(CurrentId(), "main");
    ads->CloseAd();
    Step();
    Settle();
    EXPECT_EQ(CurrentId(), "categories");
}

TEST_F(NavigationTest, NoInterstitialIsAskedForWhenNoneIsReadyOrTheGateIsClosed) {
    Build();
    ads->show = true;
    Click("main.categories");  // nothing loaded on either network
    Settle();
    EXPECT_EQ(ads->requests, 0);
    EXPECT_EQ(CurrentId(), "categories");

    prefs.SetString("IsCanShow", "false");
    AdsController::isInterstitialAdLoaded = true;
    ClickRow(0, true);
    Settle();
    EXPECT_EQ(ads->requests, 0);
    EXPECT_EQ(CurrentId(), "category_levels");
}

TEST_F(NavigationTest, TheDailyButtonAsksForAnInterstitialEvenWhenNoneIsReady) {
    Build();
    Click("main.daily");
    Settle();
    EXPECT_EQ(ads->requests, 1);
    EXPECT_EQ(CurrentId(), "game");  // nothing shown: navigated at once
}

TEST_F(NavigationTest, PlayStartsTheLevelBeforeTheAdvert) {
    Build();
    ads->show = true;
    AdsController::isInterstitialAdLoaded = true;
    Click("main.play");
    EXPECT_EQ(game.gameManager->ActiveCategory(), "Animals");
    ASSERT_NE(game.gameManager->ActiveBoardState(), nullptr);
    Settle();
    EXPECT_EQ(CurrentId(), "main");
    ads->CloseAd();
    Settle();
    EXPECT_EQ(CurrentId(), "game");
}

TEST_F(NavigationTest, HideOverlayOfAnUnknownIdLogsAndStillRefreshesTheCurrentScreen) {
    Build();
    engine::LogCapture log;
    game.mainScreen->continueBtnTopText->text = "stale";
    Controller()->HideOverlay("nowhere", true, TweenStyle::EaseIn, nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[UIScreenController] No UIScreen exists with the id nowhere"));
    EXPECT_EQ(game.mainScreen->continueBtnTopText->text, "PLAY");
}

// A level whose board file is missing or refused never opens an empty game screen: the player stays
// where they were (or, after a completion, lands on the level list) and reads why on screen.
struct UnloadableCase {
    const char* name;
    const char* boardId;
    bool remove;  // missing; otherwise refused (a word the save file could not hold)
    std::function<void(UiFixture&)> act;
    const char* staysOn;
};

void PrintTo(const UnloadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnloadableLevelTest : public NavigationTest, public ::testing::WithParamInterface<UnloadableCase> {};

TEST_P(UnloadableLevelTest, StaysAndSaysSo) {
    const UnloadableCase& c = GetParam();
    WriteSave({}, "Animals", 1);  // CONTINUE goes to Animals_1
    SetBoardFile(c.boardId,
                 c.remove ? std::nullopt
                          : std::optional<std::string>(std::string(c.boardId) + ",2,A\"_B,11A11\"11B000"));
    Build();
    c.act(*this);
    Settle();
    EXPECT_EQ(CurrentId(), c.staysOn);
    EXPECT_NE(X("game"), 0.0f);
    ASSERT_NE(game.messageBanner, nullptr);
    EXPECT_TRUE(game.messageBanner->IsShowing());
    EXPECT_EQ(game.messageBanner->Message(), MessageBanner::LevelNotLoaded);
    EXPECT_EQ(game.messageBanner->text->text, MessageBanner::LevelNotLoaded);
    Wait(4000);  // and it goes away by itself
    EXPECT_FALSE(game.messageBanner->IsShowing());
    EXPECT_EQ(CurrentId(), c.staysOn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnloadableLevelTest,
    ::testing::Values(
        UnloadableCase{"a level row, board missing", "Animals_0", true, ToCategoryGame, "category_levels"},
        UnloadableCase{"a level row, board refused", "Animals_0", false, ToCategoryGame, "category_levels"},
        UnloadableCase{"continue", "Animals_1", true, [](UiFixture& f) { f.Click("main.play"); }, "main"},
        UnloadableCase{"the daily puzzle", "DailyPuzzle_0", true, [](UiFixture& f) { f.Click("main.daily"); },
                       "main"},
        UnloadableCase{"the next level after a completion", "Animals_1", true,
                       [](UiFixture& f) {
                           ToCategoryGame(f);
                           f.Settle();
                           f.Solve();
                           f.Wait(1500);
                       },
                       "category_levels"}),
    [](const ::testing::TestParamInfo<UnloadableCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace uitest
