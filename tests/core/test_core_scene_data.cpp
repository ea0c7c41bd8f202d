// The game core's sections of the scene file: catalogue, daily pool and "game".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/CoreSceneData.h"

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

// The baseline that the failing cases damage in one place, so it has to parse without errors
// itself. The second category omits the description and the art paths, and the second daily puzzle
// omits its theme, to show that these are optional. The names matter too: renaming the first
// category to "Big Cats" or "Big_Cats" must clash with the second. The "board" section has to be
// passed over without complaint.
json ValidScene() {
    return json::parse(R"({
      "categories": [
        {"name": "Animals", "displayName": "Animals", "description": "Furry", "icon": "art/animals.png",
         "item_bg": "art/row.png", "icon_arrow": "art/arrow.png", "cat_icon": "art/animals_big.png",
         "levelInfos": [{"words": ["CAT", "EMU", "DOG"]}, {"words": ["OWL"]}]},
        {"name": "Big Cats", "displayName": "Big cats", "levelInfos": []}
      ],
      "dailyPuzzles": [{"theme": "Up in the sky", "words": ["SUN"]}, {"words": ["SEA"]}],
      "game": {"startingHints": 5, "adLevelCompleteAmount": 3, "dailyPuzzleDisplayName": "Daily",
               "dailyPuzzleIcon": "art/daily.png"},
      "board": {"ignored": "by the core"}
    })");
}

TEST(CoreSceneData, ReadsCatalogueDailyPoolAndGameValues) {
    CoreSceneData data;
    std::vector<std::string> errors;
    // Asserted, not expected, because the reads below index into lists that a failed parse would
    // leave unfilled.
    ASSERT_TRUE(CoreSceneData::Parse(ValidScene(), "scene.json", data, errors));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(data.categoryInfos.size(), 2u);
    const CategoryInfo& animals = *data.categoryInfos[0];
    EXPECT_EQ(animals.name, "Animals");
    EXPECT_EQ(animals.description, "Furry");
    EXPECT_EQ(animals.icon, "art/animals.png");
    EXPECT_EQ(animals.item_bg, "art/row.png");
    EXPECT_EQ(animals.icon_arrow, "art/arrow.png");
    EXPECT_EQ(animals.cat_icon, "art/animals_big.png");
    ASSERT_EQ(animals.levelInfos.size(), 2u);
    EXPECT_EQ(animals.levelInfos[0].words, (std::vector<std::string>{"CAT", "EMU", "DOG"}));
    EXPECT_EQ(data.categoryInfos[1]->displayName, "Big cats");
    // An optional string that is absent reads as "" and adds no error.
    EXPECT_EQ(data.categoryInfos[1]->icon, "");
    EXPECT_TRUE(data.categoryInfos[1]->levelInfos.empty());
    ASSERT_EQ(data.dailyPuzzles.size(), 2u);
    EXPECT_EQ(data.dailyPuzzles[0].theme, "Up in the sky");  // kept for the game screen to show
    EXPECT_EQ(data.dailyPuzzles[1].theme, "");               // a theme is optional
    EXPECT_EQ(animals.levelInfos[0].theme, "");
    EXPECT_EQ(data.startingHints, 5);
    EXPECT_EQ(data.adLevelCompleteAmount, 3);
    EXPECT_EQ(data.dailyPuzzleDisplayName, "Daily");
    EXPECT_EQ(data.dailyPuzzleIcon, "art/daily.png");
}

// One edit to the valid scene and the one message it must cause.
struct BadCase {
    const char* pointer;  // JSON pointer of the value to replace
    json value;           // null with remove = true: delete it
    bool remove;
    // The full text, from the file name through the path of the value to the reason, so rewording
    // a message means changing its row here.
    const char* error;
};

TEST(CoreSceneData, EveryBadFieldIsNamed) {
    // Wrong type and wrong range have separate messages: "5" and 2.5 are not integers, while -1
    // and 2147483647 are integers outside 0 to 99999. Limits are probed one step out, with 0 and
    // 1001 for a range of 1 to 1000 and 81 characters for a limit of 80. A name clash is reported
    // at the later category, so changing categories[0] can put the error on categories[1]. The
    // lone \xC3 byte opens a two-byte UTF-8 sequence that is never finished.
    const BadCase cases[] = {
        {"/game/startingHints", "5", false, "scene.json: game.startingHints: expected an integer"},
        {"/game/startingHints", -1, false,
         "scene.json: game.startingHints: expected an integer from 0 to 99999"},
        {"/game/startingHints", 2147483647, false,
         "scene.json: game.startingHints: expected an integer from 0 to 99999"},
        {"/game/adLevelCompleteAmount", 1001, false,
         "scene.json: game.adLevelCompleteAmount: expected an integer from 1 to 1000"},
        {"/game/startingHints", nullptr, true, "scene.json: game.startingHints: missing"},
        {"/game/adLevelCompleteAmount", 0, false,
         "scene.json: game.adLevelCompleteAmount: expected an integer from 1 to 1000"},
        {"/game/adLevelCompleteAmount", 2.5, false,
         "scene.json: game.adLevelCompleteAmount: expected an integer"},
        {"/game/dailyPuzzleDisplayName", 7, false,
         "scene.json: game.dailyPuzzleDisplayName: expected a string"},
        {"/game/dailyPuzzleIcon", "../outside.png", false,
         "scene.json: game.dailyPuzzleIcon: \"../outside.png\" is not a path inside the assets folder"},
        {"/game", nullptr, true, "scene.json: game: missing"},
        {"/game", json::array(), false, "scene.json: game: expected an object"},
        {"/categories", nullptr, true, "scene.json: categories: missing"},
        {"/categories", json::object(), false, "scene.json: categories: expected an array of categories"},
        {"/categories/0/name", "DailyPuzzle", false,
         "scene.json: categories[0].name: \"DailyPuzzle\" is reserved for the daily puzzle"},
        {"/categories/0/name", "Big Cats", false,
         "scene.json: categories[1].name: \"Big Cats\" is already the name of an earlier category"},
        {"/categories/0/name", "Big_Cats", false,
         "scene.json: categories[1].name: \"Big Cats\" gives the same board ids as an earlier category"},
        {"/categories/0/name", "Cats/Dogs", false,
         "scene.json: categories[0].name: \"Cats/Dogs\" must be made of letters, digits, spaces, \"_\" and "
         "\"-\""},
        {"/categories/0/name", "Say \"hi\"", false,
         "scene.json: categories[0].name: \"Say \"hi\"\" must be made of letters, digits, spaces, \"_\" and "
         "\"-\""},
        {"/categories/0/name", nullptr, true, "scene.json: categories[0].name: missing"},
        {"/categories/0/displayName", nullptr, true, "scene.json: categories[0].displayName: missing"},
        {"/categories/0/icon", 3, false, "scene.json: categories[0].icon: expected a string"},
        {"/categories/0/levelInfos", nullptr, true, "scene.json: categories[0].levelInfos: missing"},
        {"/categories/0/levelInfos", "many", false,
         "scene.json: categories[0].levelInfos: expected an array of levels"},
        {"/categories/0/levelInfos/1", json::array({"OWL"}), false,
         "scene.json: categories[0].levelInfos[1]: expected an object with \"words\""},
        {"/categories/0/levelInfos/1/words/0", 1, false,
         "scene.json: categories[0].levelInfos[1].words[0]: expected a string"},
        // The board tool's word rule: the save file could not hold such words.
        {"/categories/0/levelInfos/1/words/0", "SAY\"HI", false,
         "scene.json: categories[0].levelInfos[1].words[0]: \"SAY\"HI\" contains a double quote or a "
         "backslash"},
        {"/dailyPuzzles/0/words/0", "SEA_LION", false,
         "scene.json: dailyPuzzles[0].words[0]: \"SEA_LION\" contains \",\" or \"_\""},
        {"/dailyPuzzles/0/words/0", "", false, "scene.json: dailyPuzzles[0].words[0]: \"\" is empty"},
        {"/dailyPuzzles", json::object(), false, "scene.json: dailyPuzzles: expected an array of levels"},
        {"/dailyPuzzles/0/theme", 4, false, "scene.json: dailyPuzzles[0].theme: expected a string"},
        {"/dailyPuzzles/0/theme", "Sunny\nday", false,
         "scene.json: dailyPuzzles[0].theme: not one line of valid UTF-8"},
        {"/dailyPuzzles/0/theme", "Sunny \xC3", false,
         "scene.json: dailyPuzzles[0].theme: not one line of valid UTF-8"},
        {"/dailyPuzzles/0/theme", std::string(81, 'a'), false,
         "scene.json: dailyPuzzles[0].theme: longer than 80 characters"},
        {"/dailyPuzzles/0", json::object(), false,
         "scene.json: dailyPuzzles[0].words: expected an array of words"},
    };
    for (const BadCase& c : cases) {
        // Names the row in a failure, since the rows share the checks below.
        SCOPED_TRACE(c.error);
        // A new scene for each row keeps one row's damage out of the next.
        json scene = ValidScene();
        json::json_pointer pointer(c.pointer);
        // A JSON value is erased through its parent: "/game/startingHints" splits into the parent
        // "/game" and the key "startingHints", and for "/game" the parent is the document itself.
        // Erasing by key works on objects only, so a row that removes must point at an object
        // member, not an array element.
        if (c.remove)
            scene[pointer.parent_pointer()].erase(pointer.back());
        else
            scene[pointer] = c.value;
        CoreSceneData data;
        // A marker that differs from the scene's own value of 5. When the fault lies elsewhere, as
        // in dailyPuzzles, that 5 is valid, so finding 99 afterwards shows that Parse did not hand
        // over the good part of a bad scene.
        data.startingHints = 99;
        std::vector<std::string> errors;
        EXPECT_FALSE(CoreSceneData::Parse(scene, "scene.json", data, errors));
        // Exact equality also rules out follow-up errors: with "game" removed, the report is
        // "game: missing" alone, without a message for each field inside it.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_EQ(data.startingHints, 99);  // untouched on failure
    }
}

TEST(CoreSceneData, MissingDailyPoolIsAnEmptyPool) {
    json scene = ValidScene();
    // Unlike "categories" and "game", this section may be left out altogether. If present it must
    // still be an array, as the table above checks with an object.
    scene.erase("dailyPuzzles");
    CoreSceneData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(CoreSceneData::Parse(scene, "scene.json", data, errors));
    EXPECT_TRUE(data.dailyPuzzles.empty());
}

TEST(CoreSceneData, ShippedSceneFileIsValid) {
    const std::string path = std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json";
    // Skipping returns from the test at once, so a tree without the asset is reported as skipped
    // and not as failed.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no shipped scene file yet";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next assertion reports, instead of a throw.
    json scene = json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    ASSERT_TRUE(scene.contains("game"));
    // This has to come before Parse, which treats absent categories as an error. A scene file
    // without "game" fails above, while one without its catalogue is only skipped.
    if (!scene.contains("categories")) GTEST_SKIP() << "the catalogue is not shipped yet";
    CoreSceneData data;
    std::vector<std::string> errors;
    // Expected, not asserted, so that on failure the loop below still runs and lists each problem.
    EXPECT_TRUE(CoreSceneData::Parse(scene, "scene.json", data, errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
    // An empty list is checked for separately, so that a catalogue without categories cannot pass
    // just because it parsed.
    EXPECT_FALSE(data.categoryInfos.empty());
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
