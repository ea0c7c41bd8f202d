// The designers' source files and the scene sections built from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ContentSource.h"
#include "SceneCatalogue.h"

namespace QuillmoorGames::WordGame {
namespace {

namespace fs = std::filesystem;

// Each test gets a small, valid source tree on disk: a catalogue that sets the order, one text
// file per category, and the daily puzzles. ContentSource::Load turns the tree into a content
// object or a list of errors, and ApplyToScene writes that content into scene JSON. The first test
// follows the good tree through to SceneCatalogue, the second breaks one file at a time and looks
// for the matching error, and the third passes scene text that must be rejected.
class ContentSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests in this fixture that run at the
        // same time do not overwrite each other's files.
        dir = fs::temp_directory_path() /
              ("letterloom_content_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run or an earlier SetUp call left behind; a stray category file
        // would itself be an error, since unlisted files are reported.
        fs::remove_all(dir);
        fs::create_directories(dir / "categories");
        Write("catalogue.txt", "# display order\npets\nsea\n");
        Write("categories/pets.txt",
              "name: Pets\ndisplayName: Pets & Friends\ndescription: Animals at home, \"tame\" ones.\nart: "
              "pets\n"
              "\n# easy first\nCAT DOG EMU\nHAMSTER PONY RAT  # a comment\n");
        Write("categories/sea.txt",
              "name: Sea Life\ndisplayName: Sea\ndescription: Under the waves.\nart: sea\nEEL RAY COD\n");
        Write("daily.txt", "Weather: RAIN SNOW WIND HAIL\nNight sky: MOON STAR CLOUD COMET\n");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps "\n" as one byte on each platform. The temporary stream closes at the
        // end of the statement, so the text is on disk before Load reads it.
        std::ofstream((dir / name).string(), std::ios::binary | std::ios::trunc) << text;
    }
    std::optional<ContentSource> Load(std::vector<std::string>& errors) {
        return ContentSource::Load(dir.string(), errors);
    }
    fs::path dir;
};

TEST_F(ContentSourceTest, BuildsTheSceneSectionsAndKeepsTheRest) {
    std::vector<std::string> errors;
    const std::optional<ContentSource> content = Load(errors);
    // ASSERT rather than EXPECT, because content is dereferenced below; the first load error is
    // printed if there is one.
    ASSERT_TRUE(content) << (errors.empty() ? "" : errors[0]);
    // This scene has an empty "categories" and no "dailyPuzzles", so one section has to be filled
    // in place and the other added.
    const std::string scene =
        "{\n \"game\": {\n  \"startingHints\": 3\n },\n \"categories\": [],\n \"links\": {\n  \"moreGames\": "
        "\"\"\n }\n}\n";
    std::string error;
    const std::optional<std::string> built = content->ApplyToScene(scene, error);
    ASSERT_TRUE(built) << error;

    // ordered_json keeps keys in file order; the plain json type would sort them and the order
    // check below would mean nothing.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(*built);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"game", "categories", "links", "dailyPuzzles"}));
    EXPECT_EQ(json["game"]["startingHints"], 3);
    EXPECT_EQ(json["links"]["moreGames"], "");
    const auto& pets = json["categories"][0];
    EXPECT_EQ(pets["name"], "Pets");
    EXPECT_EQ(pets["displayName"], "Pets & Friends");
    EXPECT_EQ(pets["description"], "Animals at home, \"tame\" ones.");
    // The four art paths come from the single "art: pets" field, except that the arrow is shared
    // and does not contain the name.
    EXPECT_EQ(pets["icon"], "art/icons/pets.svg");
    EXPECT_EQ(pets["item_bg"], "art/rows/pets.svg");
    EXPECT_EQ(pets["icon_arrow"], "art/arrow.svg");
    EXPECT_EQ(pets["cat_icon"], "art/cats/pets.svg");
    // One source line makes one level. The blank line and the "# easy first" line make none, and
    // the trailing "# a comment" is cut off after RAT.
    EXPECT_EQ(pets["levelInfos"].dump(),
              R"([{"words":["CAT","DOG","EMU"]},{"words":["HAMSTER","PONY","RAT"]}])");
    EXPECT_EQ(json["categories"][1]["name"], "Sea Life");
    EXPECT_EQ(json["dailyPuzzles"][1].dump(),
              R"({"theme":"Night sky","words":["MOON","STAR","CLOUD","COMET"]})");

    // The tool reads what the builder writes, and building again changes nothing.
    std::vector<std::string> catalogueErrors;
    const std::optional<SceneCatalogue> catalogue = SceneCatalogue::Parse(*built, catalogueErrors);
    ASSERT_TRUE(catalogue) << (catalogueErrors.empty() ? "" : catalogueErrors[0]);
    // Two levels from pets, one from sea and two from daily.txt make 5.
    EXPECT_EQ(catalogue->Levels().size(), 5u);
    // The id is built from name, not displayName: "Sea Life" becomes "Sea_Life", followed by the
    // level's index counted from 0.
    EXPECT_EQ(catalogue->Find("Sea_Life_0")->category, "Sea Life");
    EXPECT_EQ(catalogue->Find("DailyPuzzle_0")->theme, "Weather");
    EXPECT_EQ(content->ApplyToScene(*built, error), built);
}

TEST_F(ContentSourceTest, EveryProblemNamesItsFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"categories/pets.txt", "name: Pets\ndisplayName: Pets\ndescription: d\nart: pets\nCAT cat\n",
         "pets.txt:5: \"cat\" is not a word of capital letters A-Z"},
        {"categories/pets.txt", "name: Pets\ndisplayName: Pets\ndescription: d\nart: pets\nCAT DOG CAT\n",
         "pets.txt:5: \"CAT\" appears twice in the level"},
        {"categories/pets.txt", "name: Pets\ndescription: d\nart: pets\nCAT\n",
         "pets.txt: \"displayName:\" is missing"},
        {"categories/pets.txt", "name: Pets\ncolour: red\ndisplayName: P\ndescription: d\nart: pets\nCAT\n",
         "pets.txt:2: unknown field \"colour\""},
        {"categories/pets.txt", "name: Pets\nname: Dogs\ndisplayName: P\ndescription: d\nart: pets\nCAT\n",
         "pets.txt:2: \"name\" is given twice"},
        {"categories/pets.txt", "name: Pets\ndisplayName: P\ndescription: d\nart: ../x\nCAT\n",
         "pets.txt: art \"../x\" must be lower-case"},
        {"categories/pets.txt", "name: Pets\ndisplayName: P\ndescription: d\nart: pets\n",
         "pets.txt: the category has no levels"},
        {"categories/sea.txt", "name: Pets\ndisplayName: P\ndescription: d\nart: sea\nEEL\n",
         "sea.txt: the name \"Pets\" is used by another category"},
        {"catalogue.txt", "pets\npets\nsea\n", "catalogue.txt:2: \"pets\" is listed twice"},
        {"catalogue.txt", "pets\n../sea\n", "catalogue.txt:2: \"../sea\" must be lower-case"},
        {"catalogue.txt", "pets\n", "sea.txt: not listed in catalogue.txt"},
        {"catalogue.txt", "pets\nsea\nbirds\n", "birds.txt: cannot be read"},
        {"daily.txt", "RAIN SNOW\n", "daily.txt:1: expected \"Theme: WORD WORD ...\""},
        {"daily.txt", "Sky:\n", "daily.txt:1: a level needs at least one word"},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once; calling it again restores the valid tree,
        // so a case's error cannot come from the file broken by the previous case.
        SetUp();
        Write(c.file, c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(Load(errors)) << c.problem;
        std::string all;
        for (const std::string& e : errors) all += e + "\n";
        // The errors are joined and searched for a substring, so a case still passes when its
        // broken file leads to further errors as well.
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.problem << "\n" << all;
    }
}

TEST_F(ContentSourceTest, ABrokenSceneIsRefused) {
    std::vector<std::string> errors;
    const std::optional<ContentSource> content = Load(errors);
    ASSERT_TRUE(content);
    std::string error;
    // "{" is not valid JSON at all, while "[]" below parses but is an array; both must be refused.
    EXPECT_FALSE(content->ApplyToScene("{", error));
    EXPECT_EQ(error, "the scene file is not a JSON object");
    EXPECT_FALSE(content->ApplyToScene("[]", error));
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
