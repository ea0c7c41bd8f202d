/*
 * Checks the platform layer against real SDL calls: links go through an opener passed to the
 * constructor, while the screen saver and clipboard are read back from SDL itself. The tests that
 * need video select the dummy driver before starting the video subsystem and quit it at the end,
 * because one later check needs video to be down when it begins.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::sdl {
namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};

class SdlPlatformUrlTest : public ::testing::TestWithParam<UrlCase> {};

// The opener stands in for the system's link handler, so no browser starts.
TEST_P(SdlPlatformUrlTest, OnlyWebAndStoreLinksReachTheSystem) {
    // Declared before the platform because the opener holds a reference to it.
    std::vector<std::string> opened;
    SdlPlatform platform("com.example.game", "2.0", [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Created after the platform, so the warnings counted below come from OpenURL and not from
    // construction.
    LogCapture log;
    const UrlCase& c = GetParam();
    EXPECT_EQ(platform.OpenURL(c.url), c.allowed);
    // An allowed link reaches the opener once, unchanged and without a warning. A refused one
    // never reaches it and leaves exactly one warning.
    if (c.allowed) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], c.url);
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    } else {
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    }
}

// The refused cases cover other schemes, a scheme in capitals, an empty string, a space or newline
// inside an otherwise good link, and a link with no scheme.
INSTANTIATE_TEST_SUITE_P(
    Links, SdlPlatformUrlTest,
    ::testing::Values(UrlCase{"https://example.com/privacy", true}, UrlCase{"http://example.com", true},
                      UrlCase{"market://details?id=com.example.game", true},
                      UrlCase{"itms-apps://itunes.apple.com/app/id1", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"JAVASCRIPT:alert(1)", false}, UrlCase{"", false},
                      UrlCase{"https://example.com/a b", false},
                      UrlCase{"https://example.com/\n--flag", false}, UrlCase{"example.com", false}));

// The link passes the scheme check here, so the false result can only come from the handler.
TEST(SdlPlatform, AFailingHandlerIsReportedAsFailure) {
    SdlPlatform platform("id", "1", [](const std::string&) { return false; });
    EXPECT_FALSE(platform.OpenURL("https://example.com"));
}

TEST(SdlPlatform, DesktopsAreTheDevelopmentPlatform) {
    EXPECT_EQ(SdlPlatform::FromPlatformName("Linux"), RuntimePlatform::DesktopDevelopment);
    EXPECT_EQ(SdlPlatform::FromPlatformName("Windows"), RuntimePlatform::DesktopDevelopment);
    EXPECT_EQ(SdlPlatform::FromPlatformName("Android"), RuntimePlatform::Android);
    EXPECT_EQ(SdlPlatform::FromPlatformName("iOS"), RuntimePlatform::IPhone);
    EXPECT_EQ(SdlPlatform::FromPlatformName("Emscripten"), RuntimePlatform::Web);
    EXPECT_EQ(SdlPlatform::FromPlatformName("Haiku"), RuntimePlatform::Other);
    // With no opener given, the constructor's default is used; nothing is opened here. The Running
    // check holds only when the tests run on a desktop system.
    SdlPlatform platform("com.example.game", "2.0");
    EXPECT_EQ(platform.Running(), RuntimePlatform::DesktopDevelopment);  // this machine
    EXPECT_EQ(platform.AppId(), "com.example.game");
    EXPECT_EQ(platform.Version(), "2.0");
}

TEST(SdlPlatform, KeepAwakeTurnsTheScreenSaverOffAndOn) {
    // SDL picks its video driver during initialisation, so the variable must be set first. The
    // dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlPlatform platform("id", "1");
    platform.SetKeepAwake(true);
    EXPECT_TRUE(platform.KeepAwake());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    platform.SetKeepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    platform.SetMultiTouch(false);
    EXPECT_FALSE(platform.MultiTouch());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlPlatform, SharedTextGoesToTheClipboardWhenThereIsAWindowSystem) {
    SdlPlatform platform("id", "1");
    {
        // Relies on video not being initialised yet. The inner scope ends the capture before the
        // successful share.
        LogCapture log;
        EXPECT_EQ(platform.ShareText("before any window"), ShareOutcome::Failed);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // A newline and four-byte UTF-8 sequences must survive byte for byte. The space after the last
    // escape matters: a hex escape takes every hex digit that follows, so the 2 would otherwise
    // join it.
    const std::string text = "Letterloom daily\n\xF0\x9F\x9F\xA9\xF0\x9F\x9F\xA8 2 words";
    EXPECT_EQ(platform.ShareText(text), ShareOutcome::Copied);
    char* clipboard = SDL_GetClipboardText();
    // Building a std::string from null is undefined, so the test stops here if SDL returns none.
    // The text belongs to the caller and is released with SDL_free.
    ASSERT_NE(clipboard, nullptr);
    EXPECT_EQ(std::string(clipboard), text);
    SDL_free(clipboard);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::sdl
