// The game manager driven as a player: creation, a level from its start to its completion, the
// completion reward, the interstitial rhythm, restarts, the catalogue and the active-level checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_fixture.h"

namespace QuillmoorGames::WordGame {

// Reaches the private steps the tests need to call directly.
class GameManagerTestAccess {
  public:
    // Passes straight through to the private step, so a test can run it on a manager with no level
    // started.
    static void SetupActiveBoard(GameManager& gm) { gm.SetupActiveBoard(); }
};

}  // namespace QuillmoorGames::WordGame

namespace coretest {
namespace {

using namespace std::string_literals;

// Three 3 x 3 boards whose words are their rows.
const Level kCatEmuDog{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}};
const Level kOwlApeYak{{"OWL", "APE", "YAK"}, {"OWL", "APE", "YAK"}};
const Level kBeeRamHen{{"BEE", "RAM", "HEN"}, {"BEE", "RAM", "HEN"}};
// A 2 x 2 board with two empty cells: one word.
const Level kOx{{"OX", ".."}, {"OX"}};

// Adds nothing to the fixture and gives the suite its name. Each test prepares the catalogue,
// settings or save file first and then calls Build or Rebuild, because gm is created from them.
class GameManagerTest : public GameFixture {};

// No save file exists here, so every value read is a default: 3 hints, 3 levels before an advert
// and -1 for no daily puzzle drawn. Note that the active level index is 0, while a category played
// to its end leaves -1 in the running game.
TEST_F(GameManagerTest, CreationSetsUpANewPlayer) {
    AddCategory("Animals", {kCatEmuDog});
    Build();
    EXPECT_TRUE(GameManager::Exists());
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(gm->CurrentHints(), 3);
    EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), -1);
    EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), 3);
    EXPECT_EQ(gm->ActiveCategory(), "");
    EXPECT_EQ(gm->ActiveLevelIndex(), 0);
    EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime());
    EXPECT_EQ(gm->ActiveBoardState(), nullptr);
    EXPECT_FALSE(gm->AnimatingWord());
    ASSERT_NE(gm->LetterTilePool(), nullptr);
    // The count is asserted before the loop, so an empty pool cannot pass by giving the loop
    // nothing to check. The tiles are created ahead and stay inactive under the manager's node
    // until a board needs them.
    ASSERT_EQ(gm->LetterTilePool()->InstantiatedObjects().size(), 16u);
    for (const engine::NodeRef& tile : gm->LetterTilePool()->InstantiatedObjects()) {
        EXPECT_EQ(tile->Parent(), gm->GetNode());
        EXPECT_FALSE(tile->ActiveSelf());
        EXPECT_NE(tile->GetComponent<LetterTile>(), nullptr);
    }
    EXPECT_NE(board->LineSegmentPool(), nullptr);  // the letter board was initialised
    EXPECT_NE(grid->TilePool(), nullptr);          // and the word grid
    EXPECT_TRUE(board->OnWordFound.HasSubscribers());
    EXPECT_FALSE(platform.multiTouch);
    EXPECT_TRUE(platform.keepAwake);
    EXPECT_FALSE(engine::FileExists(GameManager::SaveDataPath()));  // nothing changed, nothing written
    EXPECT_EQ(GameManager::SaveDataPath(), data / "save.dat");
}

// Uses 4 hints and 5 levels instead of the defaults 3 and 3, so finding them in the save shows
// that a new player's values come from the settings.
TEST_F(GameManagerTest, FirstSaveOfANewPlayer) {
    AddCategory("Animals", {kCatEmuDog});
    startingHints = 4;
    adLevelCompleteAmount = 5;
    Build();
    gm->StartLevel("Animals", 0);
    // Compares the whole text, so the order and spelling of the keys count as well. Booleans are
    // written False and True, the default date as 00010101, and tile state 2 stands for a letter
    // that is used but not yet found. The nine cells follow row by row, from C at 0 to G at 8.
    EXPECT_EQ(
        SaveText(),
        "{\"currentHints\":4,\"activeCategory\":\"Animals\",\"activeLevelIndex\":0,"
        "\"ActiveDailyPuzzleIndex\":-1,"
        "\"NextDailyPuzzleAt\":\"00010101\",\"LevelsToCompleteBeforeAd\":5,\"savedBoardStates\":[{"
        "\"wordBoardId\":\"Animals_0\",\"wordBoardSize\":3,\"nextHintIndex\":0,\"words\":[\"CAT\",\"EMU\","
        "\"DOG\"],\"foundWords\":[False,False,False],\"tileStates\":[2,2,2,2,2,2,2,2,2],\"tileLetters\":["
        "\"C\","
        "\"A\",\"T\",\"E\",\"M\",\"U\",\"D\",\"O\",\"G\"],\"hintLetters\":[]}],\"completedLevels\":[]}");
}

TEST_F(GameManagerTest, StartLevelMakesTheLevelActiveAndSetsTheBoardUp) {
    AddCategory("Animals", {kCatEmuDog, kOx});
    Build();
    gm->StartLevel("Animals", 1);
    Step();
    ASSERT_NE(gm->ActiveBoardState(), nullptr);
    const BoardState& state = *gm->ActiveBoardState();
    EXPECT_EQ(gm->ActiveCategory(), "Animals");
    EXPECT_EQ(gm->ActiveLevelIndex(), 1);
    EXPECT_EQ(state.wordBoardId, "Animals_1");
    EXPECT_EQ(state.wordBoardSize, 2);
    EXPECT_EQ(state.words, (std::vector<std::u16string>{u"OX"}));
    EXPECT_EQ(state.foundWords, (std::vector<bool>{false}));
    // Cells run row by row: O and X are 0 and 1, and the two dots of the second row become NotUsed
    // with letter 0. They still take their places in both lists, which therefore hold 2 x 2 = 4
    // entries, but no tile is placed for them.
    EXPECT_EQ(state.tileStates,
              (std::vector<TileState>{TileState::UsedButNotFound, TileState::UsedButNotFound,
                                      TileState::NotUsed, TileState::NotUsed}));
    EXPECT_EQ(state.tileLetters, (std::vector<char16_t>{u'O', u'X', 0, 0}));
    EXPECT_EQ(gm->SavedBoardStates().count("Animals_1"), 1u);
    EXPECT_EQ(TilesOnBoard(), 2);
    EXPECT_EQ(board->CurrentBoardSize(), 2);
    EXPECT_EQ(grid->CurrentWords(), state.words);
    // Cells without letters are stored as one raw U+0000 character each.
    EXPECT_NE(SaveText().find("\"tileLetters\":[\"O\",\"X\",\"\0\",\"\0\"]"s), std::string::npos);

    // Starting it again resumes the same play state.
    BoardState* before = gm->ActiveBoardState();
    // Visits another level in between. The addresses are compared, not the contents, so the entry
    // of Animals_1 has to stay in place among the saved states and be taken up again; a newly
    // built copy would fail.
    gm->StartLevel("Animals", 0);
    gm->StartLevel("Animals", 1);
    EXPECT_EQ(gm->ActiveBoardState(), before);
}

TEST_F(GameManagerTest, MissingOrRefusedBoardFileLeavesThePreviousBoardActive) {
    AddCategory("Animals", {kCatEmuDog, kOx});
    // Written after AddCategory and before Build, so the catalogue still lists level 1 although
    // its board is refused.
    assets.Write("resources/WordGameBoardFiles/Animals_1",
                 "Animals_1,2,OX_,11O11X000000");  // empty last word
    Build();
    gm->StartLevel("Animals", 0);
    const std::string saved = SaveText();
    BoardState* active = gm->ActiveBoardState();
    // Drops what was logged so far, so the counts below cover the failing start alone.
    log.Clear();

    gm->StartLevel("Animals", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not load WordBoard with the boardId: Animals_1"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);  // the refusal, then the manager's own line
    // The category and index already name the refused level while the board state is still that of
    // Animals_0. Code that runs after a failed start cannot assume that the two belong together.
    // The save is not rewritten, so the file still names level 0.
    EXPECT_EQ(gm->ActiveCategory(), "Animals");
    EXPECT_EQ(gm->ActiveLevelIndex(), 1);
    EXPECT_EQ(gm->ActiveBoardState(), active);
    EXPECT_EQ(SaveText(), saved);

    log.Clear();
    // Index 7 lies beyond the two levels and has no board file. With no text to refuse, the
    // manager's own line is the single error, one fewer than for the malformed file.
    gm->StartLevel("Animals", 7);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Could not load WordBoard with the boardId: Animals_7"});
    EXPECT_EQ(SaveText(), saved);
}

TEST_F(GameManagerTest, SetupActiveBoardWithoutAStateLogs) {
    Build();
    GameManagerTestAccess::SetupActiveBoard(*gm);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[GameManager] No activeBoardState when SetupActiveBoard was called."));
    gm->RestartBoard();  // nothing to restart: no sound, no save
    EXPECT_EQ(Plays("button"), 0);
    EXPECT_FALSE(engine::FileExists(GameManager::SaveDataPath()));
}

TEST_F(GameManagerTest, AWordFoundIsBookedSavedAndFlown) {
    AddCategory("Animals", {kCatEmuDog});
    Build();
    gm->StartLevel("Animals", 0);
    Step();
    // Cells are counted row by row, so the second row of a 3 x 3 board is 3, 4 and 5. The word is
    // booked and saved as soon as the drag ends, while its letters are still flying; a game closed
    // during the flight keeps the word.
    Drag({3, 4, 5});  // EMU
    EXPECT_TRUE(gm->AnimatingWord());
    const BoardState& state = *gm->ActiveBoardState();
    EXPECT_EQ(state.foundWords, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(state.tileStates[3], TileState::Found);
    EXPECT_EQ(state.tileStates[5], TileState::Found);
    EXPECT_EQ(state.tileStates[0], TileState::UsedButNotFound);
    EXPECT_NE(SaveText().find("\"foundWords\":[False,True,False],\"tileStates\":[2,2,2,1,1,1,2,2,2]"),
              std::string::npos);
    // Brackets the flight: the word is still moving after 380 and has landed by 380 + 60 = 440. A
    // change to the length of the animation has to stay between these two or move them.
    Wait(380);
    EXPECT_TRUE(gm->AnimatingWord());
    Wait(60);
    EXPECT_FALSE(gm->AnimatingWord());
    // One word of three is found, so landing alone must not complete the level.
    EXPECT_EQ(gm->CompletedLevels().size(), 0u);
}

// The category's levels in order: every completion shows the overlay, the next level is set up
// below it, and after the last one the category list comes up with no active level.
TEST_F(GameManagerTest, PlayingACategoryToItsEnd) {
    AddCategory("Animals", {kCatEmuDog, kOwlApeYak});
    Build();
    // Makes the game screen the current one first, since the checks below read CurrentUIScreen to
    // tell staying in the game from going to the category list.
    screens->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut, nullptr, {});
    gm->StartLevel("Animals", 0);
    Step();

    // The words are found out of their listed order, so completion has to depend on none being
    // left and not on reaching the last word of the list.
    FindWord(u"CAT");
    FindWord(u"DOG");
    EXPECT_EQ(Plays("LvlDone"), 0);
    FindWord(u"EMU");  // the flight has landed: completion
    EXPECT_EQ(Plays("LvlDone"), 1);
    EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Animals"), 0));
    // Completion moves the level from the saved play states to the completed levels, so playing it
    // again begins with a fresh board.
    EXPECT_EQ(gm->SavedBoardStates().count("Animals_0"), 0u);
    Wait(320);  // the overlay has slid in; the next level is set up below it
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(gm->ActiveLevelIndex(), 1);
    ASSERT_NE(gm->ActiveBoardState(), nullptr);
    EXPECT_EQ(gm->ActiveBoardState()->wordBoardId, "Animals_1");
    // O is the first letter of OWL: the tiles themselves have been exchanged, not just the state
    // behind them.
    EXPECT_EQ(TileAt(0)->Letter(), u'O');
    // A reference to the screen's own record of what it was shown with, so the second completion
    // further down appears in it without being fetched again.
    const auto& complete = screenById[UIScreenController::CompleteScreenId]->shownWith;
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_FALSE(std::any_cast<bool>(complete[0]));  // no reward: the category is not finished
    Wait(1400);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(screens->CurrentUIScreen()->id, UIScreenController::GameScreenId);

    PlayLevel();
    Wait(320);
    EXPECT_EQ(gm->ActiveCategory(), "");
    EXPECT_EQ(gm->ActiveLevelIndex(), -1);
    EXPECT_EQ(gm->ActiveBoardState(), nullptr);
    EXPECT_EQ(screens->CurrentUIScreen()->id, UIScreenController::CategoriesScreenId);
    EXPECT_TRUE(std::any_cast<bool>(complete.back()));  // every level done: the reward
    // The 3 hints of a new player plus the reward of 3.
    EXPECT_EQ(gm->CurrentHints(), 6);
    Wait(1400);
    EXPECT_FALSE(OverlayShown());
    // Two completions have taken the advert counter from 3 to 1. No play state is left, and both
    // levels are listed as completed.
    EXPECT_EQ(
        SaveText(),
        "{\"currentHints\":6,\"activeCategory\":\"\",\"activeLevelIndex\":-1,\"ActiveDailyPuzzleIndex\":-1,"
        "\"NextDailyPuzzleAt\":\"00010101\",\"LevelsToCompleteBeforeAd\":1,\"savedBoardStates\":[],"
        "\"completedLevels\":[\"Animals_0\",\"Animals_1\"]}");

    Rebuild();  // after a restart of the game the active level reads "" and 0
    EXPECT_EQ(gm->ActiveCategory(), "");
    EXPECT_EQ(gm->ActiveLevelIndex(), 0);
    EXPECT_EQ(gm->CurrentHints(), 6);
    EXPECT_EQ(gm->GetCompletedLevelCount(*gm->GetCategoryInfo("Animals")), 2);
}

// Level 1 is finished first, then level 0. The manager goes on to index 0 + 1 and does not look
// for the next unfinished level, which would be 2.
TEST_F(GameManagerTest, ALevelCompletedBeforeStillLeadsToTheNextOne) {
    AddCategory("Animals", {kCatEmuDog, kOwlApeYak, kBeeRamHen});
    Build();
    gm->StartLevel("Animals", 1);
    CompleteLevel();
    gm->StartLevel("Animals", 0);
    CompleteLevel();
    EXPECT_EQ(gm->ActiveLevelIndex(), 1);  // completed before, played again from a fresh state
    ASSERT_NE(gm->ActiveBoardState(), nullptr);
    EXPECT_EQ(gm->ActiveBoardState()->foundWords, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(TilesOnBoard(), 9);
}

struct RewardCase {
    std::vector<int> order;  // level indexes in the order they are completed
    // Counts from 0. For {1, 1, 2, 0} it is 3: the first three completions cover levels 1 and 2
    // only, and the fourth adds the missing level 0.
    int rewardedCompletion;  // the position in `order` that rewards; -1 none
};

// The reward belongs to the completion that finishes the last open level. In {0, 1, 2, 2, 0} that
// is position 2, and the two replays after it give nothing although every level is still marked.
// In {2, 2, 2} three completions cover one level, so no reward comes.
TEST_F(GameManagerTest, TheCategoryRewardComesExactlyOnce) {
    const RewardCase cases[] = {
        {{0, 1, 2}, 2},    {{2, 0, 1}, 2},       {{1, 1, 2, 0}, 3},
        {{0, 1, 1, 2}, 3},  // replaying a completed level with one level still open never rewards
        {{2, 2, 2}, -1},   {{0, 1, 2, 2, 0}, 2},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.order));
        // The catalogue and the save are both cleared before the rebuild. Otherwise the completed
        // levels of the previous case would count in this one and shift the rewarded position.
        catalogue.clear();
        std::filesystem::remove(data / "save.dat");
        AddCategory("Animals", {kCatEmuDog, kOwlApeYak, kBeeRamHen});
        Rebuild();
        // Fetched again after each Rebuild. The size check below expects i + 1 entries, so the
        // record has to begin empty in every case.
        const auto& complete = screenById[UIScreenController::CompleteScreenId]->shownWith;
        for (size_t i = 0; i < c.order.size(); ++i) {
            const int hintsBefore = gm->CurrentHints();
            // Sounds and hints are compared with their values just before the completion, so
            // earlier rewards do not disturb the check.
            const int addHintSounds = Plays("AddHint");
            gm->StartLevel("Animals", c.order[i]);
            CompleteLevel();
            const bool rewarded = int(i) == c.rewardedCompletion;
            EXPECT_EQ(gm->CurrentHints(), hintsBefore + (rewarded ? 3 : 0)) << "completion " << i;
            EXPECT_EQ(Plays("AddHint"), addHintSounds + (rewarded ? 1 : 0)) << "completion " << i;
            ASSERT_EQ(complete.size(), i + 1);
            EXPECT_EQ(std::any_cast<bool>(complete[i]), rewarded) << "completion " << i;
        }
    }
}

// With k = 3 the counter runs 2, 1, 0 and is reset to 3 at the 3rd, 6th and 9th completion; an
// interstitial is requested exactly then, and only while "IsCanShow" reads "true".
TEST_F(GameManagerTest, InterstitialRhythm) {
    for (const char* canShow : {"", "true", "false"}) {
        SCOPED_TRACE(canShow);
        catalogue.clear();
        std::filesystem::remove(data / "save.dat");
        if (*canShow)
            prefs.SetString("IsCanShow", canShow);
        else
            prefs.DeleteKey("IsCanShow");
        // One level is replayed nine times, so repeated completions have to count towards the
        // advert just like first ones.
        AddCategory("Animals", {kOx});
        Rebuild();
        // Only the text "false" stops the requests; the other rounds expect them.
        const bool offered = std::string(canShow) != "false";
        std::vector<int> counters, requests;
        for (int i = 0; i < 9; ++i) {
            gm->StartLevel("Animals", 0);
            CompleteLevel();
            counters.push_back(gm->LevelsToCompleteBeforeAd());
            requests.push_back(ads->requests);
            EXPECT_FALSE(OverlayShown());
        }
        // The 0 is not visible here, because the reset to 3 happens within the same completion.
        // The sequence is the same when requests are switched off: the counter is reset although
        // nothing is asked for.
        EXPECT_EQ(counters, (std::vector<int>{2, 1, 3, 2, 1, 3, 2, 1, 3}));
        // The requests add up over the round: the first comes with the third completion, the
        // second with the sixth and the third with the ninth.
        if (offered)
            EXPECT_EQ(requests, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
        else
            EXPECT_EQ(requests, (std::vector<int>(9, 0)));
    }
}

// A kill right after the completion's save, before the next level has started, loses nothing: the one
// save holds the countdown, its reset, the reward and where CONTINUE resumes.
TEST_F(GameManagerTest, TheCompletionSaveHoldsEveryChangeOfTheCompletion) {
    struct Case {
        const char* name;
        int levels;            // of the one category
        int counterBefore;     // LevelsToCompleteBeforeAd when the level is finished
        const char* resumeAt;  // the saved active level afterwards
        int counterSaved;
    };
    // The counter goes 3 to 2 in the first and last case. In the second it goes 1 to 0 and is
    // saved as the reset value 3, not as 0.
    const Case cases[] = {
        {"a middle level counts down", 2, 3, "\"activeCategory\":\"Animals\",\"activeLevelIndex\":1", 2},
        {"the countdown runs out and is reset", 2, 1, "\"activeCategory\":\"Animals\",\"activeLevelIndex\":1",
         3},
        {"the last level clears the active level", 1, 3, "\"activeCategory\":\"\",\"activeLevelIndex\":-1",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.clear();
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        AddCategory("Animals", std::vector<Level>(size_t(c.levels), kOx));
        // The file holds just the values this case needs, so loading also has to cope with the
        // keys that are left out.
        data.Write("save.dat",
                   "{\"currentHints\":4,\"ActiveDailyPuzzleIndex\":-1,\"LevelsToCompleteBeforeAd\":" +
                       std::to_string(c.counterBefore) + "}");
        Rebuild();
        gm->StartLevel("Animals", 0);
        PlayLevel();  // the last word has landed: the completion is saved, the overlay is coming in
        const std::string text = SaveText();
        EXPECT_NE(text.find(c.resumeAt), std::string::npos) << text;
        EXPECT_NE(text.find("\"LevelsToCompleteBeforeAd\":" + std::to_string(c.counterSaved)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\"completedLevels\":[\"Animals_0\"]"), std::string::npos) << text;
        // A category of one level is finished by this completion, so the same save must already
        // hold the reward: 4 + 3 = 7.
        if (c.levels == 1) {
            EXPECT_NE(text.find("\"currentHints\":7"), std::string::npos) << text;
        }
        // A restart at this moment continues where the player is going, not on the finished level.
        Rebuild();
        // The saved -1 of a finished category reads back as 0, while in a category of two levels
        // the next index, 1, is kept.
        EXPECT_EQ(gm->ActiveLevelIndex(), c.levels == 1 ? 0 : 1);
        EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), c.counterSaved);
    }
}

TEST_F(GameManagerTest, AShownInterstitialKeepsTheOverlayUntilItIsClosed) {
    AddCategory("Animals", {kOx});
    adLevelCompleteAmount = 1;
    adsShow = true;
    Build();
    gm->StartLevel("Animals", 0);
    PlayLevel();
    // Without an advert the overlay is gone after 320 + 1400 in the tests above. Waiting 5000
    // shows that it is held by the open advert and not by a longer delay.
    Wait(5000);
    EXPECT_EQ(ads->requests, 1);
    EXPECT_TRUE(OverlayShown());
    ads->CloseAd();
    Wait(320);
    EXPECT_FALSE(OverlayShown());
    // With an amount of 1 the counter drops to 0 and is reset to 1 at each completion, so every
    // level asks for an advert.
    EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), 1);
}

TEST_F(GameManagerTest, TheBuiltInAdsControllerShowsNoInterstitial) {
    AddCategory("Animals", {kOx});
    adLevelCompleteAmount = 1;
    builtInAds = true;
    Build();
    bool closed = false;
    // The refusal is told by the return value alone and the callback stays silent, so a caller
    // that waits for the callback after false would wait for ever. The flag is checked again at
    // the end to notice a late call too.
    EXPECT_FALSE(AdsController::Instance()->ShowInterstitialAd([&] { closed = true; }));
    gm->StartLevel("Animals", 0);
    CompleteLevel();  // offered at once, refused: the overlay goes away without an advert
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(closed);
    EXPECT_EQ(gm->LevelsToCompleteBeforeAd(), 1);
}

TEST_F(GameManagerTest, RestartKeepsHintedLetters) {
    AddCategory("Animals", {kCatEmuDog});
    Build();
    gm->StartLevel("Animals", 0);
    Step();
    FindWord(u"CAT");
    FindWord(u"EMU");
    // CAT and EMU are found, so the hint goes to word 2 and its letter 0, recorded below as {2,
    // 0}. It costs one of the 3 hints, and the restart does not give it back.
    gm->DisplayNextHint();  // DOG's first letter
    EXPECT_EQ(gm->CurrentHints(), 2);
    const int buttons = Plays("button");

    gm->RestartBoard();
    Step();
    const BoardState& state = *gm->ActiveBoardState();
    EXPECT_EQ(state.foundWords, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(state.tileStates, std::vector<TileState>(9, TileState::UsedButNotFound));
    EXPECT_EQ(state.hintLettersShown, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));
    EXPECT_EQ(state.nextHintIndex, 0);
    EXPECT_EQ(TilesOnBoard(), 9);
    EXPECT_EQ(gm->CurrentHints(), 2);
    EXPECT_EQ(Plays("button"), buttons + 1);
    const std::vector<GridTile>& dog = *grid->GridTilesOf(u"DOG");
    EXPECT_TRUE(dog[0].displayed);
    EXPECT_FALSE(dog[1].displayed);
    // CAT was found, not hinted, so the restart hides its letters again. Only letters paid for
    // with hints remain displayed.
    EXPECT_FALSE((*grid->GridTilesOf(u"CAT"))[0].displayed);
    EXPECT_NE(SaveText().find("\"foundWords\":[False,False,False],\"tileStates\":[2,2,2,2,2,2,2,2,2]"),
              std::string::npos);

    // The board plays to its end again.
    CompleteLevel();
    EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Animals"), 0));
}

TEST_F(GameManagerTest, CatalogueWithTheDailyCategory) {
    AddCategory("Animals", {kCatEmuDog, kOx});
    AddCategory("Big Cats", {kOx});
    AddDaily({kOx, kOx, kOx});
    Build();
    const auto& list = gm->CategoryInfos();
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gm->CategoryInfos().size(), 3u);  // appended once
    CategoryInfo* daily = gm->DailyPuzzleInfo();
    EXPECT_EQ(list.back().get(), daily);
    EXPECT_EQ(gm->DailyPuzzleInfo(), daily);
    EXPECT_EQ(daily->name, "DailyPuzzle");
    EXPECT_EQ(daily->displayName, "Daily Puzzle");
    EXPECT_EQ(daily->cat_icon, "art/daily.png");
    EXPECT_EQ(daily->icon, "");
    EXPECT_EQ(daily->levelInfos.size(), 3u);
    gm->dailyPuzzles.push_back(LevelInfo{});  // the daily category lists the pool itself
    EXPECT_EQ(gm->DailyPuzzleInfo()->levelInfos.size(), 4u);
    EXPECT_EQ(gm->GetCategoryInfo("DailyPuzzle"), daily);
    // Lookup takes the exact name, with its space and capitals, and gives null when nothing
    // matches.
    EXPECT_EQ(gm->GetCategoryInfo("Big Cats"), list[1].get());
    EXPECT_EQ(gm->GetCategoryInfo("big cats"), nullptr);
    EXPECT_EQ(gm->GetCategoryInfo("Nowhere"), nullptr);

    auto replacement = std::make_shared<CategoryInfo>();
    replacement->name = "DailyPuzzle";
    // From here on the getter hands out the replacement itself and does not build the daily
    // category anew.
    gm->SetDailyPuzzleInfo(replacement);
    EXPECT_EQ(gm->DailyPuzzleInfo(), replacement.get());
}

TEST_F(GameManagerTest, CompletionQueriesCountMarkedLevelsOfTheCategoryOnly) {
    AddCategory("Big Cats", {kOx, kOx, kOx});
    Build();
    CategoryInfo& cats = *gm->GetCategoryInfo("Big Cats");
    gm->StartLevel("Big Cats", 2);
    CompleteLevel();
    EXPECT_TRUE(gm->IsLevelCompleted(cats, 2));
    // The space of the name becomes an underscore in the level's id, so a search for "Big Cats_2"
    // would find nothing.
    EXPECT_TRUE(gm->CompletedLevels().count("Big_Cats_2"));
    EXPECT_FALSE(gm->IsLevelCompleted(cats, 0));
    // Index 3 is one past the last level and simply reads as not completed.
    EXPECT_FALSE(gm->IsLevelCompleted(cats, 3));
    EXPECT_EQ(gm->GetCompletedLevelCount(cats), 1);
    // A copy cut down to levels 0 and 1, which leaves the manager's category as it is. The
    // completed level 2 now lies outside it, so the count must walk the category's own levels;
    // counting the ids that begin with its name would give 1.
    CategoryInfo fewer = cats;
    fewer.levelInfos.resize(2);
    EXPECT_EQ(gm->GetCompletedLevelCount(fewer), 0);
}

struct ActiveLevelCase {
    const char* category;
    int index;
    const char* expectedCategory;
    int expectedIndex;
};

TEST_F(GameManagerTest, TheSavedActiveLevelIsCheckedAgainstTheCatalogue) {
    // Animals has two levels, so 1 is the last valid index, 2 the first beyond and -1 lies below.
    // The daily category goes through the same check against its pool of one, and an unknown
    // category is dropped whatever its index.
    const ActiveLevelCase cases[] = {
        {"Animals", 1, "Animals", 1},
        {"Animals", 2, "", 0},
        {"Gone", 0, "", 0},
        {"Animals", -1, "", 0},
        {"DailyPuzzle", 0, "DailyPuzzle", 0},
        {"DailyPuzzle", 1, "", 0},
    };
    AddCategory("Animals", {kOx, kOx});
    AddDaily({kOx});
    for (const ActiveLevelCase& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.index));
        data.Write("save.dat", "{\"currentHints\":1,\"activeCategory\":\"" + std::string(c.category) +
                                   "\",\"activeLevelIndex\":" + std::to_string(c.index) + "}");
        Rebuild();
        EXPECT_EQ(gm->ActiveCategory(), c.expectedCategory);
        EXPECT_EQ(gm->ActiveLevelIndex(), c.expectedIndex);
        // Dropping an active level that does not exist leaves the rest of the file in force.
        EXPECT_EQ(gm->CurrentHints(), 1);
    }
}

}  // namespace
}  // namespace coretest
