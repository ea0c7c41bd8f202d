// The executable's small pieces that the headless scene does not reach: the per-user data folder,
// where the assets are found, the script parser behind --script, the UI dump, and the request to
// keep the stored progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "app/ArtPaths.h"
#include "app/AssetsFolder.h"
#include "app/DataFolder.h"
#include "app/ScriptDriver.h"
#include "app/Splash.h"
#include "app/StorageKeeper.h"
#include "app/UiDump.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "ui/MessageBanner.h"
#include "ui/StorageNotice.h"
#include "ui/UIScreenController.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace QuillmoorGames::WordGame;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
  public:
    void Set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolderTest, FollowsTheXdgRulesLikeTheSystemPreferencePath) {
    EnvGuard env;
    env.Set("XDG_DATA_HOME", "/data/home/");
    env.Set("HOME", "/home/player");
    EXPECT_EQ(DataFolder::PerUser(), "/data/home/QuillmoorGames/Letterloom");
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(DataFolder::PerUser(), "/home/player/.local/share/QuillmoorGames/Letterloom");
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::PerUser(), "/home/player/.local/share/QuillmoorGames/Letterloom");
    env.Set("HOME", nullptr);
    EXPECT_EQ(DataFolder::PerUser(), "");
}

// One game per data folder: the first claim holds it and clears what a killed writer left; a second
// is turned away with a line naming the folder and the holder, and touches nothing there.
TEST(DataFolderTest, AClaimHoldsTheFolderForOneGameAtATime) {
    TempFolder root;
    const std::string folder = root / "nested/data";
    std::filesystem::create_directories(folder);
    const auto write = [](const std::string& path) { std::ofstream(path) << "x"; };
    for (const char* name : {"save.dat", "save.dat.tmp", "prefs.json.tmp.99.0"}) write(folder + "/" + name);

    DataFolder::Claimed first = DataFolder::Claim(folder);
    ASSERT_EQ(first.outcome, DataFolder::Claimed::Outcome::Ours) << first.message;
    EXPECT_EQ(first.message, "");
    ASSERT_TRUE(first.lock);
    EXPECT_EQ(first.lock->Current(), engine::InstanceLock::State::Held);
    EXPECT_TRUE(std::filesystem::exists(folder + "/save.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/save.dat.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/prefs.json.tmp.99.0"));

    // The holder may be writing this very temporary: the turned-away claim leaves it alone.
    write(folder + "/save.dat.tmp.1.0");
    const DataFolder::Claimed second = DataFolder::Claim(folder);
    EXPECT_EQ(second.outcome, DataFolder::Claimed::Outcome::InUse);
    EXPECT_FALSE(second.lock);
    EXPECT_EQ(second.message, "Letterloom is already running with the data folder " + folder + " (process " +
                                  std::to_string(::getpid()) +
                                  "). Close that game first, or start this one with another --data-dir.");
    EXPECT_TRUE(std::filesystem::exists(folder + "/save.dat.tmp.1.0"));

    first.lock.reset();
    EXPECT_EQ(DataFolder::Claim(folder).outcome, DataFolder::Claimed::Outcome::Ours);
    // A fresh folder is made; one that cannot be is said so.
    EXPECT_EQ(DataFolder::Claim(root / "made/here").outcome, DataFolder::Claimed::Outcome::Ours);
    const DataFolder::Claimed blocked = DataFolder::Claim(folder + "/save.dat/inside");
    EXPECT_EQ(blocked.outcome, DataFolder::Claimed::Outcome::CannotCreate);
    EXPECT_EQ(blocked.message, "cannot create the data folder " + folder + "/save.dat/inside");
}

// An installed game reads the data at its fixed place beside it, whatever the prefix; without scene
// data there (a build tree, a half-removed install) the source tree's assets are used.
TEST(AssetsFolderTest, AnInstalledGameReadsTheDataBesideItAndABuildTreeTheSourceTree) {
    TempFolder root;
    const std::string source = root / "source/assets";
    const std::string relative = "../share/games/letterloom";
    enum class Scene { File, None, Folder };
    const auto install = [&](const std::string& prefix, Scene scene) {
        const std::string data = root / (prefix + "/share/games/letterloom");
        std::filesystem::create_directories(root / (prefix + "/games"));
        std::filesystem::create_directories(data);
        if (scene == Scene::File) std::ofstream(data + "/scene.json") << "{}";
        if (scene == Scene::Folder) std::filesystem::create_directories(data + "/scene.json");
    };
    install("usr", Scene::File);
    install("opt/letterloom", Scene::File);
    install("removed", Scene::None);
    install("odd", Scene::Folder);
    std::filesystem::create_directories(root / "build/src/app");

    const struct {
        const char* what;
        std::string executable;
        std::string expected;
    } cases[] = {
        {"installed in /usr", root / "usr/games/letterloom", root / "usr/share/games/letterloom"},
        {"installed in another prefix", root / "opt/letterloom/games/letterloom",
         root / "opt/letterloom/share/games/letterloom"},
        {"data folder without scene data", root / "removed/games/letterloom", source},
        {"scene.json that is a folder", root / "odd/games/letterloom", source},
        {"build tree", root / "build/src/app/letterloom", source},
        {"executable unknown", "", source},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetsFolder::Default(c.executable, relative, source), c.expected) << c.what;
    EXPECT_EQ(AssetsFolder::Default(root / "usr/games/letterloom", "", source), source)
        << "no installed place";

    // The running test program is a real file, found with its links resolved.
    const std::string self = AssetsFolder::RunningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self, std::filesystem::canonical(self).string());
    EXPECT_EQ(std::filesystem::path(self).filename(), "test_ui");
}

TEST(ScriptParseTest, ReadsEveryKindOfStep) {
    std::vector<ScriptDriver::Step> steps;
    std::string error;
    ASSERT_TRUE(ScriptDriver::Parse(" click:main.play ; wait:0.5;row:2;word:0;touch:1;solve;", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].op, "click");
    EXPECT_EQ(steps[0].arg, "main.play");
    EXPECT_DOUBLE_EQ(steps[1].seconds, 0.5);
    EXPECT_EQ(steps[2].index, 2);
    EXPECT_EQ(steps[4].op, "touch");
    EXPECT_EQ(steps[5].op, "solve");
    ASSERT_TRUE(ScriptDriver::Parse("trace:2,1,6", steps, error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].cells, (std::vector<int>{2, 1, 6}));
    ASSERT_TRUE(ScriptDriver::Parse("tap:4;key:shift-tab;key:escape", steps, error)) << error;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].index, 4);
    EXPECT_EQ(steps[1].key, engine::Key::ShiftTab);
    EXPECT_EQ(steps[2].key, engine::Key::Back);
}

TEST(ScriptParseTest, NamesTheBadStep) {
    struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait:soon", "step \"wait:soon\": wait needs a number of seconds"},
        {"wait:-1", "step \"wait:-1\": wait needs a number of seconds"},
        {"row:1.5", "step \"row:1.5\": row needs an index (0, 1, ...)"},
        {"click:", "step \"click:\": click needs a control name"},
        {"trace:", "step \"trace:\": trace needs cell indexes separated by commas"},
        {"trace:1,,2", "step \"trace:1,,2\": trace needs cell indexes separated by commas"},
        {"trace:1,x", "step \"trace:1,x\": trace needs cell indexes separated by commas"},
        {"click:main.play;jump",
         "step \"jump\": unknown step (wait, click, row, word, touch, trace, solve, tap, key, size)"},
        {"solve:3",
         "step \"solve:3\": unknown step (wait, click, row, word, touch, trace, solve, tap, key, size)"},
        {"tap:x", "step \"tap:x\": tap needs an index (0, 1, ...)"},
        {"key:home",
         "step \"key:home\": key needs up, down, left, right, space, enter, backspace, escape, tab or "
         "shift-tab"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptDriver::Step> steps;
        std::string error;
        EXPECT_FALSE(ScriptDriver::Parse(c.script, steps, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

class UiDumpTest : public UiFixture {};

TEST_F(UiDumpTest, DescribesTheScreenTheControlsAndAPathForEveryUnfoundWord) {
    AddCategory("Animals", 1);
    Build();
    UiDump dump("", game, 1.0f);
    nlohmann::json d = nlohmann::json::parse(dump.Describe(*scene));
    EXPECT_EQ(d["screen"], "main");
    EXPECT_FALSE(d["animating"]);
    ASSERT_TRUE(d["buttons"].contains("main.play"));
    EXPECT_FALSE(d["buttons"].contains("game.back"));  // parked off screen
    // Window coordinates: y down from the top.
    const Vec2 play = ScreenCentre(game.ButtonNamed("main.play")->GetNode());
    EXPECT_EQ(d["buttons"]["main.play"][0], int(play.x + 0.5f));
    EXPECT_EQ(d["buttons"]["main.play"][1], int(960 - play.y + 0.5f));
    EXPECT_TRUE(d["solution"].empty());

    Click("main.play");
    Settle();
    d = nlohmann::json::parse(dump.Describe(*scene));
    EXPECT_EQ(d["screen"], "game");
    ASSERT_EQ(d["solution"].size(), 3u);
    EXPECT_EQ(d["solution"][0]["word"], "CAT");
    EXPECT_EQ(d["solution"][0]["points"].size(), 3u);
}

TEST_F(UiDumpTest, GivesTheDailyCountdownAndTheNoticesWhileTheyShow) {
    AddCategory("Animals", 1);
    AddDaily(1);
    WriteSave({}, "", 0, "20250311");  // the fixture's clock: 2025-03-10 12:00
    Build();
    UiDump dump("", game, 1.0f);
    nlohmann::json d = nlohmann::json::parse(dump.Describe(*scene));
    ASSERT_TRUE(d.contains("countdown"));
    EXPECT_EQ(d["countdown"], game.dailyButton->timeText->text);
    EXPECT_FALSE(d.contains("notice"));
    MessageBanner::Post("Progress can't be saved");
    Step();
    d = nlohmann::json::parse(dump.Describe(*scene));
    EXPECT_EQ(d["notice"], "Progress can't be saved");
    Wait(5000);  // faded out
    EXPECT_FALSE(nlohmann::json::parse(dump.Describe(*scene)).contains("notice"));

    EXPECT_FALSE(nlohmann::json::parse(dump.Describe(*scene)).contains("storage"));
    engine::StorageStatus::Report("browser storage", engine::StorageFailure::Full);
    Step();
    EXPECT_EQ(nlohmann::json::parse(dump.Describe(*scene))["storage"], StorageNotice::kDiskFull);
    engine::StorageStatus::Report("browser storage", engine::StorageFailure::None);
    Step();
    EXPECT_FALSE(nlohmann::json::parse(dump.Describe(*scene)).contains("storage"));
}

// The platform is asked to keep the stored data once the player has completed a level: after the
// first completion, or at the start of a returning player's run; once a run.
class StorageKeeperTest : public UiFixture {};

TEST_F(StorageKeeperTest, AsksOnceAfterTheFirstCompletedLevel) {
    AddCategory("Animals", 3);
    Build();
    Click("main.play");
    Settle();
    Play("word:0");
    Settle();
    EXPECT_EQ(platform.persistentStorageRequests, 0);  // a word is not a level
    Solve();
    Wait(3000);
    EXPECT_EQ(platform.persistentStorageRequests, 1);
    Solve();  // the next level
    Wait(3000);
    EXPECT_EQ(platform.persistentStorageRequests, 1);
}

TEST_F(StorageKeeperTest, AsksAtTheStartOfAReturningPlayersRun) {
    AddCategory("Animals", 3);
    WriteSave({"Animals_0"}, "Animals", 1);
    Build();
    EXPECT_EQ(platform.persistentStorageRequests, 1);
    Wait(1000);
    EXPECT_EQ(platform.persistentStorageRequests, 1);
}

class BoardShapeCentringTest : public UiFixture {
  protected:
    // The centre, in screen pixels, of the block spanned by the tiles on the board.
    Vec2 TileBlockCentre() const {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (LetterTile* t : game.board.letterBoard->LetterTiles()) {
            if (!t) continue;
            const Vec2 p = ScreenCentre(t->GetNode());
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        return {(minX + maxX) / 2, (minY + maxY) / 2};
    }
};

TEST_F(BoardShapeCentringTest, AnEmptyRightColumnOrBottomRowDoesNotPushTheLettersOffCentre) {
    // Full 3 x 3, then: an empty right column; an empty bottom row and right column.
    AddCategory("Shapes", {Level{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}},
                           Level{{"CAT.", "EMU.", "DOG.", "PIG."}, {"CAT", "EMU", "DOG", "PIG"}},
                           Level{{"CAT.", "EMU.", "DOG.", "...."}, {"CAT", "EMU", "DOG"}}});
    Build();
    const Vec2 boardCentre = ScreenCentre(game.board.letterTileContainer);
    for (int level = 0; level < 3; ++level) {
        game.gameManager->StartLevel("Shapes", level);
        Step();
        Step();
        const Vec2 c = TileBlockCentre();
        EXPECT_NEAR(c.x, boardCentre.x, 0.5f) << "level " << level;
        EXPECT_NEAR(c.y, boardCentre.y, 0.5f) << "level " << level;
    }
    // Tracing still works where the tiles are drawn.
    UIScreenController::Instance()->Show("game", false, false, false, TweenStyle::EaseOut, nullptr, {});
    Step();
    Solve();
    EXPECT_TRUE(game.gameManager->IsLevelCompleted(*game.gameManager->GetCategoryInfo("Shapes"), 2));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The page's first frame draws the splash before the scene exists; its backdrop is the scene's
// background at the same place, size and raster scale, so the one image serves both.
class SplashTest : public UiFixture {};

TEST_F(SplashTest, TheSplashBackdropIsTheScenesBackgroundImage) {
    AddCategory("Animals", 2);
    Build();
    Step(100);
    const engine::DrawList drawn = scene->BuildDrawList();
    auto background = std::find_if(drawn.begin(), drawn.end(),
                                   [](const engine::DrawItem& i) { return i.picture == Art::Background; });
    ASSERT_NE(background, drawn.end());
    const engine::DrawList splash = BuildSplash(scene->ScreenWidth(), scene->ScreenHeight());
    ASSERT_FALSE(splash.empty());
    const engine::DrawItem& backdrop = splash[0];
    EXPECT_EQ(backdrop.picture, Art::Background);
    EXPECT_FLOAT_EQ(backdrop.rasterScale, background->rasterScale);
    auto corner = [](const engine::DrawItem& i, float fx, float fy) {
        return i.transform.TransformPoint({i.x + fx * i.w, i.y + fy * i.h, 0});
    };
    for (auto [fx, fy] : {std::pair{0.f, 0.f}, std::pair{1.f, 1.f}}) {
        EXPECT_NEAR(corner(backdrop, fx, fy).x, corner(*background, fx, fy).x, 0.5f);
        EXPECT_NEAR(corner(backdrop, fx, fy).y, corner(*background, fx, fy).y, 0.5f);
    }
    // And a title to read.
    EXPECT_TRUE(std::any_of(splash.begin(), splash.end(),
                            [](const engine::DrawItem& i) { return i.text == "LETTERLOOM"; }));
}

}  // namespace
}  // namespace uitest
