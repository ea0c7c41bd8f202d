// letterloom: the game. Reads assets/scene.json, builds the scene and runs it in a window, or draws
// a number of frames offscreen and writes a screenshot.
//
//   letterloom [--data-dir DIR] [--assets DIR] [--config-url URL] [--size WxH]
//              [--screenshot FILE.png [--frames N]] [--version] [--help]
//
// Also accepted, left out of --help because it exists for screenshots and demos:
//   --script STEPS   scripted player actions (see ScriptDriver.h), e.g.
//                    --script "click:main.categories;wait:1;row:0;wait:1;row:0;wait:1;touch:0"
//   --ui-dump FILE   keeps FILE up to date with the screen shown, the controls' and the unfound
//                    words' window coordinates (see UiDump.h), for the end-to-end test
//   --startup-report prints the start-up's moments (engine/StartupTrace.h) once the first frame is
//                    on screen, and quits (scripts/measure startup)
// Exit codes: 0 success, 1 the game could not run (bad scene file, no display, unwritable data
// folder or screenshot, another game running on the same data folder) or a scripted step failed,
// 2 bad command line.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ads/GameInfo.h"
#include "app/AssetsFolder.h"
#include "app/DataFolder.h"
#include "app/GameScene.h"
#include "app/SceneData.h"
#include "app/ScriptDriver.h"
#include "app/Splash.h"
#include "app/UiDump.h"
#include "core/GameManager.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/StartupTrace.h"
#include "engine/sdl/SdlApp.h"

#ifdef __EMSCRIPTEN__
#include "app/BackKey.h"
#include "engine/web/BrowserPage.h"
#endif

using namespace QuillmoorGames::WordGame;

namespace {

struct Options {
    std::string dataDir;
    // An installed game reads the data installed beside it; a build tree's, the source tree's.
    std::string assets = AssetsFolder::Default(AssetsFolder::RunningExecutable(), LETTERLOOM_INSTALLED_ASSETS,
                                               LETTERLOOM_DEFAULT_ASSETS);
    std::string configUrl;
    std::string size = "540x960";
    std::string screenshot;
    int frames = 60;
    std::string script;
    std::string uiDump;
    bool startupReport = false;
    int width = 540, height = 960;
};

// "WxH" with two to five digits on each side (no regular expression: std::regex alone is a tenth
// of the web build's code).
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    auto side = [&](size_t from, size_t to, int& out) {
        if (to - from < 2 || to - from > 5) return false;
        out = 0;
        for (size_t i = from; i < to; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    return x != std::string::npos && side(0, x, width) && side(x + 1, text.size(), height);
}

// Parses the command line. Returns -1 to go on, or the exit code.
int ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"Letterloom: a word-puzzle game.", "letterloom"};
    app.set_version_flag("--version", std::string("letterloom ") + LETTERLOOM_VERSION);
    app.add_option("--data-dir", o.dataDir,
                   "Folder for save.dat and the preferences (default: per-user folder)")
        ->type_name("DIR");
    app.add_option("--assets", o.assets, "Assets folder (default: " + o.assets + ")")->type_name("DIR");
    app.add_option("--config-url", o.configUrl, "Remote configuration address (http or https)")
        ->type_name("URL");
    app.add_option("--size", o.size, "Window or screenshot size in pixels (default 540x960)")
        ->type_name("WxH");
    auto* shot = app.add_option("--screenshot", o.screenshot, "Draw offscreen, write this PNG and exit")
                     ->type_name("FILE.png");
    app.add_option("--frames", o.frames, "Frames to draw before the screenshot (default 60)")
        ->needs(shot)
        ->type_name("N")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--script", o.script, "Scripted player actions")->group("");
    app.add_option("--ui-dump", o.uiDump, "Write where the controls are to this JSON file")->group("");
    app.add_flag("--startup-report", o.startupReport, "Print the start-up's moments and quit")->group("");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "letterloom: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    auto usage = [&](const std::string& message) {
        std::cerr << "letterloom: " << message << "\n\n" << app.help();
        return 2;
    };
    if (!ParseSize(o.size, o.width, o.height)) return usage("--size: expected WxH, for example 540x960");
    if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
        return usage("--size: each side must be between 64 and 8192 pixels");
    if (!o.configUrl.empty() && o.configUrl.rfind("http://", 0) != 0 && o.configUrl.rfind("https://", 0) != 0)
        return usage("--config-url: expected an http or https address");
    // The picture is always a PNG: a name that promises another format would mislead whoever opens it.
    std::string extension = o.screenshot.size() >= 4 ? o.screenshot.substr(o.screenshot.size() - 4) : "";
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!o.screenshot.empty() && extension != ".png")
        return usage("--screenshot: the picture is written as PNG; give a file name ending in .png");
    return -1;
}

// True when a window could be shown: on Linux an X11 or Wayland display, or a video driver the
// user chose. Without one SDL falls back to an invisible offscreen window, which would look like a
// game that never appears.
bool HaveDisplay() {
#ifdef __linux__
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && v[0];
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

#ifdef __EMSCRIPTEN__
// The page's side of the game: the browser's back button is the game's Back key while there is
// somewhere to go back to.
void ConnectPage(engine::Scene& scene, const GameScene& game) {
    BackKey* backKey = game.backKey;
    engine::web::SetBackHandler([&scene, backKey] {
        if (!backKey || !backKey->Target()) return false;
        scene.PushKey(engine::Key::Back);
        return true;
    });
}
#endif
// What the game runs on, for the whole run. In static storage: in the browser RunApp returns at
// once and the page goes on running the game after main has returned.
struct Run {
    Options options;
    DataFolder::Claimed claimed;
    std::vector<ScriptDriver::Step> steps;
    SceneData data;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<GameScene> game;
    std::unique_ptr<ScriptDriver> driver;
    std::unique_ptr<UiDump> dump;
};

}  // namespace

// The start-up read in the order it happens (about 90 lines): options, script, scene data, display,
// data folder, then the window and its loop; each step is a few lines and ends a failed run with its
// own message and status.
int main(int argc, char** argv) {
    engine::StartupTrace::Mark("main");
    static Run run;
    Options& options = run.options;
    if (int code = ParseCommandLine(argc, argv, options); code >= 0) return code;

    std::vector<ScriptDriver::Step>& steps = run.steps;
    if (!options.script.empty()) {
        std::string error;
        if (!ScriptDriver::Parse(options.script, steps, error)) {
            std::cerr << "letterloom: --script: " << error << "\n";
            return 2;
        }
    }

    engine::Resources::SetAssetsRoot(options.assets);
    const std::string scenePath = options.assets + "/scene.json";
    SceneData& data = run.data;
    std::vector<std::string> errors;
    if (!SceneData::Load(scenePath, data, errors)) {
        for (const std::string& e : errors) std::cerr << e << "\n";
        std::cerr << "letterloom: the scene data is not valid; the game cannot start.\n";
        return 1;
    }
    engine::StartupTrace::Mark("scene data read");

    if (options.screenshot.empty() && !HaveDisplay()) {
        std::cerr
            << "letterloom: no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are not "
               "set).\nRun it in a desktop session, or draw it without a display: letterloom --screenshot "
               "FILE.png\n";
        return 1;
    }

    std::string dataDir = options.dataDir.empty() ? DataFolder::PerUser() : options.dataDir;
    if (dataDir.empty()) {
        std::cerr << "letterloom: no per-user data folder (HOME is not set); pass --data-dir DIR\n";
        return 1;
    }
    // Held for the whole run: a second game on this folder would overwrite this one's progress.
    DataFolder::Claimed& claimed = run.claimed;
    claimed = DataFolder::Claim(dataDir);
    if (claimed.outcome == DataFolder::Claimed::Outcome::CannotCreate) {
        std::cerr << "letterloom: " << claimed.message << "\n";
        return 1;
    }
    if (claimed.outcome == DataFolder::Claimed::Outcome::InUse) {
        engine::sdl::ShowStartProblem("Letterloom is already running", claimed.message,
                                      options.screenshot.empty() && HaveDisplay());
        return 1;
    }
    if (!claimed.message.empty()) engine::Log::Warning(claimed.message);
    GameManager::SetDataFolder(dataDir);
    run.prefs = std::make_unique<engine::Prefs>(dataDir + "/prefs.json");

    engine::sdl::AppOptions app;
    app.width = options.width;
    app.height = options.height;
    app.screenshotPath = options.screenshot;
    app.frames = options.frames;
    app.version = LETTERLOOM_VERSION;
    app.prefs = run.prefs.get();
    // Outlives the scene: RunApp tears the scene down before it returns.
    run.http = engine::MakeHttpClient();
    app.http = run.http.get();

    app.everyFrame = [](engine::Scene& scene) {
        // Called before each frame: the dump shows the previous frame's finished layout.
        if (run.dump) run.dump->AfterFrame(scene);
        if (run.driver) run.driver->BeforeFrame(scene);
    };
    // A scripted step that failed fails the run: status 1 and no picture.
    app.failed = [] { return run.driver && !run.driver->Problems().empty(); };
    app.splash = BuildSplash;
    if (options.startupReport)
        app.firstFrameShown = [] {
            std::cout << engine::StartupTrace::Report() << std::flush;
            return false;
        };
    int code = engine::sdl::RunApp(app, [](engine::Scene& scene) {
        run.game = std::make_unique<GameScene>(BuildGameScene(scene, run.data));
        if (!run.options.configUrl.empty()) GameInfo::DataUrl = run.options.configUrl;
#ifdef __EMSCRIPTEN__
        ConnectPage(scene, *run.game);
#endif
        if (!run.steps.empty()) run.driver = std::make_unique<ScriptDriver>(run.steps, *run.game);
        if (!run.options.uiDump.empty())
            run.dump = std::make_unique<UiDump>(
                run.options.uiDump, *run.game,
                scene.ScreenWidth() > 0 ? float(run.options.width) / scene.ScreenWidth() : 1.0f);
    });
    if (run.driver)
        for (const std::string& problem : run.driver->Problems())
            std::cerr << "letterloom: --script: " << problem << "\n";
    return code;
}
