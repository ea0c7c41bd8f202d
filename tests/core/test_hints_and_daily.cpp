// Hints (spending, rotation, rewards) and the daily-puzzle schedule.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/Random.h"
#include "game_fixture.h"

namespace coretest {
namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Words A, B, C on a 3 x 3 board, one per row.
const Level kThreeWords{{"ANT", "BEE", "COD"}, {"ANT", "BEE", "COD"}};
const Level kOx{{"OX", ".."}, {"OX"}};
const Level kIt{{"IT", ".."}, {"IT"}};
const Level kUp{{"UP", ".."}, {"UP"}};

class HintTest : public GameFixture {
  protected:
    void SetUp() override { AddCategory("Animals", {kThreeWords, kOx}); }
    const BoardState& State() const { return *gm->ActiveBoardState(); }
};

TEST_F(HintTest, HintsRotateThroughTheWords) {
    startingHints = 10;
    Build();
    gm->StartLevel("Animals", 0);
    Step();
    for (int i = 0; i < 4; ++i) gm->DisplayNextHint();
    EXPECT_EQ(State().hintLettersShown, (Pairs{{0, 0}, {1, 0}, {2, 0}, {0, 1}}));
    EXPECT_EQ(State().nextHintIndex, 1);
    EXPECT_EQ(gm->CurrentHints(), 6);
    EXPECT_EQ(Plays("Hintuse"), 4);
    EXPECT_TRUE((*grid->GridTilesOf(u"ANT"))[1].displayed);
    EXPECT_FALSE((*grid->GridTilesOf(u"ANT"))[2].displayed);
    EXPECT_NE(SaveText().find("\"nextHintIndex\":1,"), std::string::npos);
    EXPECT_NE(SaveText().find("\"hintLetters\":[\"0,0\",\"1,0\",\"2,0\",\"0,1\"]"), std::string::npos);
}

TEST_F(HintTest, FoundWordsArePassedOver) {
    startingHints = 10;
    Build();
    gm->StartLevel("Animals", 0);
    Step();
    gm->DisplayNextHint();  // ANT
    FindWord(u"BEE");
    gm->DisplayNextHint();  // COD
    gm->DisplayNextHint();  // ANT again
    EXPECT_EQ(State().hintLettersShown, (Pairs{{0, 0}, {2, 0}, {0, 1}}));
}

TEST_F(HintTest, NothingIsSpentWithoutABoardHintsOrHiddenLetters) {
    startingHints = 0;
    Build();
    gm->DisplayNextHint();  // no active board
    gm->StartLevel("Animals", 1);
    Step();
    const std::string saved = SaveText();
    gm->DisplayNextHint();  // no hints
    EXPECT_EQ(gm->CurrentHints(), 0);
    EXPECT_TRUE(State().hintLettersShown.empty());
    EXPECT_EQ(SaveText(), saved);

    gm->DoneVideoAds();
    EXPECT_EQ(gm->CurrentHints(), 5);
    EXPECT_EQ(Plays("AddHint"), 0);  // a rewarded video is silent
    gm->DisplayNextHint();           // O
    gm->DisplayNextHint();           // X
    EXPECT_EQ(gm->CurrentHints(), 3);
    const int uses = Plays("Hintuse");
    const std::string full = SaveText();
    gm->DisplayNextHint();  // every letter is shown: refused
    EXPECT_EQ(gm->CurrentHints(), 3);
    EXPECT_EQ(Plays("Hintuse"), uses);
    EXPECT_EQ(SaveText(), full);
    EXPECT_EQ(State().hintLettersShown, (Pairs{{0, 0}, {0, 1}}));
}

TEST_F(HintTest, RevealedLettersComeBackAndTheRotationContinues) {
    startingHints = 10;
    Build();
    gm->StartLevel("Animals", 0);
    Step();
    gm->DisplayNextHint();
    gm->DisplayNextHint();
    gm->StartLevel("Animals", 1);
    Step();
    gm->StartLevel("Animals", 0);
    Step();
    EXPECT_TRUE((*grid->GridTilesOf(u"ANT"))[0].displayed);
    EXPECT_TRUE((*grid->GridTilesOf(u"BEE"))[0].displayed);
    EXPECT_FALSE((*grid->GridTilesOf(u"COD"))[0].displayed);
    gm->DisplayNextHint();
    EXPECT_EQ(State().hintLettersShown.back(), (std::pair<int32_t, int32_t>{2, 0}));

    Rebuild();  // and after a restart of the game
    gm->StartLevel("Animals", 0);
    Step();
    EXPECT_TRUE((*grid->GridTilesOf(u"COD"))[0].displayed);
    gm->DisplayNextHint();
    EXPECT_EQ(State().hintLettersShown.back(), (std::pair<int32_t, int32_t>{0, 1}));
    EXPECT_EQ(gm->CurrentHints(), 6);
}

TEST_F(HintTest, AHintedWordStillFliesIntoPlace) {
    startingHints = 10;
    Build();
    gm->StartLevel("Animals", 1);
    Step();
    gm->DisplayNextHint();
    CompleteLevel();
    EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Animals"), 1));
    EXPECT_EQ(gm->SavedBoardStates().count("Animals_1"), 0u);  // hints go with the play state
}

class DailyTest : public GameFixture {
  protected:
    void SetUp() override { AddCategory("Animals", {kOx}); }
};

TEST_F(DailyTest, AnEmptyPoolChangesNothing) {
    Build();
    gm->StartDailyPuzzle();
    EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), -1);
    EXPECT_EQ(gm->ActiveCategory(), "");
    EXPECT_EQ(gm->ActiveBoardState(), nullptr);
    EXPECT_FALSE(engine::FileExists(GameManager::SaveDataPath()));
    ASSERT_NE(gm->DailyPuzzleInfo(), nullptr);
    EXPECT_TRUE(gm->DailyPuzzleInfo()->levelInfos.empty());
}

TEST_F(DailyTest, EachDrawIsTheGeneralSourcesNextIndexBelowThePoolSize) {
    AddDaily({kOx, kIt, kUp});
    Build();
    const uint32_t seed = 20240601u;
    std::cout << "daily draw seed " << seed << "\n";
    engine::GeneralRandom::Seed(seed);
    engine::SeededRandom expected(seed);
    for (int i = 0; i < 6; ++i) {
        gm->StartDailyPuzzle();  // drawn, unfinished, and the day has begun: every start draws anew
        const int index = expected.Below(3);
        EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), index);
        EXPECT_EQ(gm->ActiveCategory(), "DailyPuzzle");
        EXPECT_EQ(gm->ActiveLevelIndex(), index);
        EXPECT_EQ(gm->ActiveBoardState()->wordBoardId, "DailyPuzzle_" + std::to_string(index));
        EXPECT_EQ(gm->SavedBoardStates().size(), 1u);  // the previous draw was discarded
    }
}

// Many draws land on every puzzle of the pool about equally often: a draw that left out the last
// puzzle, favoured the first or repeated itself would fail here.
TEST_F(DailyTest, TheDrawsCoverThePoolEvenly) {
    AddDaily({kOx, kIt, kUp});
    Build();
    const uint32_t seed = 424242u;
    std::cout << "daily draw seed " << seed << "\n";
    engine::GeneralRandom::Seed(seed);
    constexpr int kDraws = 600;
    int counts[3] = {0, 0, 0};
    int repeats = 0, previous = -1;
    for (int i = 0; i < kDraws; ++i) {
        gm->StartDailyPuzzle();
        const int index = gm->ActiveDailyPuzzleIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++counts[index];
        repeats += index == previous;
        previous = index;
    }
    // Chi-square with two degrees of freedom; 13.8 is exceeded by chance once in a thousand seeds.
    double chiSquare = 0;
    for (int count : counts) {
        const double expected = kDraws / 3.0;
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 13.8) << counts[0] << " " << counts[1] << " " << counts[2];
    // Draws are independent: the same puzzle follows itself about a third of the time.
    EXPECT_GT(repeats, kDraws / 3 - 60);
    EXPECT_LT(repeats, kDraws / 3 + 60);
}

TEST_F(DailyTest, ACompletedPuzzleResumesUntilMidnightThenIsReplaced) {
    AddDaily({kOx, kIt, kUp});
    Build();
    clock.SetLocal(engine::DateTime::FromParts(2024, 5, 10, 18, 0));
    engine::GeneralRandom::Seed(7);
    gm->StartDailyPuzzle();
    const int drawn = gm->ActiveDailyPuzzleIndex();
    const std::string id = "DailyPuzzle_" + std::to_string(drawn);
    CompleteLevel();
    EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2024, 5, 11));
    EXPECT_EQ(gm->CurrentHints(), 6);  // every daily completion rewards
    EXPECT_EQ(gm->CompletedLevels().count(id), 1u);
    EXPECT_EQ(screens->CurrentUIScreen()->id, UIScreenController::MainScreenId);
    EXPECT_EQ(gm->ActiveCategory(), "");
    EXPECT_EQ(gm->ActiveLevelIndex(), -1);
    EXPECT_TRUE(std::any_cast<bool>(screenById[UIScreenController::CompleteScreenId]->shownWith.back()));

    // Before midnight the same puzzle starts again (from a fresh state: it was completed).
    clock.SetLocal(engine::DateTime::FromParts(2024, 5, 10, 23, 59, 59));
    gm->StartDailyPuzzle();
    EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), drawn);
    EXPECT_EQ(gm->ActiveBoardState()->wordBoardId, id);
    EXPECT_EQ(gm->CompletedLevels().count(id), 1u);

    // From midnight on it is discarded, completion mark and play state, and a new one is drawn.
    clock.SetLocal(engine::DateTime::FromParts(2024, 5, 11));
    engine::GeneralRandom::Seed(7);
    engine::SeededRandom expected(7);
    gm->StartDailyPuzzle();
    EXPECT_EQ(gm->CompletedLevels().count(id), 0u);
    EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), expected.Below(3));
    EXPECT_EQ(gm->SavedBoardStates().size(), 1u);
}

TEST_F(DailyTest, APoolOfOneDiscardsItsPuzzleFirst) {
    AddDaily({kOx});
    Build();
    clock.SetLocal(engine::DateTime::FromParts(2024, 5, 10, 8, 0));
    gm->StartDailyPuzzle();
    CompleteLevel();
    clock.SetLocal(engine::DateTime::FromParts(2024, 5, 12, 8, 0));
    gm->StartDailyPuzzle();
    EXPECT_EQ(gm->ActiveDailyPuzzleIndex(), 0);
    EXPECT_EQ(gm->CompletedLevels().count("DailyPuzzle_0"), 0u);
    Step();
    FindWord(
        u"O"
        u"X");
    EXPECT_EQ(Plays("LvlDone"), 2);

    // An unfinished puzzle does not survive a new start on the next day either.
    clock.SetLocal(engine::DateTime::FromParts(2024, 5, 13, 8, 0));
    gm->StartDailyPuzzle();
    Step();
    ASSERT_NE(gm->ActiveBoardState(), nullptr);
    EXPECT_EQ(gm->ActiveBoardState()->foundWords, (std::vector<bool>{false}));
}

TEST_F(DailyTest, CompletingAtTheEndOfTheYearRollsOverToJanuaryFirst) {
    AddDaily({kOx});
    Build();
    clock.SetLocal(engine::DateTime::FromParts(2024, 12, 31, 23, 59));
    gm->StartDailyPuzzle();
    PlayLevel();  // lands well before midnight
    EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2025, 1, 1));
    EXPECT_NE(SaveText().find("\"NextDailyPuzzleAt\":\"20250101\""), std::string::npos);
    Wait(2600);
    Rebuild();
    EXPECT_EQ(gm->NextDailyPuzzleAt(), engine::DateTime::FromParts(2025, 1, 1));
}

TEST_F(DailyTest, AFileWithoutTheDateMakesThePuzzleAvailableNow) {
    AddDaily({kOx, kIt});
    data.Write("save.dat",
               "{\"currentHints\":1,\"ActiveDailyPuzzleIndex\":1,\"completedLevels\":[\"DailyPuzzle_1\"]}");
    Build();
    EXPECT_LE(gm->NextDailyPuzzleAt(), clock.LocalNow());
    engine::GeneralRandom::Seed(3);
    gm->StartDailyPuzzle();
    EXPECT_EQ(gm->CompletedLevels().count("DailyPuzzle_1"), 0u);  // discarded, not resumed
    EXPECT_EQ(gm->ActiveCategory(), "DailyPuzzle");
}

}  // namespace
}  // namespace coretest
