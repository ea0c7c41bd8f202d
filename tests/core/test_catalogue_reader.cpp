// The one reader of the level catalogue, which the game's scene parser and the board tool share.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/CatalogueReader.h"
#include "core/Utilities.h"

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

// The game's Utilities::FormatBoardId and the tool's ids are this one rule.
TEST(CatalogueReaderTest, FormatsBoardIdsForTheGameAndTheTool) {
    struct Case {
        const char* category;
        int32_t index;
        const char* expected;
    };
    // Each space becomes one underscore and runs are not collapsed, so "A  B C" with index 1 gives
    // "A__B_C_1". An underscore in the name stays as it is, so "Big Cats" and "Big_Cats" both give
    // "Big_Cats_12"; that collision is what the category name check has to refuse.
    const Case cases[] = {
        {"Animals", 0, "Animals_0"},     {"Big Cats", 12, "Big_Cats_12"}, {"DailyPuzzle", 3, "DailyPuzzle_3"},
        {"A B C", -1, "A_B_C_-1"},       {"A  B C", 1, "A__B_C_1"},       {"", 7, "_7"},
        {"Big_Cats", 12, "Big_Cats_12"},
    };
    for (const Case& c : cases) {
        // Both entry points run against the same table, so a change that reaches only one of them
        // fails here.
        EXPECT_EQ(CatalogueReader::FormatBoardId(c.category, c.index), c.expected) << c.category;
        EXPECT_EQ(Utilities::FormatBoardId(c.category, c.index), c.expected) << c.category;
    }
}

TEST(CatalogueReaderTest, ProblemsNameTheFileOnlyWhenGivenOne) {
    std::vector<std::string> errors;
    CatalogueReader named("scene.json", errors);
    named.Error("game", "missing");
    // An empty source name drops the whole prefix, its colon and space included. Both readers
    // append to the same vector, so the messages stand in call order.
    CatalogueReader bare("", errors);
    bare.Error("game", "missing");
    EXPECT_EQ(errors, (std::vector<std::string>{"scene.json: game: missing", "game: missing"}));
    EXPECT_FALSE(named.Ok());
    EXPECT_FALSE(bare.Ok());
}

// Names are checked against the earlier categories of the same reader: a name, then its board ids.
TEST(CatalogueReaderTest, CategoryNamesFollowTheCatalogueRules) {
    struct Case {
        json category;
        const char* error;  // "" when the name is accepted
    };
    // The order of rows matters: row 2 repeats the name in row 0, and row 3 collides with the
    // board ids of row 1. Expected messages carry the row's own position, so inserting a row means
    // renumbering the ones after it.
    const Case cases[] = {
        {{{"name", "Animals"}}, ""},
        {{{"name", "Big Cats"}}, ""},
        {{{"name", "Animals"}}, "categories[2].name: \"Animals\" is already the name of an earlier category"},
        {{{"name", "Big_Cats"}},
         "categories[3].name: \"Big_Cats\" gives the same board ids as an earlier category"},
        {{{"name", "DailyPuzzle"}}, "categories[4].name: \"DailyPuzzle\" is reserved for the daily puzzle"},
        {{{"name", "Cats/Dogs"}},
         "categories[5].name: \"Cats/Dogs\" must be made of letters, digits, spaces, \"_\" and \"-\""},
        {{{"name", 3}}, "categories[6].name: expected a string"},
        {json::object(), "categories[7].name: missing"},
    };
    std::vector<std::string> errors;
    // One reader serves the whole table because it remembers accepted names; a new one per row
    // would accept rows 2 and 3.
    CatalogueReader reader("", errors);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The reader was given this vector when it was built, so it is emptied in place and each
        // row answers for its own message.
        errors.clear();
        const std::optional<std::string> name =
            reader.CategoryName(c.category, "categories[" + std::to_string(i) + "]");
        if (std::string(c.error).empty()) {
            // An accepted name comes back unchanged: "Big Cats" keeps its space, which only the
            // board id replaces.
            EXPECT_EQ(name, c.category["name"].get<std::string>());
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            EXPECT_FALSE(name) << c.error;
            EXPECT_EQ(errors, std::vector<std::string>{c.error});
        }
    }
}

TEST(CatalogueReaderTest, LevelsLeaveOutWhatCannotBeALevelOrAWord) {
    const json list = json::parse(R"([
        {"words": ["CAT", "EMU"]},
        ["OWL"],
        {"words": ["SEA_LION", "DOG", 7]},
        {"theme": "no words"},
        {"words": []}
    ])");
    std::vector<std::string> errors;
    CatalogueReader reader("scene.json", errors);
    const std::vector<LevelInfo> levels = reader.Levels(list, "dailyPuzzles");
    // Results are packed: entries 1 and 3 yield no level, so levels[1] comes from entry 2 and
    // levels[2] from entry 4. A bad word costs only itself, which is why entry 2 survives with
    // "DOG".
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].words, (std::vector<std::string>{"CAT", "EMU"}));
    EXPECT_EQ(levels[1].words, (std::vector<std::string>{"DOG"}));
    EXPECT_TRUE(levels[2].words.empty());  // the game accepts an empty level; the tool refuses it
    // Messages count positions in the source, refused items included: the 7 is words[2] although
    // "DOG" is the only word kept from that level.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "scene.json: dailyPuzzles[1]: expected an object with \"words\"",
                          "scene.json: dailyPuzzles[2].words[0]: \"SEA_LION\" contains \",\" or \"_\"",
                          "scene.json: dailyPuzzles[2].words[2]: expected a string",
                          "scene.json: dailyPuzzles[3].words: expected an array of words",
                      }));
    EXPECT_TRUE(reader.DailyPuzzles(json::object()).empty());
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
