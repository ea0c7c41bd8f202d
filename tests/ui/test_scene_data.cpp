// Loading the scene file: text that is not usable JSON is reported as one line naming the file,
// never thrown out of the loader (the game reports it and does not start).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneData.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace QuillmoorGames::WordGame;

struct BadSceneText {
    const char* name;
    std::string text;
    std::string expectedStart;  // of the one error line
};
void PrintTo(const BadSceneText& c, std::ostream* os) {
    *os << c.name;
}

class SceneDataLoadTest : public ::testing::TestWithParam<BadSceneText> {};

TEST_P(SceneDataLoadTest, ReportsTheFileInsteadOfThrowing) {
    TempFolder folder;
    folder.Write("scene.json", GetParam().text);
    SceneData data;
    std::vector<std::string> errors;
    bool ok = true;
    EXPECT_NO_THROW(ok = SceneData::Load(folder.Path() + "/scene.json", data, errors));
    EXPECT_FALSE(ok);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(GetParam().expectedStart, 0), 0u) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    BadText, SceneDataLoadTest,
    ::testing::Values(
        BadSceneText{"SyntaxError", "{\"game\": ", "scene.json: not valid JSON ([json.exception.parse_error"},
        // Syntactically a number, but past the range of a double: the JSON library's error for it
        // is not a parse error.
        BadSceneText{"NumberTooLarge", "{\"board\": {\"width\": 1e400}}",
                     "scene.json: not valid JSON ([json.exception.out_of_range.406]"},
        BadSceneText{"NegativeNumberTooLarge", "[-2e308]",
                     "scene.json: not valid JSON ([json.exception.out_of_range"},
        BadSceneText{"TopLevelNotAnObject", "[1, 2]", "scene.json: expected a JSON object at the top level"}),
    [](const ::testing::TestParamInfo<BadSceneText>& info) { return std::string(info.param.name); });

TEST(SceneDataLoadMissingTest, ReportsAFileThatCannotBeRead) {
    TempFolder folder;
    SceneData data;
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneData::Load(folder.Path() + "/absent.json", data, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], folder.Path() + "/absent.json: cannot be read");
}

}  // namespace
}  // namespace uitest
