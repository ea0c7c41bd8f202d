// Loading the scene file: text that is not usable JSON is reported as one line naming the file,
// never thrown out of the loader (the game reports it and does not start).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// Only a regular file within the cap is read: a link to /dev/zero or an outsized file would cost
// memory without end, and a FIFO would hang the start for ever.
TEST(SceneDataLoadUnreadableTest, RefusesWhatIsNotASmallRegularFileWithoutReadingIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    } cases[] = {
        {"missing", [](const std::string&) {}, "it does not exist"},
        {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "it is a character device, not a regular file"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "it is a FIFO, not a regular file"},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "it is a folder, not a regular file"},
        {"outsized",
         [](const std::string& p) {
             std::ofstream(p) << "{}";
             std::filesystem::resize_file(p, SceneData::kMaxFileBytes + 1);
         },
         "it is larger than 8388608 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Path() + "/scene.json";
        c.make(path);
        SceneData data;
        std::vector<std::string> errors;
        EXPECT_FALSE(SceneData::Load(path, data, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], path + ": cannot be read (" + c.reason + ")");
    }
}

}  // namespace
}  // namespace uitest
