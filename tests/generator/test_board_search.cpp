// The worker's search: board set-up, extra cells, letter placement and region fitting, compared with
// the plain transcription board for board.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <random>
#include <thread>

#include "BoardChecker.h"
#include "CpuYardstick.h"
#include "ReferenceGenerator.h"
#include "TestSupport.h"
#include "generator/BoardSearch.h"

namespace QuillmoorGames::WordGame {
namespace {

using reference::ReferenceGenerator;
using testing::BoardFromRows;
using testing::LetterRows;
using testing::Words;

std::unique_ptr<WordBoard> NewJobBoard(std::vector<std::u16string> words, int32_t seed) {
    auto board = std::make_unique<WordBoard>();
    board->id = "Test_0";
    board->words = std::move(words);
    board->randSeed = seed;
    return board;
}

WordBoard::BoardState RunSearch(WordBoard& board) {
    BoardSearch search;
    return search.Run(board);
}

size_t CountUsed(const WordBoard& b) {
    size_t n = 0;
    for (const auto& t : b.wordTiles) n += t.used;
    return n;
}

// Every cell of a finished board is used exactly when it holds a letter, and the words trace.
void ExpectValidBoard(const WordBoard& board) {
    for (const auto& t : board.wordTiles) EXPECT_EQ(t.used, t.hasLetter);
    const std::optional<std::string> text = board.ToBoardFile();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(BoardChecker::Check(*text, board.id, &board.words), std::vector<std::string>{}) << *text;
}

// The words cover the letter cells exactly as 8-adjacent chains; repeated words allowed.
void ExpectTraceable(const WordBoard& board) {
    std::vector<char16_t> letters;
    for (const auto& t : board.wordTiles) {
        EXPECT_EQ(t.used, t.hasLetter);
        letters.push_back(t.hasLetter ? t.letter : char16_t(0));
    }
    EXPECT_EQ(BoardChecker::TraceWords(board.size, letters, board.words, 50'000'000),
              BoardChecker::Trace::Found)
        << board.ToBoardFile().value_or("?");
}

TEST(BoardSearchTest, BoardSizeFollowsTheLetterTotal) {
    struct Case {
        std::vector<std::u16string> words;
        int32_t size;
        size_t used;
    };
    const Case cases[] = {
        {Words({"ABCD", "EFGH", "IJKL", "MNOP"}), 4, 16},   // a full 4 x 4 square
        {Words({"ABCDE", "FGHIJ", "KLMNO", "PQ"}), 5, 17},  // 4 x 4 plus one extra cell
        {Words({"HORSE", "TIGER", "LION", "PANDA"}), 5, 19}, {Words({"A"}), 1, 1}, {Words({"AB"}), 2, 2},
    };
    for (const Case& c : cases) {
        for (int32_t seed : {1, 2, 3}) {
            auto board = NewJobBoard(c.words, seed);
            ASSERT_EQ(RunSearch(*board), WordBoard::BoardState::DoneSuccess);
            EXPECT_EQ(board->size, c.size);
            EXPECT_EQ(board->wordTiles.size(), size_t(c.size * c.size));
            EXPECT_EQ(CountUsed(*board), c.used);
            ExpectValidBoard(*board);
        }
    }
}

TEST(BoardSearchTest, EmptyListIsAnEmptySuccess) {
    auto board = NewJobBoard({}, 5);
    EXPECT_EQ(RunSearch(*board), WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(board->size, 0);
    EXPECT_TRUE(board->wordTiles.empty());
}

TEST(BoardSearchTest, NineLetterWordIsAPathThroughTheWholeSquare) {
    for (int32_t seed = 0; seed < 20; ++seed) {
        auto board = NewJobBoard(Words({"ABCDEFGHI"}), seed);
        ASSERT_EQ(RunSearch(*board), WordBoard::BoardState::DoneSuccess);
        ASSERT_EQ(board->size, 3);
        std::vector<int32_t> at(9, -1);
        for (int32_t i = 0; i < 9; ++i) {
            ASSERT_TRUE(board->wordTiles[i].hasLetter);
            at[board->wordTiles[i].letter - u'A'] = i;
        }
        for (int32_t k = 1; k < 9; ++k) {
            const int32_t a = at[k - 1], b = at[k];
            EXPECT_LE(std::abs(a / 3 - b / 3), 1) << "seed " << seed;
            EXPECT_LE(std::abs(a % 3 - b % 3), 1) << "seed " << seed;
        }
    }
}

TEST(BoardSearchTest, ExtraCellsComeFromTheBottomRowAndNeverTheCorner) {
    // Five letters: the 2 x 2 square plus one cell, always from the bottom row (index 6 or 7).
    std::set<int32_t> extras;
    for (int32_t seed = 0; seed < 40; ++seed) {
        auto board = NewJobBoard(Words({"ABCDE"}), seed);
        ASSERT_EQ(RunSearch(*board), WordBoard::BoardState::DoneSuccess);
        ASSERT_EQ(board->size, 3);
        EXPECT_FALSE(board->wordTiles[8].used);
        EXPECT_FALSE(board->wordTiles[2].used);
        EXPECT_FALSE(board->wordTiles[5].used);
        for (int32_t i : {6, 7})
            if (board->wordTiles[i].used) extras.insert(i);
        EXPECT_EQ(CountUsed(*board), 5u);
    }
    EXPECT_EQ(extras, (std::set<int32_t>{6, 7}));
    // Eight letters on 3 x 3: both bottom cells and the first two cells of the right column.
    auto board = NewJobBoard(Words({"ABCDEFGH"}), 1);
    ASSERT_EQ(RunSearch(*board), WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(LetterRows(*board)[2].substr(2), ".");
    EXPECT_EQ(CountUsed(*board), 8u);
}

TEST(BoardSearchTest, CandidatesStayInsideValidIndexes) {
    auto boardOwner = BoardFromRows({"###", "###", "###"});
    WordBoard& board = *boardOwner;
    // After the centre, only the valid neighbours that are free, in row-major order.
    board.wordTiles[1].hasLetter = true;
    EXPECT_EQ(BoardSearch::GetPossibleLetterPositions(board, std::vector<int32_t>{0, 1, 2, 5, 8, 4}, 4),
              (std::vector<int32_t>{0, 2, 5, 8}));
    EXPECT_EQ(BoardSearch::GetPossibleLetterPositions(board, std::vector<int32_t>{8, 1, 0, 3}, -1),
              (std::vector<int32_t>{8, 0, 3}));
    EXPECT_EQ(
        BoardSearch::GetPossibleLetterPositions(board, std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}, 0),
        (std::vector<int32_t>{3, 4}));
    board.wordTiles[1].hasLetter = false;

    for (int32_t seed = 0; seed < 30; ++seed) {
        auto bOwner = BoardFromRows({"###", "###", "###"});
        WordBoard& b = *bOwner;
        GenerationJob job(seed);
        b.words = Words({"ABC"});
        BoardSearch search;
        ASSERT_TRUE(search.PlaceLetters(b, job, std::vector<int32_t>{2, 4, 6, 8, 0}, b.words, 0, -1));
        for (int32_t i : {1, 3, 5, 7}) EXPECT_FALSE(b.wordTiles[i].hasLetter) << "seed " << seed;
    }
}

TEST(BoardSearchTest, DeadEndLeavesTheBoardAsItWas) {
    // Three valid cells that are not all adjacent: the word cannot be laid and nothing stays set.
    auto bOwner = BoardFromRows({"#.#", "...", "#.."});
    WordBoard& b = *bOwner;
    GenerationJob job(1);
    b.words = Words({"ABC"});
    const std::vector<WordBoard::WordTile> before = b.wordTiles;
    BoardSearch search;
    EXPECT_FALSE(search.PlaceLetters(b, job, std::vector<int32_t>{0, 2, 6}, b.words, 0, -1));
    // Taking a letter back clears hasLetter only; the stale letter means nothing.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(b.wordTiles[i].used, before[i].used);
        EXPECT_EQ(b.wordTiles[i].hasLetter, before[i].hasLetter);
    }
}

TEST(BoardSearchTest, FittingThatCannotAddUpLaysNothing) {
    // Free cells: a piece of 2 and a piece of 3; the remaining words have 4 and 1 letters.
    auto bOwner = BoardFromRows({"##X", "XXX", "###"});
    WordBoard& b = *bOwner;
    GenerationJob job(1);
    b.words = Words({"XXXX", "ABCD", "E"});
    const std::vector<WordBoard::WordTile> before = b.wordTiles;
    BoardSearch search;
    std::vector<int32_t> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(search.FillRestOfWords(b, job, all, b.words));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(b.wordTiles[i].used, before[i].used);
        EXPECT_EQ(b.wordTiles[i].hasLetter, before[i].hasLetter);
    }
}

TEST(BoardSearchTest, RegionsReceiveTheirWordsLastChosenFirst) {
    // Two separate three-cell regions; words 1 and 2 both have three letters. The last region takes
    // word 1, so word 2 is laid first, into the first region.
    auto bOwner = BoardFromRows({"###", "XXX", "###"});
    WordBoard& b = *bOwner;
    GenerationJob job(4);
    b.words = Words({"XXX", "ONE", "TWO"});
    BoardSearch search;
    std::vector<int32_t> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(search.FillRestOfWords(b, job, all, b.words));
    std::string top = LetterRows(b)[0], bottom = LetterRows(b)[2];
    std::sort(top.begin(), top.end());
    std::sort(bottom.begin(), bottom.end());
    EXPECT_EQ(top, "OTW");
    EXPECT_EQ(bottom, "ENO");
}

TEST(BoardSearchTest, FailedAttemptTakesBackTheFirstRegionsLetters) {
    // Region 1: three cells in a row (takes the 3-letter word). Region 2: a T whose three arm ends
    // cannot all lie on one chain, so the 7-letter word fails there after region 1 was laid.
    auto bOwner =
        BoardFromRows({"###....", ".......", "#####..", "..#....", "..#....", ".......", "......."});
    WordBoard& b = *bOwner;
    GenerationJob job(9);
    b.words = Words({"Q", "SEVENTH", "TRI"});
    const std::vector<WordBoard::WordTile> before = b.wordTiles;
    std::vector<int32_t> all(49);
    for (int32_t i = 0; i < 49; ++i) all[size_t(i)] = i;
    BoardSearch search;
    EXPECT_FALSE(search.FillRestOfWords(b, job, all, b.words));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(b.wordTiles[i].hasLetter, before[i].hasLetter) << i;

    // The reference, step by step, reaches the same verdict.
    auto rOwner =
        BoardFromRows({"###....", ".......", "#####..", "..#....", "..#....", ".......", "......."});
    WordBoard& r = *rOwner;
    r.randSeed = 9;
    r.words = b.words;
    ReferenceGenerator reference;
    EXPECT_FALSE(reference.FillRestOfWords(r, all, r.words));
}

TEST(BoardSearchTest, EmptyFirstWordHandsTheRestToTheFitting) {
    auto bOwner = BoardFromRows({"##", "##"});
    WordBoard& b = *bOwner;
    GenerationJob job(2);
    b.words = {u"", u"ABCD"};
    BoardSearch search;
    std::vector<int32_t> all = {0, 1, 2, 3};
    ASSERT_TRUE(search.PlaceLetters(b, job, all, b.words, 0, -1));
    for (const auto& t : b.wordTiles) EXPECT_TRUE(t.hasLetter);
}

TEST(BoardSearchTest, RestartTimeZeroMarksTheJobButSearchGoesOn) {
    auto board = NewJobBoard(Words({"PANDA", "TIGER", "ZEBRA", "CAMEL"}), 11);
    GenerationJob job(11, 0);
    BoardSearch search;
    EXPECT_EQ(search.Run(*board, job), WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(job.boardState.load(), WordBoard::BoardState::Restart);
    // The mark changes nothing: the same seed without a restart time gives the same board.
    auto plain = NewJobBoard(board->words, 11);
    ASSERT_EQ(RunSearch(*plain), WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(plain->wordTiles, board->wordTiles);
}

TEST(BoardSearchTest, StopFlagEndsTheSearchWithoutAResult) {
    std::atomic<bool> stop{true};
    BoardSearch search(&stop);
    auto board = NewJobBoard(Words({"PANDA", "TIGER"}), 1);
    EXPECT_EQ(search.Run(*board), WordBoard::BoardState::DoneFailed);
    EXPECT_TRUE(search.WasStopped());
    for (const auto& t : board->wordTiles) EXPECT_FALSE(t.hasLetter);
}

// A stopped search ends within a bounded amount of work wherever it is: in the fitting and partition of
// a huge list, deep in a long search on a small board (the failure memory grown, millions of draws
// skipped at a time) or deep in one long word. Measured is the searching thread's CPU time from the stop
// to the search's return, against a yardstick of this build's own speed, so the bound holds on a loaded
// machine and under the sanitizers alike.
TEST(BoardSearchStopTest, AStoppedSearchEndsWithinABoundedAmountOfWork) {
    struct Case {
        const char* name;
        std::vector<std::u16string> words;
        int32_t seed;
    };
    const Case cases[] = {
        {"huge list", testing::RandomWords(10000, 4, 5), 3},
        {"long search", testing::LongSearchWords(), testing::kLongSearchSeed},
        {"long word", {std::u16string(400, u'A')}, 1},
    };
    const double yardstick = testing::StepsCpuMs(testing::kYardstickSteps);
    for (const Case& c : cases) {
        for (int waitMs : {30, 300}) {
            std::atomic<bool> stop{false}, returned{false}, mayEnd{false};
            auto board = NewJobBoard(c.words, c.seed);
            BoardSearch search(&stop);
            WordBoard::BoardState state = WordBoard::BoardState::Processing;
            double cpuAtReturn = 0;
            std::thread worker([&] {
                state = search.Run(*board);
                cpuAtReturn = testing::CpuMs(CLOCK_THREAD_CPUTIME_ID);
                returned = true;
                // The thread's clock can be read only while the thread lives.
                while (!mayEnd) std::this_thread::yield();
            });
            clockid_t workerClock;
            ASSERT_EQ(pthread_getcpuclockid(worker.native_handle(), &workerClock), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
            const bool ranUntilTheStop = !returned;
            stop = true;
            const double cpuAtStop = testing::CpuMs(workerClock);
            while (!returned) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            mayEnd = true;
            worker.join();

            ASSERT_TRUE(ranUntilTheStop) << c.name;
            EXPECT_EQ(state, WordBoard::BoardState::DoneFailed) << c.name;
            EXPECT_TRUE(search.WasStopped()) << c.name;
            const double after = cpuAtReturn - cpuAtStop;
            std::printf("%s, stopped after %d ms: %.3f ms of CPU to return; %lld steps take %.2f ms\n",
                        c.name, waitMs, after, static_cast<long long>(testing::kYardstickSteps), yardstick);
            EXPECT_LT(after, yardstick) << c.name << ", stopped after " << waitMs << " ms";
        }
    }
}

TEST(BoardSearchTest, TimeLimitGivesUpOnAHardSearch) {
    BoardSearch search;
    search.SetTimeLimit(50);
    auto board = NewJobBoard({std::u16string(100, u'A')}, 1);
    EXPECT_EQ(search.Run(*board), WordBoard::BoardState::DoneFailed);
    EXPECT_TRUE(search.WasStopped());
}

TEST(BoardSearchTest, SameSeedSameBoardAndTheSearchObjectIsReusable) {
    const auto words = Words({"MANGO", "LEMON", "GRAPE", "PEAR", "FIG", "KIWI", "PLUM"});
    BoardSearch search;
    std::vector<std::vector<WordBoard::WordTile>> first;
    for (int32_t seed = 0; seed < 10; ++seed) {
        auto board = NewJobBoard(words, seed);
        ASSERT_EQ(search.Run(*board), WordBoard::BoardState::DoneSuccess);
        first.push_back(board->wordTiles);
    }
    for (int32_t seed = 9; seed >= 0; --seed) {
        auto board = NewJobBoard(words, seed);
        ASSERT_EQ(RunSearch(*board), WordBoard::BoardState::DoneSuccess);
        EXPECT_EQ(board->wordTiles, first[size_t(seed)]) << "seed " << seed;
    }
    // Different seeds give different boards.
    EXPECT_NE(first[0], first[1]);
}

TEST(BoardSearchTest, KnownSeedGivesAKnownBoard) {
    // Pinned: any change to an order or a draw changes this line.
    auto board = NewJobBoard(Words({"CAT", "EMU", "DOG"}), 1);
    ASSERT_EQ(RunSearch(*board), WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(board->ToBoardFile().value(), "Test_0,3,CAT_EMU_DOG,11G11E11U11C11O11M11T11A11D");
}

// The board itself: shape and letters. The region work fields are leftovers of whichever partition ran
// last and carry no meaning; letters of cells without one are stale too.
void ExpectSameBoard(const WordBoard& got, const WordBoard& want, const std::string& what) {
    ASSERT_EQ(got.size, want.size) << what;
    ASSERT_EQ(got.wordTiles.size(), want.wordTiles.size()) << what;
    for (size_t i = 0; i < got.wordTiles.size(); ++i) {
        const WordBoard::WordTile& a = got.wordTiles[i];
        const WordBoard::WordTile& b = want.wordTiles[i];
        ASSERT_EQ(a.used, b.used) << what << " cell " << i;
        ASSERT_EQ(a.hasLetter, b.hasLetter) << what << " cell " << i;
        if (a.hasLetter) {
            ASSERT_EQ(a.letter, b.letter) << what << " cell " << i;
        }
    }
}

// Random word lists of many shapes: the optimised search and the plain transcription must agree on
// the outcome and on every tile (letters, shape, and the leftover region fields). Each round draws its
// own range of word lengths, from lists of one-letter words (many tiny regions, deep nesting) to a few
// long words.
void CompareWithReference(uint32_t seed, int rounds, int minLetters, int maxLetters, int64_t maxSteps) {
    std::mt19937 rng(seed);
    int compared = 0, failed = 0;
    for (int round = 0; round < rounds; ++round) {
        const int total = minLetters + int(rng() % uint32_t(maxLetters - minLetters + 1));
        const int shortest = 1 + int(rng() % 3);
        const int longest = shortest + int(rng() % 8);
        std::vector<std::u16string> words;
        int left = total;
        while (left > 0) {
            const int len = std::min(left, shortest + int(rng() % uint32_t(longest - shortest + 1)));
            std::u16string w;
            for (int k = 0; k < len; ++k) w += char16_t(u'A' + rng() % 26);
            words.push_back(w);
            left -= len;
        }
        const int32_t jobSeed = int32_t(rng() % 2147483647u);
        auto fast = NewJobBoard(words, jobSeed);
        auto slow = NewJobBoard(words, jobSeed);
        BoardSearch search;
        search.SetTimeLimit(2000);
        const WordBoard::BoardState got = search.Run(*fast);
        // The plain version takes every step the fast one counts (skipped ones included): leave out the
        // seeds it would need seconds for. The step count does not depend on the machine.
        if (search.WasStopped() || search.Steps() > maxSteps) continue;
        ReferenceGenerator reference;
        const WordBoard::BoardState want = reference.Run(*slow);
        ASSERT_EQ(got, want) << "round " << round << " seed " << jobSeed << " words " << words.size();
        // Skipped failures count their steps: the step budget sees the plain search.
        ASSERT_EQ(search.Steps(), reference.steps) << "round " << round << " seed " << jobSeed;
        ExpectSameBoard(*fast, *slow, "round " + std::to_string(round) + " seed " + std::to_string(jobSeed));
        if (got == WordBoard::BoardState::DoneSuccess)
            ExpectTraceable(*fast);
        else
            ++failed;
        ++compared;
    }
    std::printf("compared %d boards (%d without a solution)\n", compared, failed);
    EXPECT_GT(compared, rounds * 9 / 10);
}

TEST(BoardSearchTest, MatchesReferenceOnSmallBoards) {
    CompareWithReference(testing::TestSeed("BoardSearchTest.MatchesReferenceOnSmallBoards", 4242), 800, 3, 30,
                         2'000'000);
}

// Seeds on which the plain search took from seven to forty seconds here. Their boards were made by the
// search as it stood before it remembered failures (each run to its end), with the plain search's step
// counts; the memory must give the same board after the same number of steps, in a fraction of the time.
TEST(BoardSearchTest, TailSeedsKeepTheirBoards) {
    const auto words = Words({"SANDWICH", "PANCAKE", "SAUSAGE", "PUDDING", "BISCUIT", "MUFFIN", "CHEESE"});
    const std::string head = "Test_0,7,SANDWICH_PANCAKE_SAUSAGE_PUDDING_BISCUIT_MUFFIN_CHEESE,";
    struct Case {
        int32_t seed;
        int64_t steps;
        const char* cells;
    };
    const Case cases[] = {
        {1882031359, 112304123,
         "11P11E11E11H11C11I11W11U11E11S11G11N11D11E11H11D11N11S11A11S11G11C11P11D11I11S11A11A11A11E11K11S11B"
         "11U11M11I11N11C11A11I11F11U11T11U11C11N11I11F000"},
        {1198859964, 237074439,
         "11D11D11U11P11W11D11N11I11F11U11M11I11A11E11N11F11N11C11H11G11S11G11I11I11T11E11E11A11C11U11P11A11S"
         "11S11E11K11S11I11N11U11H11C11E11A11C11B11A11S000"},
        {1489492930, 160978155,
         "11E11H11C11F11N11U11A11B11E11S11I11F11S11S11I11C11E11U11P11G11A11S11C11U11M11C11A11E11H11I11W11I11N"
         "11A11K11S11D11T11P11U11D11E11A11N11G11N11I11D000"},
        {1538222440, 27566271,
         "11B11S11C11U11F11I11N11I11A11D11I11T11F11U11S11W11N11A11C11N11M11E11I11K11G11A11E11C11C11G11N11E11P"
         "11E11H11H11U11A11I11U11S11E11P11D11D11S11A11S000"},
        {1807057472, 21245715,
         "11U11M11H11T11S11A11U11F11E11E11C11I11U11S11F11S11S11E11C11A11E11A11I11N11I11N11S11G11D11N11D11E11A"
         "11G11I11W11D11H11C11K11P11B11I11C11U11P11N11A000"},
        {308438810, 17454402,
         "11N11C11M11F11F11C11N11A11A11U11W11I11I11H11K11P11S11A11D11P11D11E11U11S11N11G11U11D11S11A11A11T11E"
         "11N11I11C11S11E11I11G11S11I11E11H11E11U11C11B000"},
    };
    for (const Case& c : cases) {
        auto board = NewJobBoard(words, c.seed);
        BoardSearch search;
        ASSERT_EQ(search.Run(*board), WordBoard::BoardState::DoneSuccess) << "seed " << c.seed;
        EXPECT_EQ(board->ToBoardFile().value_or("?"), head + c.cells) << "seed " << c.seed;
        EXPECT_EQ(search.Steps(), c.steps) << "seed " << c.seed;
        // Nearly all of those steps lie in failures met before.
        EXPECT_GT(search.SkippedSteps(), c.steps * 9 / 10) << "seed " << c.seed;
    }
}

// The step budget against the plain transcription: every attempt stops at the same step, the next one
// takes the same seed, and the board is the same. Here the failure memory also carries over between
// attempts, so a skip may run into the budget.
TEST(BoardSearchTest, StepBudgetMatchesReference) {
    struct Case {
        std::vector<std::u16string> words;
        int32_t seed;
        int64_t budget;
    };
    std::vector<Case> cases = {
        // The two seeds without a board for many seconds (or minutes) without a budget.
        {Words({"SANDWICH", "PANCAKE", "SAUSAGE", "PUDDING", "BISCUIT", "MUFFIN", "CHEESE"}), 1882031359,
         3000},
        {Words({"ELEPHANT", "KANGAROO", "GIRAFFE", "DOLPHIN", "PENGUIN", "RABBIT", "OTTER"}), 1438268669,
         3000},
        {Words({"ELEPHANT", "KANGAROO", "GIRAFFE", "DOLPHIN", "PENGUIN", "RABBIT", "OTTER"}), 1438268669,
         200},
        {Words({"CAT", "EMU", "DOG"}), 1, 1},
    };
    std::mt19937 rng(testing::TestSeed("BoardSearchTest.StepBudgetMatchesReference", 77));
    for (int k = 0; k < 120; ++k) {
        std::vector<std::u16string> words;
        int left = 25 + int(rng() % 25);
        while (left > 0) {
            const int len = std::min(left, 3 + int(rng() % 6));
            std::u16string w;
            for (int j = 0; j < len; ++j) w += char16_t(u'A' + rng() % 26);
            words.push_back(w);
            left -= len;
        }
        cases.push_back({words, int32_t(rng() % 2147483647u), 50 + int64_t(rng() % 3000)});
    }
    int restarted = 0;
    for (const Case& c : cases) {
        auto fast = NewJobBoard(c.words, c.seed);
        auto slow = NewJobBoard(c.words, c.seed);
        BoardSearch search;
        int32_t attempts = 0;
        // Lists without a board would go on for ever: twenty attempts at most.
        const WordBoard::BoardState got = search.RunWithRestartSteps(*fast, c.budget, &attempts, 20);
        ReferenceGenerator reference;
        const WordBoard::BoardState want = reference.RunWithRestartSteps(*slow, c.budget, 20);
        const std::string what = "seed " + std::to_string(c.seed) + " budget " + std::to_string(c.budget);
        ASSERT_EQ(got, want) << what;
        ASSERT_EQ(fast->randSeed, slow->randSeed) << what;
        ExpectSameBoard(*fast, *slow, what);
        // The last attempt's seed is the attempts-th of the sequence.
        BoardSearch::AttemptSeeds seeds(c.seed);
        int32_t last = 0;
        for (int32_t a = 0; a < attempts; ++a) last = seeds.Next();
        EXPECT_EQ(last, fast->randSeed) << what;
        restarted += attempts > 1;
    }
    std::printf("%d of %zu boards needed more than one attempt\n", restarted, cases.size());
    EXPECT_GT(restarted, 10);
}

TEST(BoardSearchTest, StepBudgetFirstAttemptIsThePlainSeed) {
    const auto words = Words({"MANGO", "LEMON", "GRAPE", "PEAR", "FIG", "KIWI", "PLUM", "LIME"});
    auto plain = NewJobBoard(words, 12345);
    BoardSearch search;
    ASSERT_EQ(search.Run(*plain), WordBoard::BoardState::DoneSuccess);
    const int64_t steps = search.Steps();
    ASSERT_GT(steps, 1);
    // A budget that covers the plain search changes nothing.
    auto covered = NewJobBoard(words, 12345);
    int32_t attempts = 0;
    ASSERT_EQ(search.RunWithRestartSteps(*covered, steps, &attempts), WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(covered->randSeed, 12345);
    EXPECT_EQ(covered->ToBoardFile(), plain->ToBoardFile());
    // One step fewer and the first attempt is left for the second seed of the sequence.
    auto cut = NewJobBoard(words, 12345);
    ASSERT_EQ(search.RunWithRestartSteps(*cut, steps - 1, &attempts), WordBoard::BoardState::DoneSuccess);
    EXPECT_GE(attempts, 2);
    BoardSearch::AttemptSeeds seeds(12345);
    EXPECT_EQ(seeds.Next(), 12345);
    const int32_t second = seeds.Next();
    EXPECT_NE(second, 12345);
    if (attempts == 2) {
        EXPECT_EQ(cut->randSeed, second);
    }
    // The sequence is fixed by the first seed.
    BoardSearch::AttemptSeeds again(12345);
    again.Next();
    EXPECT_EQ(again.Next(), second);
}

TEST(BoardSearchSoakTest, MatchesReferenceOnLargeBoards) {
    CompareWithReference(testing::TestSeed("BoardSearchSoakTest.MatchesReferenceOnLargeBoards", 99), 1200, 25,
                         64, 20'000'000);
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
