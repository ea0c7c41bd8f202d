// The shipped catalogue: the scene file's core sections and board files, played as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/CoreSceneData.h"
#include "game_fixture.h"

namespace coretest {
namespace {

// Loads the real scene file through the game's own parser and plays its levels with the fixture's
// helpers. LoadShipped must run first: it fills shipped, points the resources at the real assets
// and replaces the fixture's catalogue, and only then may Build start the game. When it returns
// false the test skips with the reason given. The tests go from loading the boards, through
// playing one whole category and checking its save, to playing the fullest level of each board
// side.
class ShippedCatalogueTest : public GameFixture {
  protected:
    // Reads the shipped scene file into the fixture's catalogue and points resources at the shipped
    // assets. False (with the reason) when there is nothing shipped to play.
    bool LoadShipped(std::string& why) {
        const std::string path = std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json";
        std::ifstream in(path);
        if (!in) {
            why = "no shipped scene file";
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, text that is not JSON gives a discarded value, which the
        // checks below can test.
        const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, false);
        // A scene without this section has no game data yet, which is a reason to skip. A
        // discarded value is not an object, so it goes on to the next check.
        if (scene.is_object() && !scene.contains("categories")) {
            why = "the catalogue is not shipped yet";
            return false;
        }
        std::vector<std::string> errors;
        // The discarded value is tested first, so Parse is never called with it.
        if (scene.is_discarded() || !CoreSceneData::Parse(scene, "scene.json", shipped, errors)) {
            for (const std::string& e : errors) ADD_FAILURE() << e;
            why = "the shipped scene file is not valid";
            return false;
        }
        if (shipped.categoryInfos.empty()) {
            why = "the shipped catalogue has no categories";
            return false;
        }
        // The fixture is changed only after the checks have passed; a false return leaves its
        // catalogue and settings as they were.
        engine::Resources::SetAssetsRoot(LETTERLOOM_ASSETS_DIR);
        catalogue = shipped.categoryInfos;
        dailyPool = shipped.dailyPuzzles;
        startingHints = shipped.startingHints;
        adLevelCompleteAmount = shipped.adLevelCompleteAmount;
        return true;
    }

    // Filled by LoadShipped and used by the tests as the source of expected values.
    CoreSceneData shipped;
};

TEST_F(ShippedCatalogueTest, EveryShippedBoardLoads) {
    std::string why;
    if (!LoadShipped(why)) GTEST_SKIP() << why;
    // Boards are loaded straight by id, so no game has to be built. The daily puzzles use the
    // fixed name DailyPuzzle in place of a category.
    for (const auto& category : shipped.categoryInfos)
        for (size_t i = 0; i < category->levelInfos.size(); ++i)
            EXPECT_TRUE(Utilities::LoadWordBoard(Utilities::FormatBoardId(category->name, int32_t(i))))
                << category->name << " " << i;
    for (size_t i = 0; i < shipped.dailyPuzzles.size(); ++i)
        EXPECT_TRUE(Utilities::LoadWordBoard(Utilities::FormatBoardId("DailyPuzzle", int32_t(i)))) << i;
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(ShippedCatalogueTest, PlayTheFirstCategoryFromItsFirstLevelToTheCategoryList) {
    std::string why;
    if (!LoadShipped(why)) GTEST_SKIP() << why;
    Build();
    const CategoryInfo& first = *shipped.categoryInfos.front();
    const int levels = int(first.levelInfos.size());
    ASSERT_GT(levels, 0);
    // The game screen is shown first, so that the category list at the end must come from
    // finishing the last level.
    screens->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut, nullptr, {});
    gm->StartLevel(first.name, 0);
    // StartLevel is not called again inside the loop: completing one level must itself set up the
    // next, which the two checks at the top of each round confirm.
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(gm->ActiveCategory(), first.name);
        ASSERT_EQ(gm->ActiveLevelIndex(), level);
        CompleteLevel();
        // A fatal assertion inside a helper only leaves that helper, so the loop has to stop
        // itself.
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(gm->IsLevelCompleted(first, level));
    }
    EXPECT_EQ(screens->CurrentUIScreen()->id, UIScreenController::CategoriesScreenId);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(gm->ActiveCategory(), "");
    EXPECT_EQ(gm->ActiveLevelIndex(), -1);
    EXPECT_EQ(gm->GetCompletedLevelCount(first), levels);
    // The 3 extra hints come once, for the finished category, however many levels it has.
    EXPECT_EQ(gm->CurrentHints(), shipped.startingHints + 3);
    EXPECT_EQ(Plays("LvlDone"), levels);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    // What the save file says afterwards.
    // The counter as the last completion's save wrote it: counted down, and reset where it ran out.
    int counter = shipped.adLevelCompleteAmount;
    // With an amount of 3 and five levels the counter runs 2, 1, 0 and back to 3, then 2, 1, so 1
    // is written.
    for (int i = 0; i < levels; ++i)
        if (--counter <= 0) counter = shipped.adLevelCompleteAmount;
    const int written = counter;
    EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), counter);
    std::string completed;
    std::vector<std::string> ids;
    for (int i = 0; i < levels; ++i) ids.push_back(Utilities::FormatBoardId(first.name, i));
    // The save lists completed levels in text order, where an id ending in _10 comes before one
    // ending in _2.
    std::sort(ids.begin(), ids.end());
    for (size_t i = 0; i < ids.size(); ++i) completed += (i ? ",\"" : "\"") + ids[i] + "\"";
    const std::string expected =
        "{\"currentHints\":" + std::to_string(shipped.startingHints + 3) +
        ",\"activeCategory\":\"\",\"activeLevelIndex\":-1,\"ActiveDailyPuzzleIndex\":-1,"
        "\"NextDailyPuzzleAt\":\"00010101\",\"LevelsToCompleteBeforeAd\":" +
        std::to_string(written) + ",";
    const std::string text = SaveText();
    // rfind with position 0 tests that the file begins with the expected text.
    ASSERT_EQ(text.rfind(expected, 0), 0u) << text;
    // The list of states must be empty: a finished level leaves no play state behind.
    EXPECT_NE(text.find(",\"savedBoardStates\":[],\"completedLevels\":[" + completed + "]}"),
              std::string::npos)
        << text;
    EXPECT_EQ(gm->SavedBoardStates().size(), 0u);

    Rebuild();
    EXPECT_EQ(gm->ActiveCategory(), "");
    // The file holds -1, yet it is loaded as 0; the empty category is what says that no level is
    // active.
    EXPECT_EQ(gm->ActiveLevelIndex(), 0);
    EXPECT_EQ(gm->GetCompletedLevelCount(*gm->GetCategoryInfo(first.name)), levels);
}

// The largest board of every shipped board side, played to its end by tracing each word: the big 7 x 7
// levels with ten words must be as playable as the first 3 x 3 one.
TEST_F(ShippedCatalogueTest, TheLargestLevelOfEachBoardSidePlaysToItsEnd) {
    std::string why;
    if (!LoadShipped(why)) GTEST_SKIP() << why;
    Build();
    struct Pick {
        std::string category;
        int index = -1;
        size_t letters = 0;
    };
    // The map is ordered by side, so its last entry is the largest board.
    std::map<int32_t, Pick> largest;  // by board side
    for (const auto& category : shipped.categoryInfos)
        for (size_t i = 0; i < category->levelInfos.size(); ++i) {
            size_t letters = 0;
            for (const std::string& w : category->levelInfos[i].words) letters += w.size();
            // The smallest square that holds all letters: 9 letters need a side of 3, and 10
            // letters already need 4.
            const int32_t side = int32_t(std::ceil(std::sqrt(float(letters))));
            // A side seen for the first time starts with 0 letters, so its first level is taken.
            // On a tie the earlier level stays.
            if (letters > largest[side].letters) largest[side] = {category->name, int(i), letters};
        }
    // The exact count makes the test fail if a side is no longer shipped or a new one is added.
    ASSERT_EQ(largest.size(), 5u) << "boards from 3 x 3 to 7 x 7";
    EXPECT_EQ(largest.rbegin()->first, 7);
    screens->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut, nullptr, {});
    for (const auto& [side, pick] : largest) {
        SCOPED_TRACE(pick.category + " " + std::to_string(pick.index));
        gm->StartLevel(pick.category, pick.index);
        // The side worked out from the word lengths must agree with the board that was really
        // loaded.
        ASSERT_EQ(gm->ActiveBoardState()->wordBoardSize, side);
        CompleteLevel();
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo(pick.category), pick.index));
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace coretest
