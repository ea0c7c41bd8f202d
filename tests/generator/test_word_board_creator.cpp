// Generator jobs: worker threads, the per-frame update, restarts and aborts. These also run under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "CpuYardstick.h"
#include "TestSupport.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "generator/BoardSearch.h"
#include "generator/WordBoardCreator.h"
#include "generator/scene/WordBoardCreatorComponent.h"

namespace QuillmoorGames::WordGame {
namespace {

using engine::LogLevel;
using testing::Words;
using BoardPtr = std::shared_ptr<WordBoard>;

// One long word on a 10 x 10 board: a search that does not end within any test's lifetime.
std::vector<std::u16string> Endless() {
    return {std::u16string(100, u'A')};
}

class WordBoardCreatorTest : public ::testing::Test {
  protected:
    // Runs frames (Update, then a short sleep) until `done` holds or about ten seconds have passed.
    bool RunFramesUntil(WordBoardCreator& creator, const std::function<bool()>& done, int frameMs = 1) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            creator.Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(frameMs));
        }
        return false;
    }

    OnBoardFinished Collect(const std::string& tag) {
        return [this, tag](const BoardPtr& board) {
            calls.push_back(tag);
            boards[tag] = board;
        };
    }

    engine::LogCapture log;
    std::vector<std::string> calls;
    std::map<std::string, BoardPtr> boards;
};

TEST_F(WordBoardCreatorTest, FinishedJobCallsItsHandlerOnceWithTheBoard) {
    WordBoardCreator creator;
    const auto words = Words({"PANDA", "TIGER", "ZEBRA", "CAMEL", "MOUSE"});
    ASSERT_TRUE(creator.StartCreatingBoard("Animals_3", words, 7, Collect("a")));
    EXPECT_TRUE(creator.IsCreatingBoard("Animals_3"));
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return !calls.empty(); }));
    for (int i = 0; i < 5; ++i) creator.Update();
    ASSERT_EQ(calls.size(), 1u);
    const BoardPtr& board = boards["a"];
    EXPECT_EQ(board->boardState, WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(board->id, "Animals_3");
    EXPECT_EQ(board->words, words);
    EXPECT_EQ(board->randSeed, 7);
    EXPECT_FALSE(creator.IsCreatingBoard("Animals_3"));
    EXPECT_TRUE(creator.CurrentlyCreatingBoards().empty());

    // The worker's board is the search's board for that seed, and the search's stopwatch has stopped
    // when the result is there.
    WordBoard same;
    same.words = words;
    same.randSeed = 7;
    GenerationJob job(7);
    BoardSearch search;
    ASSERT_EQ(search.Run(same, job), WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(board->wordTiles, same.wordTiles);
    EXPECT_GE(job.stopwatch.ElapsedMilliseconds(), 0);
    EXPECT_FALSE(job.stopwatch.IsRunning());
}

TEST_F(WordBoardCreatorTest, SecondStartWithARunningIdFails) {
    WordBoardCreator creator;
    ASSERT_TRUE(creator.StartCreatingBoard("Fruit_0", Words({"FIG", "KIWI"}), 3, Collect("first")));
    EXPECT_FALSE(creator.StartCreatingBoard("Fruit_0", Words({"LIME"}), Collect("second")));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Could not start board creation because the id \"Fruit_0\" already exist."));
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // Once the handler has run the id is free again.
    EXPECT_TRUE(creator.StartCreatingBoard("Fruit_0", Words({"LIME"}), Collect("third")));
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return calls.size() == 2; }));
    EXPECT_EQ(boards["third"]->words, Words({"LIME"}));
}

TEST_F(WordBoardCreatorTest, HandlerMayStartAJobWithTheSameId) {
    WordBoardCreator creator;
    bool restarted = false;
    ASSERT_TRUE(creator.StartCreatingBoard("Daily_1", Words({"SUN", "MOON"}), 1, [&](const BoardPtr&) {
        restarted = creator.StartCreatingBoard("Daily_1", Words({"STAR"}), 2, Collect("again"));
    }));
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return !calls.empty(); }));
    EXPECT_TRUE(restarted);
    EXPECT_EQ(boards["again"]->words, Words({"STAR"}));
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(WordBoardCreatorTest, StartWithoutAHandlerIsRefused) {
    WordBoardCreator creator;
    EXPECT_FALSE(creator.StartCreatingBoard("X_0", Words({"CAT"}), OnBoardFinished{}));
    EXPECT_FALSE(creator.IsCreatingBoard("X_0"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(WordBoardCreatorTest, AbortOfAnUnknownIdWarns) {
    WordBoardCreator creator;
    creator.AbortBoardCreation("Nope_4");
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{"Could not abort board creation because the id \"Nope_4\" does not exist."});
}

TEST_F(WordBoardCreatorTest, AbortedJobNeverReachesItsHandlerAndItsWorkerEnds) {
    WordBoardCreator creator;
    ASSERT_TRUE(creator.StartCreatingBoard("Slow", Endless(), 1, Collect("slow")));
    // A fast job aborted at once: even if its worker already finished, nothing reaches the handler.
    ASSERT_TRUE(creator.StartCreatingBoard("Fast", Words({"CAT"}), 1, Collect("fast")));
    creator.AbortBoardCreation("Fast");
    creator.AbortBoardCreation("Slow");
    EXPECT_TRUE(creator.CurrentlyCreatingBoards().empty());
    // The stopped workers notice the stop and are joined by the frames that follow.
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return creator.UnreapedWorkers() == 0; }));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(WordBoardCreatorTest, AbortAllLeavesNothingRunningAndCallsNoHandler) {
    WordBoardCreator creator;
    for (const char* id : {"A", "B", "C"})
        ASSERT_TRUE(creator.StartCreatingBoard(id, Endless(), 5, Collect(id)));
    EXPECT_EQ(creator.CurrentlyCreatingBoards(), (std::vector<std::string>{"A", "B", "C"}));
    creator.AbortAll();
    EXPECT_TRUE(creator.CurrentlyCreatingBoards().empty());
    for (const char* id : {"A", "B", "C"}) EXPECT_FALSE(creator.IsCreatingBoard(id));
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return creator.UnreapedWorkers() == 0; }));
    EXPECT_TRUE(calls.empty());
}

TEST_F(WordBoardCreatorTest, DestructionAbortsRunningJobsWithoutWaitingForTheSearch) {
    {
        WordBoardCreator creator;
        for (const char* id : {"A", "B", "C"})
            ASSERT_TRUE(creator.StartCreatingBoard(id, Endless(), 2, Collect(id)));
        creator.Update();
    }  // would never return if the workers ignored the stop
    EXPECT_TRUE(calls.empty());
}

TEST_F(WordBoardCreatorTest, AsASceneComponentItRunsInTheFrameLoopAndDestroyingItsNodeAbortsJobs) {
    engine::ManualClock clock;
    engine::RecordingAudio audio;
    engine::RecordingPlatform platform;
    engine::Prefs prefs;
    engine::Scene scene({&clock, &audio, &platform, &prefs}, 540, 960);
    engine::Node* node = scene.CreateNode("generator");
    WordBoardCreator* creator = &node->AddComponent<WordBoardCreatorComponent>()->Creator();
    scene.FlushAwake();
    ASSERT_TRUE(creator->StartCreatingBoard("Quick", Words({"CAT", "EMU", "DOG"}), 1, Collect("quick")));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls.empty() && std::chrono::steady_clock::now() < deadline) scene.Frame(0.016f);
    ASSERT_EQ(calls.size(), 1u);  // the scene's update collected the finished job

    ASSERT_TRUE(creator->StartCreatingBoard("Endless", Endless(), 3, Collect("endless")));
    node->Destroy();
    scene.Frame(0.016f);
    EXPECT_EQ(calls.size(), 1u);  // the aborted job never reaches its handler
}

TEST_F(WordBoardCreatorTest, EmptyListEndsWithAnEmptySuccess) {
    WordBoardCreator creator;
    ASSERT_TRUE(creator.StartCreatingBoard("Empty", {}, Collect("e")));
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return !calls.empty(); }));
    EXPECT_EQ(boards["e"]->boardState, WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(boards["e"]->size, 0);
    EXPECT_TRUE(boards["e"]->wordTiles.empty());
}

TEST_F(WordBoardCreatorTest, JobsFinishedInOneFrameAreHandledLastFirst) {
    WordBoardCreator creator;
    ASSERT_TRUE(creator.StartCreatingBoard("First", Words({"CAT"}), 1, Collect("First")));
    ASSERT_TRUE(creator.StartCreatingBoard("Second", Words({"DOG"}), 1, Collect("Second")));
    // Both nine-cell searches end within microseconds; give the workers ample time before the frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    creator.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(WordBoardCreatorTest, RestartTimeZeroRestartsEveryFrameWithAFreshSeed) {
    constexpr uint32_t kSourceSeed = 1234;
    engine::GeneralRandom::Seed(kSourceSeed);
    WordBoardCreator creator;
    ASSERT_TRUE(creator.StartCreatingBoard("R", Endless(), Collect("r"), int64_t(0)));
    constexpr int kFrames = 10;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Time for the new worker to reach its first placement step and ask for a restart.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        creator.Update();
        EXPECT_EQ(creator.CurrentlyCreatingBoards(), std::vector<std::string>{"R"});
    }
    EXPECT_TRUE(calls.empty());
    // Each restart drew one fresh seed from the general source: find how many draws it made.
    const int32_t next = engine::GeneralRandom::Source().Below(2147483647);
    engine::SeededRandom replay(kSourceSeed);
    int draws = 0;
    while (draws < 100 && replay.Below(2147483647) != next) ++draws;
    // One draw for the start, one per restart.
    EXPECT_GE(draws - 1, kFrames / 2) << "restarts seen: " << draws - 1;
    EXPECT_LE(draws - 1, kFrames);
}

TEST_F(WordBoardCreatorTest, RestartedJobsMoveToTheEndOfTheList) {
    engine::GeneralRandom::Seed(99);
    WordBoardCreator creator;
    ASSERT_TRUE(creator.StartCreatingBoard("A", Endless(), Collect("A"), int64_t(0)));
    ASSERT_TRUE(creator.StartCreatingBoard("B", Endless(), 1, Collect("B")));
    ASSERT_TRUE(creator.StartCreatingBoard("C", Endless(), 2, Collect("C")));
    EXPECT_EQ(creator.CurrentlyCreatingBoards(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_TRUE(RunFramesUntil(
        creator, [&] { return creator.CurrentlyCreatingBoards().front() != "A"; }, 5));
    EXPECT_EQ(creator.CurrentlyCreatingBoards(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(WordBoardCreatorTest, BoardsDoNotDependOnHowManyJobsRunAtOnce) {
    const auto words = Words({"MANGO", "LEMON", "GRAPE", "PEAR", "FIG", "KIWI"});
    constexpr int32_t kJobs = 8;
    WordBoardCreator creator;
    for (int32_t seed = 0; seed < kJobs; ++seed)
        ASSERT_TRUE(creator.StartCreatingBoard("S" + std::to_string(seed), words, seed * 7919 + 3,
                                               Collect("S" + std::to_string(seed))));
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return calls.size() == size_t(kJobs); }));
    BoardSearch search;
    for (int32_t seed = 0; seed < kJobs; ++seed) {
        WordBoard alone;
        alone.words = words;
        alone.randSeed = seed * 7919 + 3;
        ASSERT_EQ(search.Run(alone), WordBoard::BoardState::DoneSuccess);
        const BoardPtr& parallel = boards["S" + std::to_string(seed)];
        ASSERT_EQ(parallel->boardState, WordBoard::BoardState::DoneSuccess);
        EXPECT_EQ(parallel->wordTiles, alone.wordTiles) << "seed " << alone.randSeed;
    }
}

TEST_F(WordBoardCreatorTest, StepBudgetJobGivesTheSearchsBoardForItsFirstSeed) {
    WordBoardCreator creator;
    // Without a budget this seed finds no board for minutes; with one it moves on after a few ms.
    const auto words = Words({"ELEPHANT", "KANGAROO", "GIRAFFE", "DOLPHIN", "PENGUIN", "RABBIT", "OTTER"});
    ASSERT_TRUE(creator.StartCreatingBoardWithRestartSteps("Zoo_1", words, 1438268669, 3000, Collect("a")));
    ASSERT_TRUE(RunFramesUntil(creator, [&] { return !calls.empty(); }));
    const BoardPtr& board = boards["a"];
    ASSERT_EQ(board->boardState, WordBoard::BoardState::DoneSuccess);

    WordBoard same;
    same.id = "Zoo_1";
    same.words = words;
    same.randSeed = 1438268669;
    BoardSearch search;
    int32_t attempts = 0;
    ASSERT_EQ(search.RunWithRestartSteps(same, 3000, &attempts), WordBoard::BoardState::DoneSuccess);
    EXPECT_GT(attempts, 1);
    EXPECT_EQ(board->randSeed, same.randSeed);  // the last attempt's seed
    EXPECT_EQ(board->ToBoardFile(), same.ToBoardFile());

    // A budget must be positive.
    EXPECT_FALSE(creator.StartCreatingBoardWithRestartSteps("Zoo_2", words, 1, 0, Collect("b")));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "Could not start board creation for the id \"Zoo_2\": the step budget must be positive."));
    EXPECT_FALSE(creator.IsCreatingBoard("Zoo_2"));
}

// Ten thousand four-letter words: every step of this search works on a 200 x 200 board and a fitting of
// as many words, nested ever deeper. An abort must still end the worker at once. The bound is on the
// CPU time the worker uses after the abort (its search unwinding, then its buffers freed), not on wall
// time, and in units of this build's own speed, so it holds on a loaded machine and under the
// sanitizers alike.
TEST_F(WordBoardCreatorTest, AbortEndsTheWorkerOfAHugeListAtOnce) {
    // The search returns within a yardstick (BoardSearchStopTest); freeing the megabytes it built takes
    // most of what is left.
    constexpr double kWorkerEndYardsticks = 20;
    const std::vector<std::u16string> words = testing::RandomWords(10000, 4, 5);
    const double yardstick = testing::StepsCpuMs(testing::kYardstickSteps);
    // The worker is the only other thread: its CPU time is the process's less this thread's.
    auto workerCpuMs = [] {
        return testing::CpuMs(CLOCK_PROCESS_CPUTIME_ID) - testing::CpuMs(CLOCK_THREAD_CPUTIME_ID);
    };
    for (int round = 0; round < 2; ++round) {
        WordBoardCreator creator;
        ASSERT_TRUE(creator.StartCreatingBoard("Huge_0", words, 3, Collect("huge")));
        // Let it get deep into the search (longer in the second round).
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 450 * round));
        creator.Update();
        ASSERT_TRUE(creator.IsCreatingBoard("Huge_0"));
        creator.AbortBoardCreation("Huge_0");
        const double atAbort = workerCpuMs();
        EXPECT_FALSE(creator.IsCreatingBoard("Huge_0"));
        ASSERT_TRUE(RunFramesUntil(creator, [&] { return creator.UnreapedWorkers() == 0; }));
        const double used = workerCpuMs() - atAbort;
        std::printf("round %d: the worker used %.2f ms of CPU after the abort; %lld steps take %.2f ms\n",
                    round, used, static_cast<long long>(testing::kYardstickSteps), yardstick);
        EXPECT_LT(used, kWorkerEndYardsticks * yardstick);
        EXPECT_TRUE(calls.empty());
    }
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
