// The content rules of a catalogue and the word lists they check against.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentRules.h"
#include "WordList.h"

namespace QuillmoorGames::WordGame {
namespace {

namespace fs = std::filesystem;

// A 3 x 3 level, a 4 x 4 one and a 5 x 5 one per category unless a case says otherwise.
SceneCatalogue Parse(const std::string& json) {
    std::vector<std::string> errors;
    std::optional<SceneCatalogue> catalogue = SceneCatalogue::Parse(json, errors);
    EXPECT_TRUE(catalogue) << (errors.empty() ? "" : errors[0]);
    return catalogue.value_or(SceneCatalogue{});
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

WordList Words(std::initializer_list<const char*> words) {
    WordList list;
    for (const char* w : words) list.AddAllowed(w, "test");
    return list;
}

TEST(ContentRulesTest, DerivedFormsAreRecognisedWithoutCatchingUnrelatedWords) {
    struct Case {
        const char* base;
        const char* other;
        bool derived;
    };
    const Case cases[] = {
        {"SNOW", "SNOWY", true},    {"FOG", "FOGGY", true},   {"SUN", "SUNNY", true},
        {"BREEZE", "BREEZY", true}, {"ICE", "ICY", true},     {"STORM", "STORMY", true},
        {"CHILL", "CHILLY", true},  {"SKI", "SKIING", true},  {"HIKE", "HIKING", true},
        {"SWIM", "SWIMMER", true},  {"CAT", "CATS", true},    {"BOX", "BOXES", true},
        {"BERRY", "BERRIES", true}, {"LEAF", "LEAVES", true}, {"KNIFE", "KNIVES", true},
        {"BAKE", "BAKER", true},    {"WOOL", "WOOLEN", true}, {"SKATE", "SKATING", true},
        {"SNOW", "SNOW", false},    {"CAT", "CATTLE", false}, {"PEA", "PEAR", false},
        {"PAN", "PANDA", false},    {"SNOWY", "SNOW", false}, {"TOW", "TOWEL", false},
        {"BOW", "BOWWY", false},    {"STAR", "START", false}, {"ANT", "ANTLER", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::IsDerivedForm(c.base, c.other), c.derived) << c.base << " / " << c.other;
}

TEST(ContentRulesTest, SidesFollowTheGenerator) {
    const std::pair<int64_t, int32_t> cases[] = {{9, 3},  {10, 4}, {16, 4}, {17, 5},
                                                 {36, 6}, {37, 7}, {49, 7}, {50, 8}};
    for (const auto& [letters, side] : cases) EXPECT_EQ(ContentRules::SideFor(letters), side) << letters;
}

TEST(ContentRulesTest, AGoodCatalogueHasNoProblems) {
    const SceneCatalogue catalogue = Parse(R"({"categories": [
        {"name": "Pets", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["HAMSTER", "PONY", "RAT"]}]},
        {"name": "Sea", "levelInfos": [{"words": ["EEL", "RAY", "COD"]}, {"words": ["CRAB", "SEAL", "SQUID"]},
                                      {"words": ["OTTER", "WHALE", "SHARK", "OYSTER", "TUNA"]}]}],
        "dailyPuzzles": [{"theme": "Weather", "words": ["RAIN", "SNOW", "WIND", "HAIL"]},
                         {"theme": "Sky", "words": ["MOON", "STAR", "CLOUD", "COMET"]}]})");
    const WordList words =
        Words({"CAT",  "DOG",  "EMU",   "HAMSTER", "PONY",  "RAT",   "EEL",    "RAY",  "COD",
               "CRAB", "SEAL", "SQUID", "OTTER",   "WHALE", "SHARK", "OYSTER", "TUNA", "RAIN",
               "SNOW", "WIND", "HAIL",  "MOON",    "STAR",  "CLOUD", "COMET"});
    EXPECT_EQ(Joined(ContentRules::Check(catalogue, &words)), "");
}

TEST(ContentRulesTest, EachBrokenRuleIsOneNamedProblem) {
    struct Case {
        const char* name;
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {"short word", R"({"categories": [{"name": "A", "levelInfos": [{"words": ["OX", "CATDOG", "E"]}]}]})",
         "A_0: \"OX\" has 2 letters; words have 3 to 8"},
        {"long word",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT"]}, {"words": ["ELEPHANTS", "OWL"]}]}]})",
         "A_1: \"ELEPHANTS\" has 9 letters"},
        {"lower case", R"({"categories": [{"name": "A", "levelInfos": [{"words": ["Cat", "DOG", "EMU"]}]}]})",
         "A_0: \"Cat\" has characters other than the capital letters A-Z"},
        {"two categories",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}]},
                             {"name": "B", "levelInfos": [{"words": ["EEL", "RAY", "CAT"]}]}]})",
         "B_0: \"CAT\" is also in the category A (A_0); a word belongs to one category"},
        {"plural sibling",
         R"({"categories": [{"name": "W", "levelInfos": [{"words": ["SUN", "DEW", "ICE"]}, {"words": ["FOG", "SUNNY", "HAIL"]}]}]})",
         "W_1: \"SUNNY\" is a form of \"SUN\" (W_0) in the same category"},
        {"first board not 3 x 3",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMUS"]}]}]})",
         "A_0: the first level of a category is a 3 x 3 board, not 4 x 4"},
        {"board shrinks",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["HORSE", "TIGER", "MOOSE", "ZEBRA"]}, {"words": ["LION", "BEAR", "DEER"]}]}]})",
         "A_2: a 4 x 4 board after a 5 x 5 one; boards grow within a category"},
        {"fewer words on a larger board",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["GIRAFFE", "ELEPHANT"]}]}]})",
         "A_1: 2 words on a 4 x 4 board, fewer than a smaller board of the category has (3)"},
        {"larger than 7 x 7",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["ELEPHANT", "GIRAFFES", "CHEETAHS", "PANTHERS", "GORILLAS", "MONKEYS", "BUFFALO"]}]}]})",
         "A_1: 54 letters need a 8 x 8 board; the largest is 7 x 7"},
        {"later category ends smaller",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["LION", "BEAR", "DEER", "WOLF"]}]},
                             {"name": "B", "levelInfos": [{"words": ["EEL", "RAY", "COD"]}]}]})",
         "B: its largest board is 3 x 3, smaller than the 4 x 4 of A before it"},
        {"daily too small", R"({"categories": [], "dailyPuzzles": [{"words": ["SUN", "MOON", "STAR"]}]})",
         "DailyPuzzle_0: 11 letters; daily puzzles have 16 to 36"},
        {"daily too large",
         R"({"categories": [], "dailyPuzzles": [{"words": ["ELEPHANT", "GIRAFFE", "CHEETAH", "PANTHER", "GORILLA", "MONKEY"]}]})",
         "DailyPuzzle_0: 42 letters; daily puzzles have 16 to 36"},
        {"daily repeats",
         R"({"categories": [], "dailyPuzzles": [{"words": ["RAIN", "SNOW", "WIND", "HAIL"]}, {"words": ["HAIL", "WIND", "SNOW", "RAIN"]}]})",
         "DailyPuzzle_1: the same words as DailyPuzzle_0"},
        {"daily theme twice",
         R"({"categories": [], "dailyPuzzles": [{"theme": "Sky", "words": ["RAIN", "SNOW", "WIND", "HAIL"]}, {"theme": "Sky", "words": ["MOON", "STAR", "CLOUD", "COMET"]}]})",
         "DailyPuzzle_1: the theme \"Sky\" is also DailyPuzzle_0"},
        {"daily word of a category board of its size",
         R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["LION", "BEAR", "DEER", "WOLF"]}]}],
             "dailyPuzzles": [{"words": ["RAIN", "SNOW", "WIND", "BEAR"]}]})",
         "DailyPuzzle_0: \"BEAR\" is in a 4 x 4 category level too; daily puzzles use other words"},
        {"daily derived sibling",
         R"({"categories": [], "dailyPuzzles": [{"words": ["RAIN", "RAINY", "WIND", "HAIL"]}]})",
         "DailyPuzzle_0: \"RAINY\" is a form of \"RAIN\""},
    };
    for (const Case& c : cases) {
        const std::string found = Joined(ContentRules::Check(Parse(c.json), nullptr));
        EXPECT_NE(found.find(c.problem), std::string::npos) << c.name << ":\n" << found;
    }
}

TEST(ContentRulesTest, DailyWordsMayRepeatCategoryWordsOfAnotherBoardSize) {
    const SceneCatalogue catalogue = Parse(R"({"categories": [
        {"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["LION", "BEAR", "DEER", "WOLF"]}]}],
        "dailyPuzzles": [{"words": ["TIGER", "CAT", "ZEBRA", "RHINO", "MOOSE"]}]})");
    EXPECT_EQ(Joined(ContentRules::Check(catalogue, nullptr)), "");
}

class WordListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("letterloom_wordlist_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream((dir / name).string(), std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(WordListTest, DictionaryIgnoresCaseAndPossessives) {
    WordList list;
    std::string error;
    ASSERT_TRUE(list.AddDictionary(Write("words", "cat\nCat's\nMars\r\ndog\n\n"), error)) << error;
    EXPECT_TRUE(list.Contains("CAT"));
    EXPECT_TRUE(list.Contains("MARS"));
    EXPECT_TRUE(list.Contains("DOG"));
    EXPECT_FALSE(list.Contains("CATS"));
    EXPECT_EQ(list.DictionarySize(), 3u);
    EXPECT_FALSE(list.AddDictionary((dir / "missing").string(), error));
    EXPECT_NE(error.find("wamerican"), std::string::npos) << error;
}

TEST_F(WordListTest, AllowListNeedsAReasonOnEveryLine) {
    WordList list;
    std::vector<std::string> problems;
    const std::string path = Write("allow.txt",
                                   "# reviewed theme words\n"
                                   "STARDUST  a common word for cosmic dust, missing from the lists\n"
                                   "PEELER\n"
                                   "sushi  lower case\n"
                                   "STARDUST again\n");
    EXPECT_FALSE(list.AddAllowList(path, problems));
    EXPECT_EQ(Joined(problems), path + ":3: \"PEELER\" needs a reason after the word\n" + path +
                                    ":4: \"sushi\" is not a word of capital letters A-Z\n" + path +
                                    ":5: \"STARDUST\" is already allowed at " + path + ":2\n");
    EXPECT_TRUE(list.Contains("STARDUST"));
    EXPECT_FALSE(list.Contains("PEELER"));
}

TEST_F(WordListTest, TheCheckRefusesUnknownWordsAndStaleAllowEntries) {
    WordList list;
    std::string error;
    ASSERT_TRUE(list.AddDictionary(Write("words", "cat\ndog\nemu\nowl\n"), error));
    std::vector<std::string> problems;
    const std::string allow = Write("allow.txt", "DOGGO  test: unused\nOWL  test: in the lists already\n");
    ASSERT_TRUE(list.AddAllowList(allow, problems));
    const SceneCatalogue catalogue = Parse(
        R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "DOG", "EMU"]}, {"words": ["CAT", "ZYX", "OWL"]}]}]})");
    const std::string found = Joined(ContentRules::Check(catalogue, &list));
    EXPECT_NE(found.find("A_1: \"ZYX\" is not in the word lists nor in the allow-list\n"), std::string::npos)
        << found;
    EXPECT_NE(found.find(allow + ":1: \"DOGGO\" is not used by any level: drop it from the allow-list"),
              std::string::npos)
        << found;
    EXPECT_NE(found.find(allow + ":2: \"OWL\" is in the word lists already"), std::string::npos) << found;
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
