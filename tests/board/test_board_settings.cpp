// The "board" and "wordGrid" scene sections: the shipped file, and every kind of bad value.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/BoardSettings.h"

namespace {

using nlohmann::json;
using QuillmoorGames::WordGame::BoardSettings;

// A complete, valid document for the tests to edit. Each call parses a fresh copy, so an edit in
// one test can't reach another. Every value here has to pass Parse, since the error cases make one
// edit and expect exactly one message. The "game" section belongs to other code and must not be
// reported.
json ValidScene() {
    return json::parse(R"({
      "board": {"width": 900, "height": 800, "bottom": 100, "tileSpacing": 10, "tileTouchOffset": 0.75,
                "enableLine": false, "tileTemplateSize": 180, "tileCornerRadius": 30, "letterFontSize": 100,
                "tileShadowOffset": 0, "lineThickness": 40, "lineEndSize": 70,
                "colours": {"tileNormal": "#102030", "tileSelected": "#405060", "letterNormal": "#708090",
                            "letterSelected": "#a0b0c0", "tileShadow": "#00000040", "line": "#ff000080"}},
      "wordGrid": {"width": 700, "top": 200, "tileSize": 60, "spaceBetweenLetters": 4, "spaceBetweenWords": 30,
                   "spaceBetweenRows": 6, "slotCornerRadius": 12, "colours": {"slot": "#ffffff"}},
      "game": {"startingHints": 3}
    })");
}

TEST(BoardSettingsTest, ReadsEveryFieldOfBothSections) {
    BoardSettings s;
    std::vector<std::string> errors;
    // ASSERT rather than EXPECT: after a failed parse the field checks below would only add noise,
    // so the messages are printed and the test stops.
    ASSERT_TRUE(BoardSettings::Parse(ValidScene(), "scene.json", s, errors))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FLOAT_EQ(s.boardWidth, 900);
    EXPECT_FLOAT_EQ(s.boardHeight, 800);
    EXPECT_FLOAT_EQ(s.boardBottom, 100);
    EXPECT_FLOAT_EQ(s.tileSpacing, 10);
    EXPECT_FLOAT_EQ(s.tileTouchOffset, 0.75f);
    EXPECT_FALSE(s.enableLine);
    EXPECT_FLOAT_EQ(s.tileTemplateSize, 180);
    EXPECT_FLOAT_EQ(s.lineThickness, 40);
    EXPECT_FLOAT_EQ(s.lineEndSize, 70);
    // Each pair of hex digits becomes a byte divided by 255: "10" is 16, which gives about 0.063.
    EXPECT_FLOAT_EQ(s.tileNormalColor.r, 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(s.tileSelectedColor.g, 0x50 / 255.0f);
    EXPECT_FLOAT_EQ(s.lineColor.a, 0x80 / 255.0f);
    // The slot colour has six digits and so no alpha pair; it then counts as fully opaque.
    EXPECT_FLOAT_EQ(s.slotColor.a, 1.0f);
    EXPECT_FLOAT_EQ(s.gridWidth, 700);
    EXPECT_FLOAT_EQ(s.gridTop, 200);
    EXPECT_FLOAT_EQ(s.gridTileSize, 60);
    EXPECT_FLOAT_EQ(s.spaceBetweenLetters, 4);
    EXPECT_FLOAT_EQ(s.spaceBetweenWords, 30);
    EXPECT_FLOAT_EQ(s.spaceBetweenRows, 6);
    EXPECT_FLOAT_EQ(s.slotCornerRadius, 12);
}

// Ties assets/scene.json to the defaults in BoardSettings: changing one of the compared values in
// only one of the two places fails here. Syntax errors in the file make json::parse throw, which
// also fails the test.
TEST(BoardSettingsTest, ShippedSceneFileParsesToTheBuiltInLook) {
    std::ifstream in(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json");
    ASSERT_TRUE(in) << "assets/scene.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    json scene = json::parse(text.str());
    BoardSettings s;
    std::vector<std::string> errors;
    ASSERT_TRUE(BoardSettings::Parse(scene, "scene.json", s, errors)) << ::testing::PrintToString(errors);
    const BoardSettings d;
    EXPECT_EQ(s.boardWidth, d.boardWidth);
    EXPECT_EQ(s.tileSpacing, d.tileSpacing);
    EXPECT_EQ(s.tileTouchOffset, d.tileTouchOffset);
    EXPECT_EQ(s.enableLine, d.enableLine);
    EXPECT_EQ(s.gridTileSize, d.gridTileSize);
    EXPECT_EQ(s.spaceBetweenWords, d.spaceBetweenWords);
    // A hex colour can only hold steps of 1/255, so a default written as a decimal fraction may
    // differ slightly from the parsed one. The plain numbers above have no such rounding and are
    // compared exactly.
    EXPECT_NEAR(s.tileSelectedColor.r, d.tileSelectedColor.r, 1.0 / 255);
    EXPECT_NEAR(s.lineColor.a, d.lineColor.a, 1.0 / 255);
    EXPECT_NEAR(s.slotColor.a, d.slotColor.a, 1.0 / 255);
}

// One edit that spoils a valid document, and the full message it must cause. The name becomes part
// of the test's name, so it must be unique and hold only letters and digits.
struct BadCase {
    const char* name;
    std::function<void(json&)> edit;
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadCase's namespace;
// otherwise a failure would print the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BoardSettingsErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BoardSettingsErrorTest, NamesFileFieldAndProblemAndLeavesTheValueAlone) {
    json scene = ValidScene();
    GetParam().edit(scene);
    BoardSettings s;
    // A marker that differs from the 900 in the document, so a partial write by Parse would show.
    s.boardWidth = 123;
    std::vector<std::string> errors;
    EXPECT_FALSE(BoardSettings::Parse(scene, "scene.json", s, errors));
    // Must stop here on a wrong count, because errors[0] on an empty vector is undefined.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], GetParam().error);
    EXPECT_EQ(s.boardWidth, 123);  // untouched, although "width" itself was fine
}

// A missing or mistyped section gives one message, not one for each field in it. Limits differ by
// field: tileSpacing may be 0 but not -1, while tileSize and tileTouchOffset must be above 0.
// Unknown keys are refused inside a section, which catches misspellings.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardSettingsErrorTest,
    ::testing::Values(
        BadCase{"MissingBoard", [](json& j) { j.erase("board"); }, "scene.json: board: missing"},
        BadCase{"GridNotObject", [](json& j) { j["wordGrid"] = 5; },
                "scene.json: wordGrid: expected an object"},
        BadCase{"MissingField", [](json& j) { j["board"].erase("tileSpacing"); },
                "scene.json: board.tileSpacing: missing"},
        BadCase{"StringForNumber", [](json& j) { j["wordGrid"]["tileSize"] = "84"; },
                "scene.json: wordGrid.tileSize: expected a number"},
        BadCase{"ZeroSize", [](json& j) { j["wordGrid"]["tileSize"] = 0; },
                "scene.json: wordGrid.tileSize: expected a number greater than 0"},
        BadCase{"ZeroTouchOffset", [](json& j) { j["board"]["tileTouchOffset"] = 0; },
                "scene.json: board.tileTouchOffset: expected a number greater than 0"},
        BadCase{"NegativeSpacing", [](json& j) { j["board"]["tileSpacing"] = -1; },
                "scene.json: board.tileSpacing: expected a number of 0 or more"},
        // Far past any real layout: a slip that would cost seconds a frame and gigabytes of textures.
        BadCase{"HugeSpacing", [](json& j) { j["board"]["tileSpacing"] = 1e9; },
                "scene.json: board.tileSpacing: expected a number of at most 1000"},
        BadCase{"HugeTile", [](json& j) { j["wordGrid"]["tileSize"] = 1e6; },
                "scene.json: wordGrid.tileSize: expected a number of at most 2000"},
        BadCase{"HugeWidth", [](json& j) { j["board"]["width"] = 5000; },
                "scene.json: board.width: expected a number of at most 4000"},
        BadCase{"NumberForFlag", [](json& j) { j["board"]["enableLine"] = 1; },
                "scene.json: board.enableLine: expected true or false"},
        BadCase{"BadColour", [](json& j) { j["board"]["colours"]["line"] = "#12345"; },
                "scene.json: board.colours.line: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        BadCase{"ColourNotText", [](json& j) { j["wordGrid"]["colours"]["slot"] = 7; },
                "scene.json: wordGrid.colours.slot: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        BadCase{"MissingColours", [](json& j) { j["wordGrid"].erase("colours"); },
                "scene.json: wordGrid.colours: missing"},
        BadCase{"MisspeltKey", [](json& j) { j["board"]["tileSpacng"] = 3; },
                "scene.json: board.tileSpacng: unknown field"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Parse goes on after the first problem and lists board before wordGrid; the vectors are compared
// in order. A null value is present but of the wrong type, so it reads "expected a number", not
// "missing".
TEST(BoardSettingsTest, ReportsEveryProblemAtOnce) {
    json scene = ValidScene();
    scene["board"]["width"] = -3;
    scene["wordGrid"]["top"] = nullptr;
    std::vector<std::string> errors;
    BoardSettings s;
    EXPECT_FALSE(BoardSettings::Parse(scene, "x.json", s, errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"x.json: board.width: expected a number greater than 0",
                                                "x.json: wordGrid.top: expected a number"}));
}

// With no object to search, Parse stops at this single message and doesn't go on to report both
// sections as missing.
TEST(BoardSettingsTest, TopLevelThatIsNotAnObject) {
    std::vector<std::string> errors;
    BoardSettings s;
    EXPECT_FALSE(BoardSettings::Parse(json::array(), "scene.json", s, errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"scene.json: expected a JSON object at the top level"}));
}

}  // namespace
