// The window, the frame loop and the app entry point, on SDL's dummy video driver (no display).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/Window.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not survive setenv or unsetenv. A null value removes the variable for as long as
    // this object lives.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed again rather than set
    // to an empty string.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the string literals passed
    // in these tests do.
    const char* name_;
    std::optional<std::string> old_;
};

class SdlAppTest : public ::testing::Test {
  protected:
    // The drivers must be chosen before SDL starts video or audio, which is when it reads these
    // variables. The dummy ones need neither a display nor a sound card.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Resources::SetAssetsRoot(LETTERLOOM_TEST_ASSETS);
    }
};

TEST_F(SdlAppTest, ScreenshotModeRunsTheFramesOnASteppedClockAndWritesThePicture) {
    fs::path png = fs::path(LETTERLOOM_TEST_OUTPUT) / "app_screenshot.png";
    // A picture left by an earlier run would otherwise let the checks below pass without a new one
    // being written.
    fs::remove(png);
    AppOptions options;
    options.width = 90;
    options.height = 160;
    options.screenshotPath = png.string();
    options.frames = 5;
    int builds = 0, frames = 0;
    double firstWall = 0, lastWall = 0;
    options.everyFrame = [&](Scene& scene) {
        double wall = scene.GetClock().WallMilliseconds();
        if (frames++ == 0) firstWall = wall;
        lastWall = wall;
    };
    int code = RunApp(options, [&](Scene& scene) {
        ++builds;
        EXPECT_EQ(scene.ScreenWidth(), 90);
        EXPECT_EQ(scene.ScreenHeight(), 160);
        scene.clearColor = {0.2f, 0.4f, 0.6f, 1};
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(frames, 5);
    // Five frames have four gaps between them, so the clock advances 4 * 1000 / 60, about 66.67
    // ms, however long the run really takes.
    EXPECT_NEAR(lastWall - firstWall, 4 * 1000.0 / 60.0, 1e-3);  // exactly one 60th per frame

    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 90);
    EXPECT_EQ(shot->h, 160);
    // The loaded picture may have another pixel layout; converting to ARGB8888 puts red, green and
    // blue at fixed bit positions for the shifts below.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    // The build callback adds no nodes, so the first pixel shows the clear colour: 0.2, 0.4 and
    // 0.6 times 255 are 51, 102 and 153.
    uint32_t p = static_cast<uint32_t*>(argb->pixels)[0];
    EXPECT_EQ((p >> 16) & 255, 51u);
    EXPECT_EQ((p >> 8) & 255, 102u);
    EXPECT_EQ(p & 255, 153u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
}

TEST_F(SdlAppTest, ScreenshotThatCannotBeWrittenFails) {
    AppOptions options;
    options.width = 10;
    options.height = 10;
    options.frames = 1;
    options.screenshotPath = "/nonexistent-folder/shot.png";
    LogCapture log;
    EXPECT_EQ(RunApp(options, [](Scene&) {}), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// Nothing reads window events in a screenshot run, yet SIGTERM or SIGINT must stop it: between two
// frames, with no picture written and a failure code.
TEST_F(SdlAppTest, ScreenshotRunsStopOnSigtermAndSigint) {
    // Both signals are tried in one process, so a stop request left over from SIGTERM would cut
    // the SIGINT run short of its five frames.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const fs::path png = fs::path(LETTERLOOM_TEST_OUTPUT) / "stopped_screenshot.png";
        fs::remove(png);
        AppOptions options;
        options.width = 16;
        options.height = 16;
        options.frames = 100000;
        options.screenshotPath = png.string();
        int frames = 0;
        options.everyFrame = [&](Scene&) {
            // raise returns only after the signal's handler has run, so the request is pending
            // before frame 5 ends, and a count of 5 afterwards shows that no further frame began.
            if (++frames == 5) std::raise(signal);
        };
        LogCapture log;
        EXPECT_EQ(RunApp(options, [](Scene&) {}), 1);
        EXPECT_EQ(frames, 5);
        EXPECT_FALSE(fs::exists(png));
        const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "Stopped after 5 of 100000 frames; no screenshot was written.");
    }
}

TEST_F(SdlAppTest, WindowModeRunsUntilTheWindowIsClosed) {
    // Without a screenshot path the run opens a window, here at the default size of 540 x 960.
    AppOptions options;
    int frames = 0;
    options.everyFrame = [&](Scene& scene) {
        EXPECT_EQ(scene.ScreenWidth(), 540);
        EXPECT_EQ(scene.ScreenHeight(), 960);
        // The quit event is queued during the third frame, and the loop must find it before a
        // fourth one starts. Closing the window counts as success, so the status is 0.
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    EXPECT_EQ(RunApp(options, [](Scene&) {}), 0);
    EXPECT_EQ(frames, 3);
}

// A run told that it failed (a scripted step that could not be played) ends at once with status 1: a
// screenshot run writes no picture, a window run closes.
TEST_F(SdlAppTest, AFailedRunEndsAtOnceWithStatusOneAndNoPicture) {
    const fs::path png = fs::path(LETTERLOOM_TEST_OUTPUT) / "failed_screenshot.png";
    for (bool screenshot : {true, false}) {
        SCOPED_TRACE(screenshot ? "screenshot" : "window");
        fs::remove(png);
        AppOptions options;
        if (screenshot) {
            options.width = 16;
            options.height = 16;
            options.frames = 100;
            options.screenshotPath = png.string();
        }
        int frames = 0;
        options.everyFrame = [&](Scene&) { ++frames; };
        // The answer turns true once the third callback has run. That frame is not counted as
        // finished, which is why the warning below says 2 although the callback ran 3 times.
        options.failed = [&] { return frames == 3; };
        LogCapture log;
        EXPECT_EQ(RunApp(options, [](Scene&) {}), 1);
        EXPECT_EQ(frames, 3);
        EXPECT_FALSE(fs::exists(png));
        if (screenshot) {
            EXPECT_EQ(log.Texts(LogLevel::Warning),
                      std::vector<std::string>{"Stopped after 2 of 100 frames; no screenshot was written."});
        }
    }
}

TEST_F(SdlAppTest, NoDisplayGivesAClearMessageAndFailure) {
    // The fixture has already selected the dummy driver, so it is overridden with x11, which
    // cannot connect without a DISPLAY. The guards are destroyed in reverse order and restore the
    // variables even if an assertion ends the test early.
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    LogCapture log;
    bool built = false;
    EXPECT_EQ(RunApp({}, [&](Scene&) { built = true; }), 1);
    EXPECT_FALSE(built);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot open the game window"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("--screenshot"), std::string::npos) << errors[0];
}

// Works on a Window directly, without RunApp, so the tests pump events themselves. Scenes get
// pointers to the clock, audio, platform and prefs members; they are locals of the test bodies and
// so are destroyed before what they point to.
class WindowTest : public SdlAppTest {
  protected:
    void SetUp() override {
        SdlAppTest::SetUp();
        // Zero starts SDL with no subsystem, which leaves it to Window::Open to bring up video.
        ASSERT_EQ(SDL_Init(0), 0);
        std::string error;
        window = Window::Open({}, &error);
        ASSERT_NE(window, nullptr) << error;
    }
    void TearDown() override {
        // The window has to go before SDL_Quit, which shuts down the video system that it lives
        // on.
        window.reset();
        SDL_Quit();
    }
    std::unique_ptr<Window> window;
    ManualClock clock;
    RecordingAudio audio;
    RecordingPlatform platform;
    Prefs prefs;
};

TEST_F(WindowTest, FallsBackToSoftwareAndSizesTheSceneInDrawablePixels) {
    EXPECT_FALSE(window->Accelerated());  // the dummy driver has no accelerated renderer
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
    Scene scene({&clock, &audio, &platform, &prefs}, 540, 960);
    // The scene was built at 540 x 960 and learns of the new size through PumpEvents, so it is
    // checked only after a pump.
    SDL_SetWindowSize(window->Native(), 600, 800);
    EXPECT_TRUE(window->PumpEvents(scene));
    EXPECT_EQ(window->DrawableWidth(), 600);
    EXPECT_EQ(scene.ScreenWidth(), 600);
    EXPECT_EQ(scene.ScreenHeight(), 800);
}

TEST_F(WindowTest, QuitEndsThePumpAndScreenshotsWork) {
    Scene scene({&clock, &audio, &platform, &prefs}, 540, 960);
    window->Draw({}, {1, 0, 0, 1});
    fs::path png = fs::path(LETTERLOOM_TEST_OUTPUT) / "window_screenshot.png";
    EXPECT_TRUE(window->SaveScreenshot(png.string()));
    window->Show();
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    SDL_FreeSurface(shot);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(scene));
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndF11TogglesFullScreen) {
    Scene scene({&clock, &audio, &platform, &prefs}, 540, 960);
    struct Case {
        SDL_Keycode key;
        bool repeat;
        bool back;
    };
    // A held Escape must not count as another Back press, and an unrelated key gives none.
    for (const Case& c : {Case{SDLK_ESCAPE, false, true}, Case{SDLK_AC_BACK, false, true},
                          Case{SDLK_ESCAPE, true, false}, Case{SDLK_a, false, false}}) {
        SDL_Event e = KeyDown(c.key, c.repeat);
        SDL_PushEvent(&e);
        EXPECT_TRUE(window->PumpEvents(scene));
        // A key press is visible during the frame after the pump and gone in the next one, which
        // is why Frame runs twice per case.
        scene.Frame(1.0f / 60);
        EXPECT_EQ(scene.KeyPressed(Key::Back), c.back) << SDL_GetKeyName(c.key) << (c.repeat ? " held" : "");
        scene.Frame(1.0f / 60);
        EXPECT_FALSE(scene.KeyPressed(Key::Back)) << "one frame only";
    }
    ASSERT_FALSE(window->Fullscreen());
    for (bool expected : {true, false}) {
        SDL_Event e = KeyDown(SDLK_F11);
        SDL_PushEvent(&e);
        EXPECT_TRUE(window->PumpEvents(scene));
        EXPECT_EQ(window->Fullscreen(), expected);
    }
}

TEST(WindowKeys, KeyboardPlayKeysMapToTheScenesKeys) {
    struct Case {
        SDL_Keycode key;
        int modifiers;
        bool repeat;
        std::optional<Key> expected;
    };
    // Whether a repeat counts depends on the key: a held Left or Backspace still maps, while a
    // held Space or Enter maps to nothing.
    const Case cases[] = {
        {SDLK_UP, 0, false, Key::Up},         {SDLK_DOWN, 0, false, Key::Down},
        {SDLK_LEFT, 0, true, Key::Left},  // held arrows repeat
        {SDLK_RIGHT, 0, false, Key::Right},   {SDLK_SPACE, 0, false, Key::Space},
        {SDLK_SPACE, 0, true, std::nullopt},  // a held Space takes one tile
        {SDLK_RETURN, 0, false, Key::Enter},  {SDLK_KP_ENTER, 0, false, Key::Enter},
        {SDLK_RETURN, 0, true, std::nullopt}, {SDLK_BACKSPACE, 0, true, Key::Backspace},
        {SDLK_TAB, 0, false, Key::Tab},       {SDLK_TAB, KMOD_LSHIFT, false, Key::ShiftTab},
        {SDLK_ESCAPE, 0, false, Key::Back},   {SDLK_a, 0, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Window::GameKey(c.key, c.modifiers, c.repeat), c.expected)
            << SDL_GetKeyName(c.key) << (c.repeat ? " held" : "") << " modifiers " << c.modifiers;
}

TEST_F(WindowTest, TheWindowCannotShrinkBelowTheSmallestPortraitLayout) {
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window->Native(), &w, &h);
    EXPECT_EQ(w, Window::kMinWidth);
    EXPECT_EQ(h, Window::kMinHeight);
    EXPECT_GE(Window::kMinWidth, 360);
    EXPECT_GE(Window::kMinHeight, 540);
    EXPECT_LE(Window::kMinHeight, 600);  // a 900 x 600 window stays possible
    // Even where no window manager keeps to the minimum, the window goes back to it.
    Scene scene({&clock, &audio, &platform, &prefs}, 540, 960);
    // The request is below the minimum in both directions; after one pump the size read back must
    // be the minimum again.
    SDL_SetWindowSize(window->Native(), 200, 300);
    window->PumpEvents(scene);
    SDL_GetWindowSize(window->Native(), &w, &h);
    EXPECT_EQ(w, Window::kMinWidth);
    EXPECT_EQ(h, Window::kMinHeight);
}

}  // namespace
}  // namespace engine::sdl
