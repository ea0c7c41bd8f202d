// The save file's JSON dialect: what the reader accepts, what it refuses, and the lenient reads.
#include <gtest/gtest.h>

#include <string>

#include "core/LenientJsonReader.h"
#include "core/Utilities.h"

namespace QuillmoorGames::WordGame {
namespace {

using namespace std::string_literals;

// The booleans are spelled True and False, which standard JSON does not allow, and there is no
// white space. The round trip compares whole texts, so key order, spelling and spacing here must
// match what the writer puts out.
constexpr const char* kExampleSave =
    "{\"currentHints\":2,\"activeCategory\":\"Animals\",\"activeLevelIndex\":1,\"ActiveDailyPuzzleIndex\":-1,"
    "\"NextDailyPuzzleAt\":\"00010101\",\"LevelsToCompleteBeforeAd\":2,\"savedBoardStates\":[{"
    "\"wordBoardId\":"
    "\"Animals_1\",\"wordBoardSize\":3,\"nextHintIndex\":2,\"words\":[\"CAT\",\"EMU\",\"DOG\"],"
    "\"foundWords\":[True,"
    "False,False],\"tileStates\":[1,1,1,2,2,2,2,2,2],\"tileLetters\":[\"C\",\"A\",\"T\",\"E\",\"M\",\"U\","
    "\"D\",\"O\","
    "\"G\"],\"hintLetters\":[\"1,0\"]}],\"completedLevels\":[\"Animals_0\"]}";

TEST(LenientJsonReader, WriterOutputReadsBackToTheSameBytes) {
    std::string error;
    std::optional<JsonValue> value = LenientJsonReader::Parse(kExampleSave, &error);
    ASSERT_TRUE(value) << error;
    EXPECT_EQ(Utilities::ConvertToJsonString(*value), kExampleSave);
    // Equal text alone would not show how True was held; this pins it down as a real boolean
    // value.
    EXPECT_EQ((*value)["savedBoardStates"].AsList()->at(0)["foundWords"].AsList()->at(0), JsonValue(true));
}

TEST(LenientJsonReader, RawControlCharactersStayInsideTexts) {
    // The s suffix matters: the text holds a NUL byte, and a std::string built from a plain
    // literal would end there, after the first two characters.
    const std::string text = "[\"\0\",\"a\nb\",\"\t\x01\"]"s;
    std::optional<JsonValue> value = LenientJsonReader::Parse(text);
    ASSERT_TRUE(value);
    const JsonValue::List& list = *value->AsList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(*list[0].AsText(), "\0"s);
    EXPECT_EQ(*list[1].AsText(), "a\nb");
    EXPECT_EQ(*list[2].AsText(), "\t\x01");
    // The writer puts control characters out raw as well, not as escapes, so this text also comes
    // back byte for byte.
    EXPECT_EQ(Utilities::ConvertToJsonString(*value), text);
}

TEST(LenientJsonReader, BooleansInAnyCaseAndStandardJson) {
    std::optional<JsonValue> value = LenientJsonReader::Parse(
        "\xEF\xBB\xBF"s +
        "{ \"a\" : [ true , FALSE, True, fAlSe, null ],\r\n \"b\": \"\\u00e9\\n\\\"\\ud83d\\ude00\" }\n");
    ASSERT_TRUE(value);
    const JsonValue::List& a = *(*value)["a"].AsList();
    EXPECT_EQ(a, (JsonValue::List{true, false, true, false, JsonValue()}));
    EXPECT_EQ(*(*value)["b"].AsText(), "\xC3\xA9\n\"\xF0\x9F\x98\x80");
}

TEST(LenientJsonReader, RefusesWhatIsNotJson) {
    const std::string bad[] = {
        "",
        "{",
        "{\"a\":1",
        "{\"a\":1}}",
        "{\"a\" 1}",
        "{a:1}",
        "[1,]x",
        "[1 2]",
        "\"open",
        "[Truth]",
        "[1.5]",
        "[1e3]",
        "[99999999999999999999]",
        "[\"\\x\"]",
        "[\"\\ud800\"]",
        std::string(200, '[') + std::string(200, ']'),
    };
    for (const std::string& text : bad) {
        std::string error;
        EXPECT_FALSE(LenientJsonReader::Parse(text, &error)) << text;
        EXPECT_NE(error.find("at byte"), std::string::npos) << text;
    }
    // The limit is inclusive: nesting of exactly kMaxDepth still parses.
    std::string deepButFine =
        std::string(LenientJsonReader::kMaxDepth, '[') + std::string(LenientJsonReader::kMaxDepth, ']');
    EXPECT_TRUE(LenientJsonReader::Parse(deepButFine));
}

TEST(JsonValue, LenientReadsOfMissingAndTextValues) {
    std::optional<JsonValue> value = LenientJsonReader::Parse(
        "{\"n\":\"42\",\"neg\":-7,\"bad\":\"4x\",\"t\":\"TRUE\",\"f\":\"false\",\"l\":[1],\"big\":"
        "3000000000}");
    ASSERT_TRUE(value);
    const JsonValue& v = *value;
    // A missing key reads as the empty value of the type asked for, while a value that is present
    // but does not convert gives nullopt, or nullptr for a list. Callers can so tell "not there"
    // from "unusable".
    EXPECT_EQ(v["missing"].ReadInt(), 0);
    EXPECT_EQ(v["missing"].ReadText(), "");
    EXPECT_EQ(v["missing"].ReadBool(), false);
    ASSERT_TRUE(v["missing"].ReadList());
    EXPECT_TRUE(v["missing"].ReadList()->empty());
    EXPECT_EQ(v["n"].ReadInt(), 42);
    EXPECT_EQ(v["neg"].ReadInt(), -7);
    EXPECT_EQ(v["neg"].ReadText(), "-7");
    EXPECT_EQ(v["bad"].ReadInt(), std::nullopt);
    // 3000000000 parses as a number, but it is above 2147483647, the largest 32-bit int, so the
    // refusal comes from the read and not from the parser.
    EXPECT_EQ(v["big"].ReadInt(), std::nullopt);
    EXPECT_EQ(v["t"].ReadBool(), true);
    EXPECT_EQ(v["f"].ReadBool(), false);
    EXPECT_EQ(v["n"].ReadBool(), std::nullopt);
    EXPECT_EQ(v["l"].ReadInt(), std::nullopt);
    EXPECT_EQ(v["l"].ReadText(), std::nullopt);
    EXPECT_EQ(v["n"].ReadList(), nullptr);
    // Looking up a key in something that is not an object gives null, so lookups can be chained
    // without checking each level.
    EXPECT_TRUE(v["l"]["x"].IsNull());
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
