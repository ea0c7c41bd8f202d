// Reading the catalogue for the board tool, and the rules the shipped catalogue keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "ContentRules.h"
#include "SceneCatalogue.h"
#include "TestSupport.h"

namespace QuillmoorGames::WordGame {
namespace {

using testing::Words;

// The result is one flat list: the categories' levels in file order, then the daily pool. An id is
// the category name with spaces turned into underscores, plus an underscore and the level's index
// within that category, so the only level of "Big Cats" becomes Big_Cats_0. The index restarts at
// 0 for each category.
TEST(SceneCatalogueTest, ReadsCategoriesThenTheDailyPool) {
    std::vector<std::string> errors;
    const auto catalogue = SceneCatalogue::Parse(R"({
        "categories": [
            {"name": "Animals", "levelInfos": [{"words": ["CAT", "EMU", "DOG"]}, {"words": ["LION"]}]},
            {"name": "Big Cats", "levelInfos": [{"words": ["PUMA"]}]}
        ],
        "dailyPuzzles": [{"words": ["SUN", "MOON"]}],
        "startingHints": 3
    })",
                                                 errors);
    // This must be an ASSERT because the catalogue is dereferenced next. The message reads the
    // first error only if there is one.
    ASSERT_TRUE(catalogue) << (errors.empty() ? "" : errors[0]);
    const auto& levels = catalogue->Levels();
    // Two Animals levels, one Big Cats level and one daily puzzle make four.
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].id, "Animals_0");
    EXPECT_EQ(levels[0].words, Words({"CAT", "EMU", "DOG"}));
    EXPECT_EQ(levels[1].id, "Animals_1");
    EXPECT_EQ(levels[2].id, "Big_Cats_0");
    EXPECT_EQ(levels[3].id, "DailyPuzzle_0");
    EXPECT_EQ(catalogue->Find("DailyPuzzle_0")->words, Words({"SUN", "MOON"}));
    // Animals has indexes 0 and 1, so 2 is the first id past its end. An unknown id gives a null
    // pointer.
    EXPECT_EQ(catalogue->Find("Animals_2"), nullptr);
}

// Each row is one bad input with a fragment of the message it must give. Rows that expect a path
// such as categories[0].levelInfos[0].words[1] pin down that the message leads to the exact
// element.
TEST(SceneCatalogueTest, NamesTheFieldOfEachProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Two rows guard against id clashes: a category called DailyPuzzle would share its ids with
    // the daily pool, and "Big Cats" and "Big_Cats" would both give Big_Cats_0. In the raw strings
    // a backslash reaches the JSON parser as written, so SAY\"HI is read as a word holding a
    // double quote.
    const Case cases[] = {
        {"[1]", "expected a JSON object"},
        {"{", "not valid JSON"},
        {"{}", "categories: missing"},
        {R"({"categories": 5})", "categories: expected an array"},
        {R"({"categories": [{"levelInfos": []}]})", "categories[0].name: expected a string"},
        {R"({"categories": [{"name": "DailyPuzzle", "levelInfos": []}]})",
         "categories[0].name: \"DailyPuzzle\" is reserved"},
        {R"({"categories": [{"name": "A,B", "levelInfos": []}]})",
         "categories[0].name: \"A,B\" must be made of"},
        {R"({"categories": [{"name": "../x", "levelInfos": []}]})",
         "categories[0].name: \"../x\" must be made of"},
        {R"({"categories": [{"name": "Big Cats", "levelInfos": []}, {"name": "Big_Cats", "levelInfos": []}]})",
         "categories[1].name: \"Big_Cats\" gives the same board ids"},
        {R"({"categories": [{"name": "A"}]})", "categories[0].levelInfos: missing"},
        {R"({"categories": [{"name": "A", "levelInfos": [{}]}]})",
         "categories[0].levelInfos[0].words: expected an array"},
        {R"({"categories": [{"name": "A", "levelInfos": [{"words": []}]}]})",
         "a level needs at least one word"},
        {R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", 3]}]}]})",
         "categories[0].levelInfos[0].words[1]: expected a string"},
        {R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", ""]}]}]})",
         "words[1]: \"\" is empty"},
        {R"({"categories": [{"name": "A", "levelInfos": [{"words": ["SAY\"HI"]}]}]})",
         "contains a double quote or a backslash"},
        {R"({"categories": [{"name": "A", "levelInfos": [{"words": ["BACK\\SLASH"]}]}]})",
         "contains a double quote or a backslash"},
        {R"({"categories": [{"name": "A", "levelInfos": [{"words": ["TAB\tBED"]}]}]})",
         "contains a control character"},
        {R"({"categories": [{"name": "A", "levelInfos": [{"words": ["SEA_LION"]}]}]})",
         "contains \",\" or \"_\""},
        {R"({"categories": [{"name": "A", "levelInfos": [{"words": ["CAT", "CAT"]}]}]})",
         "appears twice in the level"},
        {R"({"categories": [], "dailyPuzzles": [{"words": ["A,B"]}]})", "dailyPuzzles[0].words[0]"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(SceneCatalogue::Parse(c.json, errors)) << c.json;
        // Stops here if nothing was reported, since the next line reads the first element.
        ASSERT_FALSE(errors.empty()) << c.json;
        // Only the first error is compared, and by substring, so wording around the fragment may
        // change freely.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.json << " -> " << errors[0];
    }
}

// ------------------------------------------------------------------------------------------------
// The shipped catalogue

nlohmann::json LoadScene() {
    // Reads the raw JSON rather than going through SceneCatalogue, so the tests can check fields
    // such as icon and theme directly. If the file cannot be opened the text stays empty and parse
    // throws, which fails the test.
    std::ifstream in(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Counts bytes, which equals letters because ExpectPlayableLevel holds words to A to Z.
size_t Letters(const nlohmann::json& level) {
    size_t total = 0;
    for (const auto& w : level["words"]) total += w.get<std::string>().size();
    return total;
}

// Side of the smallest square board that holds the letters: 9 give 3, 10 give 4, 36 give 6 and 37
// give 7.
int32_t Side(size_t letters) {
    return static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(letters))));
}

void ExpectPlayableLevel(const nlohmann::json& level, const std::string& where) {
    const auto& words = level["words"];
    // Two words only on a 3 x 3 board (a four- and a five-letter word); at most ten on the largest.
    EXPECT_GE(words.size(), Side(Letters(level)) == 3 ? 2u : 3u) << where;
    EXPECT_LE(words.size(), 10u) << where;
    // Inserting a word already in the set returns false, which is how a repeat is found.
    std::set<std::string> seen;
    for (const auto& w : words) {
        const std::string word = w.get<std::string>();
        EXPECT_TRUE(seen.insert(word).second) << where << ": " << word << " twice";
        EXPECT_GE(word.size(), 3u) << where << ": " << word;
        EXPECT_LE(word.size(), 8u) << where << ": " << word;
        for (char c : word) EXPECT_TRUE(c >= 'A' && c <= 'Z') << where << ": " << word;
    }
}

TEST(ShippedCatalogueTest, CategoriesAreCompleteAndGrowFromTheirStartingSize) {
    const nlohmann::json scene = LoadScene();
    const auto& categories = scene.at("categories");
    ASSERT_GE(categories.size(), 30u);
    size_t levelCount = 0;
    size_t sevenBySeven = 0;
    std::set<std::string> names;
    for (const auto& category : categories) {
        const std::string name = category.at("name").get<std::string>();
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_NE(name, "DailyPuzzle");
        ASSERT_FALSE(name.empty());
        // The cast matters: passing a negative char to isalpha is undefined.
        for (char c : name) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << name;
        std::string lower = name;
        // Art files are named after the category in lower case.
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_FALSE(category.at("displayName").get<std::string>().empty()) << name;
        EXPECT_FALSE(category.at("description").get<std::string>().empty()) << name;
        EXPECT_EQ(category.at("icon"), "art/icons/" + lower + ".svg");
        EXPECT_EQ(category.at("item_bg"), "art/rows/" + lower + ".svg");
        EXPECT_EQ(category.at("icon_arrow"), "art/arrow.svg");
        EXPECT_EQ(category.at("cat_icon"), "art/cats/" + lower + ".svg");

        const auto& levels = category.at("levelInfos");
        // A category short of words ships fewer levels, never a handful.
        ASSERT_GE(levels.size(), 10u) << name;
        // The name was inserted above, so the set's size less one is this category's zero-based
        // position. This relies on names being unique.
        const int32_t position = int32_t(names.size()) - 1;
        levelCount += levels.size();
        if (position == 0) {
            EXPECT_EQ(Letters(levels.front()), 9u) << name << ": the catalogue opens on a full 3 x 3 board";
        }
        EXPECT_GE(Side(Letters(levels.front())), ContentRules::StartSide(ContentRules::Limits(), position))
            << name << ": later categories start bigger";
        // The range of 33 to 49 letters means a board of side 6 or 7; side 7 starts at 37 letters.
        const size_t last = Letters(levels.back());
        EXPECT_TRUE(last >= 33 && last <= 49) << name << ": the last level has " << last << " letters";
        if (Side(last) == 7) ++sevenBySeven;
        for (size_t i = 0; i < levels.size(); ++i) {
            ExpectPlayableLevel(levels[i], name + " level " + std::to_string(i));
            // Levels may stay the same size but never shrink. The first has no predecessor, and i
            // - 1 would wrap around for it.
            if (i > 0) {
                EXPECT_GE(Letters(levels[i]), Letters(levels[i - 1])) << name << " level " << i;
            }
        }
    }
    // Stricter than the minimums above, which alone would allow 30 categories of 10 levels, or
    // 300.
    EXPECT_GE(levelCount, 600u);
    // The later categories end on the largest board.
    EXPECT_GE(sevenBySeven, 10u);
    EXPECT_EQ(Side(Letters(categories.back().at("levelInfos").back())), 7);
}

TEST(ShippedCatalogueTest, DailyPoolHasLargeBoardsWithClues) {
    const nlohmann::json scene = LoadScene();
    const auto& daily = scene.at("dailyPuzzles");
    ASSERT_GE(daily.size(), 365u) << "a year of daily puzzles";
    for (size_t i = 0; i < daily.size(); ++i) {
        const size_t letters = Letters(daily[i]);
        // At least 30 letters means a side of 6 or 7.
        EXPECT_TRUE(letters >= 30 && letters <= 49) << "daily " << i << " has " << letters << " letters";
        // Tighter than the three words ExpectPlayableLevel asks of boards this large.
        EXPECT_GE(daily[i]["words"].size(), 5u) << "daily " << i;
        // The default makes a missing theme fail just as an empty one does.
        EXPECT_FALSE(daily[i].value("theme", "").empty()) << "daily " << i << " has no theme";
        ExpectPlayableLevel(daily[i], "daily " + std::to_string(i));
    }
}

// Runs the shipped file through the real reader, whose rules, such as reserved names and forbidden
// characters, the raw JSON checks above do not exercise.
TEST(ShippedCatalogueTest, ReadsWithoutErrors) {
    std::vector<std::string> errors;
    const auto catalogue = SceneCatalogue::Load(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json", errors);
    EXPECT_TRUE(catalogue) << (errors.empty() ? "" : errors[0]);
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
