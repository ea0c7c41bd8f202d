// Colours written as hex in the scene data.
#include <gtest/gtest.h>

#include "engine/Math.h"

using namespace engine;

TEST(ColorHex, OnlyHexDigitsAreRead) {
    Color c;
    ASSERT_TRUE(Color::FromHex("#FF8000", c));
    // Six digits leave alpha at 1; hex 80 is 128.
    EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 1));
    ASSERT_TRUE(Color::FromHex("#00000080", c));
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    // Signs and blanks are listed because strtol would accept them within a digit pair.
    for (const char* bad : {"#-1-1-1", "#+f+f+f", "# f f f", "#12345", "#1234567", "FF8000", "#GG0000", ""})
        EXPECT_FALSE(Color::FromHex(bad, c)) << bad;
}
