// Building a catalogue's boards: what is stale, seed records and reproducible rebuilds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BoardChecker.h"
#include "BoardRules.h"
#include "CatalogueBuilder.h"
#include "SeedRecord.h"
#include "TestSupport.h"
#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {
namespace {

namespace fs = std::filesystem;
using testing::Words;

// Binary mode keeps the bytes as written, so boards can be compared exactly. A file that cannot be
// opened reads as an empty string, and a missing board then shows up as a failed comparison.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream creates no folders, so a board can be written here after a
// build has made the output folder, while the seed record goes straight into the folder SetUp
// makes.
void Write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Gives a test its own temporary folder, a small catalogue and quick build options. A test changes
// the options, the scene or the files, calls Build and then reads the results back from disk.
class CatalogueBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so two tests never share boards or a
        // seed record, even when run at the same time.
        dir = fs::temp_directory_path() /
              ("letterloom_builder_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left: an old board or seed record would make the
        // first build find work already done and upset the counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.outDir = (dir / "WordGameBoardFiles").string();
        options.seedsPath = (dir / "board_seeds.json").string();
        options.jobs = 2;
        options.restartMs = 500;
        options.timeoutMs = 60000;
        options.seed = 5;
        // Ids come from the category name, with spaces as underscores, and the level's index from
        // 0: Pets_0, Pets_1 and Sea_Life_0, with DailyPuzzle_0 for the daily puzzle. These are the
        // 4 levels the tests count.
        SetScene(R"({"categories": [
            {"name": "Pets", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["HAMSTER", "RABBIT", "PONY"]}]},
            {"name": "Sea Life", "levelInfos": [{"words": ["CRAB", "SEAL", "SQUID", "OTTER"]}]}],
            "dailyPuzzles": [{"words": ["SUN", "RAIN", "SNOW", "WIND"]}]})");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Swaps the catalogue but leaves the folder alone, so a second call in a test acts as an edit
    // of the scene after boards were built. A failed assertion here leaves this helper, not the
    // test that called it.
    void SetScene(const std::string& json) {
        std::vector<std::string> errors;
        auto parsed = SceneCatalogue::Parse(json, errors);
        ASSERT_TRUE(parsed) << errors[0];
        catalogue = *parsed;
    }

    // A new builder for each call means that nothing is carried over in memory: what a second
    // build knows of the first comes from the board files and the seed record. Outcomes are
    // appended, so a vector used again must be cleared first.
    CatalogueBuilder::Summary Build(std::vector<CatalogueBuilder::Outcome>* outcomes = nullptr) {
        CatalogueBuilder builder;
        // The callback holds the caller's pointer, which has to stay valid until Build returns. It
        // takes no lock, so with two jobs it relies on outcomes being reported one at a time.
        builder.onFinished = [outcomes](const CatalogueBuilder::Outcome& o) {
            if (outcomes) outcomes->push_back(o);
        };
        return builder.Build(catalogue, options);
    }

    fs::path Board(const std::string& id) const { return fs::path(options.outDir) / id; }

    fs::path dir;
    CatalogueBuilder::Options options;
    SceneCatalogue catalogue;
};

TEST_F(CatalogueBuilderTest, BuildsEveryBoardOnceAndRecordsItsSeed) {
    std::vector<CatalogueBuilder::Outcome> outcomes;
    CatalogueBuilder::Summary summary = Build(&outcomes);
    EXPECT_EQ(summary.levels, 4u);
    EXPECT_EQ(summary.built, 4u);
    EXPECT_EQ(summary.failed, 0u);
    EXPECT_TRUE(summary.errors.empty());
    for (const auto& level : catalogue.Levels()) {
        const std::string text = Read(Board(level.id));
        // Check returns the problems it finds. Comparing with an empty list, instead of testing
        // for emptiness, makes a failure print them.
        EXPECT_EQ(BoardChecker::Check(text, level.id, &level.words), std::vector<std::string>{}) << level.id;
        EXPECT_NE(text.back(), '\n');
    }
    EXPECT_TRUE(fs::exists(Board("Sea_Life_0")));
    EXPECT_TRUE(fs::exists(Board("DailyPuzzle_0")));

    // The record is loaded from disk, as a later build would do, and matched with the outcomes by
    // id, so the order in which boards finish does not matter.
    SeedRecord record;
    std::string error;
    ASSERT_TRUE(record.Load(options.seedsPath, error)) << error;
    EXPECT_EQ(record.Size(), 4u);
    for (const auto& o : outcomes) {
        ASSERT_NE(record.Find(o.id), nullptr);
        EXPECT_EQ(record.Find(o.id)->seed, o.seed);
        EXPECT_EQ(record.Find(o.id)->words, catalogue.Find(o.id)->words);
    }

    // Nothing is stale now.
    summary = Build();
    // The same catalogue and options over the files just written: all 4 levels count as up to date
    // and no board is built.
    EXPECT_EQ(summary.built, 0u);
    EXPECT_EQ(summary.upToDate, 4u);
}

TEST_F(CatalogueBuilderTest, RebuildsMissingBoardsFromTheirRecordedSeeds) {
    ASSERT_EQ(Build().built, 4u);
    std::map<std::string, std::string> first;
    for (const auto& level : catalogue.Levels()) first[level.id] = Read(Board(level.id));

    // Just the board goes; its entry in the seed record stays. The rebuild can therefore start
    // from the recorded seed and must give the same bytes, while the other three boards are left
    // alone.
    fs::remove(Board("Pets_1"));
    std::vector<CatalogueBuilder::Outcome> outcomes;
    CatalogueBuilder::Summary summary = Build(&outcomes);
    EXPECT_EQ(summary.built, 1u);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].reproduced);
    EXPECT_EQ(Read(Board("Pets_1")), first["Pets_1"]);

    // Forcing a rebuild of everything reproduces every board as well.
    options.force = true;
    outcomes.clear();
    summary = Build(&outcomes);
    EXPECT_EQ(summary.built, 4u);
    for (const auto& o : outcomes) EXPECT_TRUE(o.reproduced) << o.id;
    for (const auto& [id, text] : first) EXPECT_EQ(Read(Board(id)), text) << id;
}

// The letters of a board file, for reading its lines.
std::vector<char16_t> FileLetters(const std::string& text, int32_t& n) {
    // Text that does not parse gives size 0 and no letters. Tiles without a letter become a null
    // character instead of being skipped, which keeps positions on the grid right: the 17 letters
    // of Pets_1 cannot fill a square board.
    const WordBoard::ParseResult parsed = WordBoard::FromBoardFile(text);
    std::vector<char16_t> letters;
    n = parsed.board ? parsed.board->size : 0;
    if (parsed.board)
        for (const WordBoard::WordTile& tile : parsed.board->wordTiles)
            letters.push_back(tile.hasLetter ? tile.letter : u'\0');
    return letters;
}

TEST_F(CatalogueBuilderTest, ABoardWhoseLineHoldsAScreenedWordIsRebuiltWithTheNextSeed) {
    // Set before the first build, so the original board and its replacement are made under the
    // same step budget.
    options.restartSteps = CatalogueBuilder::kDefaultRestartSteps;
    ASSERT_EQ(Build().built, 4u);
    const std::string before = Read(Board("Pets_1"));
    int32_t n = 0;
    const std::vector<char16_t> letters = FileLetters(before, n);
    const std::string line = BoardRules::Lines(n, letters).front().text.substr(0, 3);

    // The options keep a pointer to this local object, so it has to outlive the builds below.
    ContentLists lists;
    lists.AddScreened(line);  // the first row's first three letters, now taken for a rude word
    options.lists = &lists;
    std::vector<CatalogueBuilder::Outcome> outcomes;
    const CatalogueBuilder::Summary summary = Build(&outcomes);
    EXPECT_EQ(summary.failed, 0u);
    // At least one, not exactly one: another board may happen to hold the same three letters in a
    // line and become stale too.
    ASSERT_GE(summary.built, 1u);
    const std::string after = Read(Board("Pets_1"));
    EXPECT_NE(after, before);
    EXPECT_TRUE(BoardChecker::Check(after, "Pets_1", &catalogue.Find("Pets_1")->words).empty());
    // FileLetters also sets n again, so the lines below are cut to the size of the rebuilt board.
    const std::vector<char16_t> rebuilt = FileLetters(after, n);
    for (const BoardRules::Line& l : BoardRules::Lines(n, rebuilt))
        EXPECT_EQ(l.text.find(line), std::string::npos) << l.name << " " << l.text;
    for (const CatalogueBuilder::Outcome& o : outcomes) {
        if (o.id == "Pets_1") {
            // The recorded seed gives the board that now holds the screened word, so more than one
            // candidate had to be tried.
            EXPECT_GT(o.candidates, 1);
        }
    }

    // The chosen board is up to date, and its recorded seed gives it again at once.
    outcomes.clear();
    // Without force the boards would be up to date and report no outcomes. Forced, each one must
    // be accepted at its first candidate, which shows that the seed recorded is that of the board
    // chosen, not the one the search began with.
    options.force = true;
    ASSERT_EQ(Build(&outcomes).failed, 0u);
    EXPECT_EQ(Read(Board("Pets_1")), after);
    for (const CatalogueBuilder::Outcome& o : outcomes) EXPECT_EQ(o.candidates, 1) << o.id;
}

TEST_F(CatalogueBuilderTest, WithoutAnyBoardMeetingItsTargetsTheNearestIsWrittenAndReported) {
    // Seven A and two B on 3 x 3: some row always reads AAA, whatever the seed.
    SetScene(R"({"categories": [{"name": "Garden", "levelInfos": [{"words": ["AAA", "AAB", "ABA"]}]}]})");
    options.restartSteps = CatalogueBuilder::kDefaultRestartSteps;
    // Caps the search. Three rows share two B, so one row is left with A alone and no candidate
    // can pass; the builder has to give up after exactly 5.
    options.candidates = 5;
    ContentLists lists;
    lists.AddScreened("AAA");
    options.lists = &lists;
    std::vector<CatalogueBuilder::Outcome> outcomes;
    const CatalogueBuilder::Summary summary = Build(&outcomes);
    // A board that misses its targets counts as failed although its file is written, so a failure
    // does not mean that the board is absent.
    EXPECT_EQ(summary.failed, 1u);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].candidates, 5);
    EXPECT_NE(outcomes[0].error.find(
                  "no board of the first 5 seeds meets the level's targets; the nearest is written"),
              std::string::npos)
        << outcomes[0].error;
    EXPECT_TRUE(fs::exists(Board("Garden_0")));
}

TEST_F(CatalogueBuilderTest, ALevelAimsAtTheScoresOfTheTwoBeforeIt) {
    // Level 5 has more letters but shorter words than level 4: on a board that refuses nothing it
    // would score below it, so the builder takes a board with a few refused first traces, within its
    // targets.
    SetScene(R"({"categories": [{"name": "Farm", "levelInfos": [
        {"words": ["COW", "PIG", "HEN"]}, {"words": ["GOAT", "DUCK", "LAMB"]}, {"words": ["MULE", "BARN", "CALF"]},
        {"words": ["HORSE", "SHEEP", "GOOSE", "TRACTOR"]}, {"words": ["FENCE", "WAGON", "BARREL", "HAY", "SILO"]},
        {"words": ["TURKEY", "PIGLET", "ROOSTER", "FARMER"]}]}]})");
    options.restartSteps = CatalogueBuilder::kDefaultRestartSteps;
    // An empty list screens nothing, and the same object is used for building and for measuring,
    // so both judge a board alike.
    ContentLists lists;
    options.lists = &lists;
    ASSERT_EQ(Build().failed, 0u);
    std::map<std::string, double> scores;
    for (const SceneCatalogue::Level& level : catalogue.Levels()) {
        int32_t n = 0;
        const std::vector<char16_t> letters = FileLetters(Read(Board(level.id)), n);
        const BoardRules::Measure m = BoardRules::MeasureBoard(n, letters, level.words, &lists);
        EXPECT_TRUE(BoardRules::Misses(m, BoardRules::TargetsFor(level)).empty()) << level.id;
        scores[level.id] = m.Score();
    }
    EXPECT_TRUE(BoardRules::RampProblems(catalogue, scores).empty());
    // Farm_4 has 23 letters in 5 words: 23 plus twice the mean length of 4.6 is 32.2. Farm_3, with
    // 22 letters in 4 words, comes to 22 + 2 * 5.5 = 33 by the same sum, so Farm_4 needs refusals
    // to keep up.
    EXPECT_GT(scores["Farm_4"], 23 + 2 * 23 / 5.0);  // above what no refusal would give
}

TEST_F(CatalogueBuilderTest, ChangedWordsAndBrokenFilesAreStale) {
    ASSERT_EQ(Build().built, 4u);
    // The old text is read in full before Write truncates the file, so reading and writing one
    // path in a single call works.
    Write(Board("Pets_0"), Read(Board("Pets_0")) + ",x");  // a fifth field: refused
    SetScene(R"({"categories": [
        {"name": "Pets", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["HAMSTER", "RABBIT", "MOUSE"]}]},
        {"name": "Sea Life", "levelInfos": [{"words": ["CRAB", "SEAL", "SQUID", "OTTER"]}]}],
        "dailyPuzzles": [{"words": ["SUN", "RAIN", "SNOW", "WIND"]}]})");
    std::vector<CatalogueBuilder::Outcome> outcomes;
    CatalogueBuilder::Summary summary = Build(&outcomes);
    EXPECT_EQ(summary.built, 2u);
    EXPECT_EQ(summary.upToDate, 2u);
    // Keyed by id because the two boards may finish in either order; at() throws for an id that
    // was not rebuilt, which fails the test.
    std::map<std::string, bool> reproduced;
    for (const auto& o : outcomes) reproduced[o.id] = o.reproduced;
    EXPECT_TRUE(reproduced.at("Pets_0"));   // same words: its recorded seed
    EXPECT_FALSE(reproduced.at("Pets_1"));  // new words: a fresh seed
    const auto words = Words({"HAMSTER", "RABBIT", "MOUSE"});
    EXPECT_EQ(BoardChecker::Check(Read(Board("Pets_1")), "Pets_1", &words), std::vector<std::string>{});
}

TEST_F(CatalogueBuilderTest, StrayFilesAreNotedAndRecordsOfRemovedLevelsDropped) {
    ASSERT_EQ(Build().built, 4u);
    Write(Board("Old_3"), "Old_3,1,A,11A");
    // Pets_0 keeps its words, so its board stays up to date. The other three levels leave the
    // catalogue, and their records must go even though this build makes no board.
    SetScene(R"({"categories": [{"name": "Pets", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}]}]})");
    CatalogueBuilder::Summary summary = Build();
    EXPECT_EQ(summary.upToDate, 1u);
    ASSERT_FALSE(summary.notes.empty());
    bool noted = false;
    for (const auto& n : summary.notes) noted |= n.find("Old_3") != std::string::npos;
    EXPECT_TRUE(noted);
    SeedRecord record;
    std::string error;
    ASSERT_TRUE(record.Load(options.seedsPath, error));
    EXPECT_EQ(record.Size(), 1u);
    EXPECT_NE(record.Find("Pets_0"), nullptr);
}

TEST_F(CatalogueBuilderTest, BadSeedRecordStopsTheBuild) {
    // Valid JSON whose seed is text instead of a number. The build has to stop with one error
    // naming the entry and make no boards, although every board is missing.
    Write(options.seedsPath, "{\"Pets_0\": {\"seed\": \"x\"}}");
    CatalogueBuilder::Summary summary = Build();
    ASSERT_EQ(summary.errors.size(), 1u);
    EXPECT_NE(summary.errors[0].find("Pets_0"), std::string::npos);
    EXPECT_EQ(summary.built, 0u);
}

TEST(SeedRecordTest, SavesSortedAndLoadsBack) {
    const fs::path path = fs::temp_directory_path() / "letterloom_seed_record_test.json";
    SeedRecord record;
    // The fields are seed, step budget and words, with 0 for no budget. B_1 is set before A_0 so
    // that the saved order shows sorting by id, not the order of the calls.
    record.Set("B_1", {42, 0, Words({"SUN"})});
    record.Set("A_0", {-7, 0, Words({"CAT", "DOG"})});
    record.Set("C_2", {9, 3000, Words({"OWL"})});
    std::string error;
    ASSERT_TRUE(record.Save(path.string(), error)) << error;
    // Plain seeds keep the old form; a step budget is written beside its first seed.
    EXPECT_EQ(Read(path),
              "{\n  \"A_0\": {\"seed\":-7,\"words\":[\"CAT\",\"DOG\"]},\n  \"B_1\": "
              "{\"seed\":42,\"words\":[\"SUN\"]},\n  \"C_2\": "
              "{\"restartSteps\":3000,\"seed\":9,\"words\":[\"OWL\"]}\n}\n");
    SeedRecord back;
    ASSERT_TRUE(back.Load(path.string(), error)) << error;
    EXPECT_EQ(back.Find("A_0")->seed, -7);
    EXPECT_EQ(back.Find("A_0")->restartSteps, 0);
    EXPECT_EQ(back.Find("A_0")->words, Words({"CAT", "DOG"}));
    EXPECT_EQ(back.Find("C_2")->restartSteps, 3000);
    // A budget that is not a positive integer is refused.
    for (const char* bad : {"0", "-5", "\"x\"", "1.5"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file. The value is pasted in unquoted, which lets the cases cover zero, a
        // negative, a string and a fraction.
        std::ofstream(path) << "{\"A_0\": {\"seed\": 1, \"restartSteps\": " << bad << ", \"words\": []}}";
        SeedRecord refused;
        EXPECT_FALSE(refused.Load(path.string(), error)) << bad;
        EXPECT_NE(error.find("restartSteps"), std::string::npos) << error;
    }
    fs::remove(path);
    // A missing file is an empty record.
    SeedRecord none;
    EXPECT_TRUE(none.Load(path.string(), error));
    EXPECT_EQ(none.Size(), 0u);
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
