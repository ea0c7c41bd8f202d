// Which frames of the real game a window draws: the frame pacer fed with the headless game's draw
// lists, frame by frame at 60 per second, as the window loop does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/FramePacer.h"
#include "ui/OneTurn.h"
#include "ui/UIScreenMain.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class FramePacingTest : public UiFixture {
  public:
    // Runs `ms` of frames; returns how many of them the window would have drawn.
    int DrawnFrames(double ms) {
        int drawn = 0;
        for (double t = 0; t < ms; t += kFrameMs) {
            Step();
            now_ += kFrameMs / 1000.0;
            if (pacer_.Offer(scene->BuildDrawList(), scene->ScreenWidth(), scene->ScreenHeight(), now_))
                ++drawn;
        }
        return drawn;
    }

  private:
    engine::FramePacer pacer_;
    double now_ = 0;
};

TEST_F(FramePacingTest, TheMainScreenComesToRestAndThenDrawsOnlyTheCountdownSeconds) {
    AddCategory("Animals", 2);
    AddDaily(1);
    WriteSave({"DailyPuzzle_0"}, "", 0, "20250311");  // counting down to midnight
    clock.SetLocal(engine::DateTime::FromParts(2025, 3, 10, 12, 0, 0, 500));
    Build();
    // The daily badge flips once (3.6 s): every frame of that is drawn.
    ASSERT_TRUE(game.mainScreen->sparkleTurn->Playing());
    EXPECT_GE(DrawnFrames(3400), 200);
    DrawnFrames(400);
    EXPECT_FALSE(game.mainScreen->sparkleTurn->Playing());
    // At rest: ten seconds draw the ten new seconds of the countdown and nothing else.
    EXPECT_EQ(DrawnFrames(10000), 10);
}

TEST_F(FramePacingTest, ASlideIsDrawnFrameByFrameAndTheBadgeFlipsAgainOnReturn) {
    AddCategory("Animals", 2);
    AddDaily(1);
    Build();
    DrawnFrames(4000);
    ASSERT_EQ(DrawnFrames(1000), 0) << "a fresh player's main screen at rest";
    Click("main.categories");
    const int slide = DrawnFrames(1000);
    EXPECT_GE(slide, 15) << "the 300 ms slide at 60 frames per second";
    EXPECT_LE(slide, 25);
    EXPECT_EQ(DrawnFrames(2000), 0) << "the category list at rest, the main screen parked";
    Click("categories.back");
    EXPECT_GE(DrawnFrames(3400), 200) << "the badge turns again";
    DrawnFrames(400);
    EXPECT_EQ(DrawnFrames(2000), 0);
}

// Once its animations are over every screen stops drawing: the first level after the first-run
// hand's rounds, and the next level, the level list and the main screen after a completion (whose
// confetti must not fall on in the parked overlay).
TEST_F(FramePacingTest, EveryScreenComesToRestAfterItsAnimations) {
    struct Case {
        const char* name;
        std::function<void(FramePacingTest&)> reach;
    };
    auto complete = [](FramePacingTest& t) {
        t.Click("main.play");
        t.Settle();
        t.Solve();
        t.Wait(3000);  // the overlay in, a second, out again
    };
    const std::vector<Case> cases = {
        {"first level, the hand's rounds over",
         [](FramePacingTest& t) {
             t.Click("main.play");
             t.Wait(8000);
         }},
        {"next level after a completion", complete},
        {"level list after a completion",
         [complete](FramePacingTest& t) {
             complete(t);
             t.Click("game.back");
         }},
        {"main screen after a completion",
         [complete](FramePacingTest& t) {
             complete(t);
             t.Click("game.back");
             t.Settle();
             t.Click("levels.back");
             t.Settle();
             t.Click("categories.back");
             t.Wait(4000);  // the daily badge's turn
         }},
    };
    AddCategory("Animals", 3);
    AddDaily(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs = engine::Prefs();
        std::filesystem::remove(GameManager::SaveDataPath());
        Build();
        c.reach(*this);
        DrawnFrames(1000);
        EXPECT_EQ(DrawnFrames(3000), 0);
        scene.reset();
    }
}

}  // namespace
}  // namespace uitest
