// The links the platform opens: web and store addresses only.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Platform.h"

using namespace engine;

// Feeds links to a recording platform: accepted ones are kept in opened, refused ones return false
// and leave its count at three, including an https address with a space in it.
TEST(PlatformLinks, OnlyWebAndStoreSchemes) {
    RecordingPlatform p;
    LogCapture log;
    EXPECT_TRUE(p.OpenURL("https://example.org/privacy"));
    EXPECT_TRUE(p.OpenURL("market://details?id=com.x"));
    EXPECT_TRUE(p.OpenURL("itms-apps://itunes.apple.com/app/id1"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "http://", "ftp://x"})
        EXPECT_FALSE(p.OpenURL(bad)) << bad;
    EXPECT_EQ(p.opened.size(), 3u);
}
