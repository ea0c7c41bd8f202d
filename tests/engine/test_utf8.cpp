// Text from outside: cuts between characters, shortening for display and printable log lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"

using namespace engine::utf8;

namespace {

TEST(Utf8CutTest, NeverSplitsACharacter) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z: 1+2+3+4+1 bytes
    struct Case {
        size_t limit;
        std::string kept;
    } cases[] = {
        {0, ""},
        {1, "a"},
        {2, "a"},
        {3, "a\xC3\xA9"},
        {4, "a\xC3\xA9"},
        {5, "a\xC3\xA9"},
        {6, "a\xC3\xA9\xE2\x82\xAC"},
        {9, "a\xC3\xA9\xE2\x82\xAC"},
        {10, text.substr(0, 10)},
        {11, text},
        {99, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(CutAtCharacter(text, c.limit), c.kept);
    }
}

TEST(Utf8CutTest, ShortenMarksACutWithinTheLimit) {
    EXPECT_EQ(Shorten("short", 5), "short");
    EXPECT_EQ(Shorten("abcdefgh", 6), "abc\u2026");
    EXPECT_EQ(Shorten("\xC3\xA9\xC3\xA9\xC3\xA9", 4), "\u2026");  // no room for a whole é
    EXPECT_EQ(Shorten("\xC3\xA9\xC3\xA9\xC3\xA9", 5), "\xC3\xA9\u2026");
    EXPECT_EQ(Shorten("\xC3\xA9\xC3\xA9\xC3\xA9", 6), "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(Shorten("abcdef", 2), "ab");  // too small for the mark
}

TEST(Utf8PrintableTest, ControlCharactersAndBrokenBytesNeverReachALogLine) {
    struct Case {
        std::string text;
        std::string line;
    } cases[] = {
        {"plain text, caf\xC3\xA9", "plain text, caf\xC3\xA9"},
        {"a\nb\r\tc", "a b  c"},
        {"\x1b[2J\x1b]0;title\x07", " [2J ]0;title "},  // ESC and BEL
        {"x\xC2\x9B"
         "31m\x7fy",
         "x 31m y"},  // C1 CSI and DEL
        {"bad \xFF\xC3 end", "bad ?? end"},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.line);
    const std::string cut = Printable(std::string(10, 'x') + "\xC3\xA9", 11);
    EXPECT_EQ(cut, std::string(10, 'x') + "... (12 bytes)");
}

}  // namespace
