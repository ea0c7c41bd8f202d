// The "ui", "sound" and "links" sections of the scene data, and the screens' text formats.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ui/UIFormat.h"
#include "ui/UISettings.h"

namespace uitest {
namespace {

using namespace QuillmoorGames::WordGame;
using nlohmann::json;

// The parser gets an object with no sections at all, so what is checked is that it succeeds and
// leaves the values a default-built UISettings starts with. Changing one of these defaults means
// changing it here too.
TEST(UISettingsTest, MissingSectionsKeepTheShippedValues) {
    UISettings s;
    std::vector<std::string> errors;
    ASSERT_TRUE(UISettings::Parse(json::object(), "scene.json", s, errors));
    EXPECT_FLOAT_EQ(s.animationSpeed, 380);
    EXPECT_EQ(s.maxSimultaneousSounds, 7);
    EXPECT_TRUE(s.clips.empty());
}

TEST(UISettingsTest, ReadsEverySection) {
    json scene = json::parse(R"({
      "ui": {"animationSpeed": 250, "bannerHeight": 120, "colours": {"text": "#102030"}, "fontSizes": {"row": 44}},
      "sound": {"maxSimultaneousSounds": 4, "clips": {"button": "sounds/button.wav", "LvlDone": ""}},
      "links": {"privacyPolicy": "https://example.com/p", "moreGames": "https://example.com/more"}})");
    UISettings s;
    std::vector<std::string> errors;
    // The message is evaluated only when the assertion fails, so a failed parse must have added at
    // least one error for front() to read.
    ASSERT_TRUE(UISettings::Parse(scene, "scene.json", s, errors)) << errors.front();
    EXPECT_FLOAT_EQ(s.animationSpeed, 250);
    EXPECT_FLOAT_EQ(s.bannerHeight, 120);
    // The first pair of hex digits is red: 0x10 is 16, and 16 / 255 is about 0.063.
    EXPECT_NEAR(s.colours.text.r, 0x10 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(s.fontSizes.row, 44);
    EXPECT_EQ(s.maxSimultaneousSounds, 4);
    ASSERT_EQ(s.clips.size(), 1u);  // an empty path is no clip
    EXPECT_EQ(s.clips["button"], "sounds/button.wav");
    EXPECT_EQ(s.privacyPolicy, "https://example.com/p");
    EXPECT_EQ(s.moreGames, "https://example.com/more");
}

// One broken scene as JSON text, with the complete error message it must give, compared word for
// word.
struct BadCase {
    const char* scene;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadCase's namespace;
// failures then show the JSON instead of raw pointers.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.scene;
}

class UISettingsErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(UISettingsErrorTest, NamesTheFieldAndKeepsTheOldValues) {
    UISettings s;
    // 123 differs from the default of 380, so the last check catches both a rejected value being
    // written and a reset to defaults.
    s.animationSpeed = 123;
    std::vector<std::string> errors;
    EXPECT_FALSE(UISettings::Parse(json::parse(GetParam().scene), "scene.json", s, errors));
    // This must stop the test on a mismatch, because the next line indexes the list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().error);
    EXPECT_FLOAT_EQ(s.animationSpeed, 123);
}

// Each scene holds exactly one mistake, as the test expects a single error. The lower limits
// differ by field: animationSpeed may be 0, while a font size must be above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UISettingsErrorTest,
    ::testing::Values(
        BadCase{R"({"ui": {"animationSpeed": "fast"}})", "scene.json: ui.animationSpeed: expected a number"},
        BadCase{R"({"ui": {"animationSpeed": -1}})",
                "scene.json: ui.animationSpeed: expected a number of at least 0"},
        BadCase{R"({"ui": {"animationSpeed": 1e9}})",
                "scene.json: ui.animationSpeed: expected a number of at most 10000"},
        BadCase{R"({"ui": {"fontSizes": {"title": 5000}}})",
                "scene.json: ui.fontSizes.title: expected a number of at most 1000"},
        BadCase{R"({"ui": {"colours": {"text": "blue"}}})",
                "scene.json: ui.colours.text: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        BadCase{R"({"ui": {"colour": {}}})", "scene.json: ui.colour: unknown field"},
        BadCase{R"({"ui": []})", "scene.json: ui: expected an object"},
        BadCase{R"({"sound": {"maxSimultaneousSounds": 0}})",
                "scene.json: sound.maxSimultaneousSounds: expected a whole number of at least 1"},
        BadCase{R"({"sound": {"clips": {"Buton": "sounds/button.wav"}}})",
                "scene.json: sound.clips.Buton: unknown field"},
        BadCase{R"({"sound": {"clips": {"button": "../../etc/passwd"}}})",
                "scene.json: sound.clips.button: expected a path inside the assets folder"},
        BadCase{R"({"links": {"privacyPolicy": "file:///etc/passwd"}})",
                "scene.json: links.privacyPolicy: expected an http, https or store link, or \"\""},
        BadCase{R"({"ui": {"fontSizes": {"title": 0}}})",
                "scene.json: ui.fontSizes.title: expected a number greater than 0"}));

TEST(UIFormatTest, UpperCasesLatinLettersAndLeavesTheRest) {
    EXPECT_EQ(UIFormat::ToUpper("Big cats"), "BIG CATS");
    EXPECT_EQ(UIFormat::ToUpper("crème brûlée"), "CRÈME BRÛLÉE");
    // Capitals lie at different distances here: ó to Ó is 0x20 code points, but ł (U+0142) to Ł
    // (U+0141) is one.
    EXPECT_EQ(UIFormat::ToUpper("łódź"), "ŁÓDŹ");
    EXPECT_EQ(UIFormat::ToUpper("straße 1-2"), "STRAßE 1-2");
    EXPECT_EQ(UIFormat::ToUpper("日本"), "日本");
    // The byte 0xFF never occurs in UTF-8; it must pass through unchanged and the letter after it
    // still be raised. The literal is split because a hex escape would swallow the following "b"
    // as another digit.
    EXPECT_EQ(UIFormat::ToUpper(std::string("a\xff"
                                            "b")),
              std::string("A\xff"
                          "B"));
}

TEST(UIFormatTest, CountdownAndPercent) {
    EXPECT_EQ(UIFormat::Countdown({(3 * 3600 + 4 * 60 + 5) * 1000LL}), "03:04:05");
    EXPECT_EQ(UIFormat::Countdown({(10 * 3600 + 59) * 1000LL}), "10:00:59");
    EXPECT_EQ(UIFormat::Countdown({(26 * 3600 + 1) * 1000LL}), "1d 02:00:01");  // a wait of days shows them
    EXPECT_EQ(UIFormat::Countdown({(24 * 3600 - 1) * 1000LL}), "23:59:59");
    EXPECT_EQ(UIFormat::Percent(1.0f / 3.0f), "33%");
    // 12.5 and 37.5 are exact in binary, so both are true ties, and they go to the even neighbour:
    // 12 and 38.
    EXPECT_EQ(UIFormat::Percent(0.125f), "12%");
    EXPECT_EQ(UIFormat::Percent(0.375f), "38%");
    // This is NaN, which has no defined conversion to a whole number and so needs its own answer.
    EXPECT_EQ(UIFormat::Percent(0.0f / 0.0f), "0%");
}

// Durations are in seconds and fractions are dropped, not rounded. Minutes gain a leading zero
// only once hours are shown.
TEST(UIFormatTest, PlayTimes) {
    EXPECT_EQ(UIFormat::Duration(0), "0:00");
    EXPECT_EQ(UIFormat::Duration(9.99), "0:09");
    EXPECT_EQ(UIFormat::Duration(154.2), "2:34");
    EXPECT_EQ(UIFormat::Duration(3599), "59:59");
    EXPECT_EQ(UIFormat::Duration(3600 + 5 * 60 + 7), "1:05:07");
    EXPECT_EQ(UIFormat::Duration(-3), "0:00");
    EXPECT_EQ(UIFormat::Duration(0.0 / 0.0), "0:00");
}

TEST(UIFormatTest, LinesOfTipsAndClues) {
    // The limit is inclusive: "tiles would leave others" is exactly 24 characters, while adding
    // "tiles" to the 20 of the first line would make 26.
    EXPECT_EQ(UIFormat::BreakLines("Right word but those tiles would leave others unusable.", 24),
              "Right word but those\ntiles would leave others\nunusable.");
    // A word longer than the limit is kept whole.
    EXPECT_EQ(UIFormat::BreakLines("one", 1), "one");
    EXPECT_EQ(UIFormat::BreakLines("", 10), "");
    // A clue stays on one line while it fits, else two of about equal length.
    EXPECT_EQ(UIFormat::ClueLines("Theme: Up in the sky", 44), "Theme: Up in the sky");
    // The 64 characters split into 32 and 31 around the replaced space. Filling the first line up
    // to 44 would instead leave 41 and 22.
    EXPECT_EQ(UIFormat::ClueLines("Theme: What a crowd is called if you're a wolf, a fish or a lion", 44),
              "Theme: What a crowd is called if\nyou're a wolf, a fish or a lion");
    EXPECT_EQ(UIFormat::ClueLines(std::string(50, 'x'), 44), std::string(50, 'x'));  // nowhere to break
}

TEST(UIFormatTest, Utf16ToUtf8) {
    EXPECT_EQ(UIFormat::FromUtf16(u"CAT"), "CAT");
    EXPECT_EQ(UIFormat::FromUtf16(u"ÉTÉ"), "ÉTÉ");
    // One character outside the basic plane arrives as two UTF-16 units, which must be joined into
    // a single four-byte sequence.
    EXPECT_EQ(UIFormat::FromUtf16(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(UIFormat::FromUtf16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace uitest
