// The main screen: progress ring, play/continue target, the daily-puzzle countdown, settings and
// the more-games button.
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "services/SoundManager.h"
#include "ui/DailyPuzzleButton.h"
#include "ui/ProgressRing.h"
#include "ui/Rotate.h"
#include "ui/SettingUI.h"
#include "ui/UIScreenMain.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Exercises the main screen through the real scene: a test lays down a catalogue, save data,
// preferences or a clock, calls Build, then clicks named controls or advances frames and reads the
// widgets back. Data has to be in place before Build, because the screen takes its catalogue and
// save from there; the countdown cases move the clock afterwards on purpose. Larger tables pair a
// case struct with a PrintTo overload and a parameterised fixture, so a failure names the row it
// came from. The remaining tests walk one scenario from start to end, where earlier clicks set up
// the later expectations.
class MainScreenTest : public UiFixture {};

// One category of `levels` levels with the first `done` of them completed, and the label the ring
// must then show.
struct RingCase {
    int levels;
    int done;
    std::string text;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints; otherwise a failure dumps the raw bytes of the case.
void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.done << " of " << c.levels;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one that UiFixture already supplies.
class ProgressRingTest : public MainScreenTest, public ::testing::WithParamInterface<RingCase> {};

// The eighths pin down the rounding: 1 of 8 is 12.5 and goes down to 12, 3 of 8 is 37.5 and goes
// up to 38. Rounding halves up would give 13 for the first, and truncating would give 37 for the
// second.
TEST_P(ProgressRingTest, ShowsThePercentageRoundedHalfToEven) {
    const RingCase& c = GetParam();
    AddCategory("Animals", c.levels);
    // The daily puzzle exists and is completed in every row, so counting it would show: with 0 of
    // 3 done, the label would read 33% if it entered the completed count alone, or 25% if it
    // entered the total as well.
    AddDaily(1);
    std::vector<std::string> done;
    for (int i = 0; i < c.done; ++i) done.push_back("Animals_" + std::to_string(i));
    done.push_back("DailyPuzzle_0");  // never counted
    WriteSave(done);
    Build();
    EXPECT_EQ(game.progressRing->percentText->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressRingTest,
                         ::testing::Values(RingCase{3, 0, "0%"}, RingCase{3, 1, "33%"}, RingCase{8, 1, "12%"},
                                           RingCase{8, 3, "38%"}, RingCase{8, 4, "50%"},
                                           RingCase{3, 3, "100%"}),
                         [](const ::testing::TestParamInfo<RingCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique within the suite, so a row reads "1of3" rather than
                             // "1/3".
                             return std::to_string(info.param.done) + "of" +
                                    std::to_string(info.param.levels);
                         });

TEST_F(MainScreenTest, RingHalvesTurnFrom180To0) {
    AddCategory("Animals", 4);
    Build();
    ProgressRing* ring = game.progressRing;
    struct {
        float p, first, second;
    } cases[] = {{0, 180, 180}, {0.25f, 90, 180}, {0.5f, 0, 180}, {0.75f, 0, 90}, {1, 0, 0}};
    for (auto& c : cases) {
        ring->SetProgress(c.p);
        EXPECT_NEAR(ring->firstHalf->LocalEulerAngles().z, c.first, 1e-4) << c.p;
        EXPECT_NEAR(ring->secondHalf->LocalEulerAngles().z, c.second, 1e-4) << c.p;
    }
}

// A category without levels makes the share 0 of 0, which must still read as a number.
TEST_F(MainScreenTest, AnEmptyCatalogueReadsZeroPercent) {
    AddCategory("Empty", 0);
    Build();
    EXPECT_EQ(game.progressRing->percentText->text, "0%");
}

// `completed`, `activeCategory` and `activeLevel` go into the save; an empty category means that
// no level is in progress. The last three fields are what the button must offer.
struct ContinueCase {
    const char* name;
    std::vector<std::string> completed;
    std::string activeCategory;
    int activeLevel;
    std::string caption, category;
    int level;
};

void PrintTo(const ContinueCase& c, std::ostream* os) {
    *os << c.name;
}

class ContinueTest : public MainScreenTest, public ::testing::WithParamInterface<ContinueCase> {};

// A level in progress wins, even a completed one, and is what turns the caption to CONTINUE.
// Otherwise the first uncompleted level in catalogue order is taken: with both Animals levels and
// Fruits_0 done, that is Fruits 1. With everything done the choice falls back to the very first
// level.
TEST_P(ContinueTest, PicksTheLevelThePlayButtonStarts) {
    const ContinueCase& c = GetParam();
    AddCategory("Animals", 2);
    AddCategory("Fruits", 2);
    WriteSave(c.completed, c.activeCategory, c.activeLevel);
    Build();
    UIScreenMain* main = game.mainScreen;
    EXPECT_EQ(main->continueBtnTopText->text, c.caption);
    EXPECT_EQ(main->continueBtnCategory, c.category);
    EXPECT_EQ(main->continueBtnLevelIndex, c.level);
    EXPECT_EQ(main->continueBtnImage->picture, "art/cats/" + c.category + ".svg");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueTest,
    ::testing::Values(ContinueCase{"NewPlayer", {}, "", 0, "PLAY", "Animals", 0},
                      ContinueCase{"FirstUnfinishedAcrossCategories",
                                   {"Animals_0", "Animals_1", "Fruits_0"},
                                   "",
                                   0,
                                   "PLAY",
                                   "Fruits",
                                   1},
                      ContinueCase{
                          "ActiveLevelEvenIfCompleted", {"Fruits_1"}, "Fruits", 1, "CONTINUE", "Fruits", 1},
                      ContinueCase{"EverythingDone",
                                   {"Animals_0", "Animals_1", "Fruits_0", "Fruits_1"},
                                   "",
                                   0,
                                   "PLAY",
                                   "Animals",
                                   0}),
    [](const ::testing::TestParamInfo<ContinueCase>& info) { return std::string(info.param.name); });

// `text` is compared only while the puzzle is unavailable, so the available rows leave it empty.
struct CountdownCase {
    engine::DateTime now;
    bool available;
    std::string text;
};
void PrintTo(const CountdownCase& c, std::ostream* os) {
    *os << c.now.ToYmd() << " " << c.now.Hour() << ":" << c.now.Minute() << ":" << c.now.Second();
}

class CountdownTest : public MainScreenTest, public ::testing::WithParamInterface<CountdownCase> {};

// Fractions of a second are dropped, not rounded: at 23:59:59.500 half a second remains, the text
// already reads 00:00:00 and the button is still disabled. It becomes available at exactly
// midnight and stays so on later days.
TEST_P(CountdownTest, CountsDownToTheNextDailyPuzzleAndEnablesAtTheMoment) {
    const CountdownCase& c = GetParam();
    AddCategory("Animals", 1);
    AddDaily(1);
    WriteSave({}, "", 0, "20250102");  // next daily puzzle: 2 January 2025, 00:00
    Build();
    clock.SetLocal(c.now);
    // A frame of zero length lets the button take in the new time without moving the clock past
    // the exact moment under test.
    Step(0);
    DailyPuzzleButton* daily = game.dailyButton;
    EXPECT_EQ(daily->button->Interactable(), c.available);
    // The two labels share the button and are never shown together: the normal caption when it can
    // be played, the countdown when it cannot.
    EXPECT_EQ(daily->NormalText->GetNode()->ActiveSelf(), c.available);
    EXPECT_EQ(daily->timeText->GetNode()->ActiveSelf(), !c.available);
    if (!c.available) {
        EXPECT_EQ(daily->timeText->text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownTest,
    ::testing::Values(
        CountdownCase{engine::DateTime::FromParts(2025, 1, 1, 20, 55, 55), false, "03:04:05"},
        // More than a day (the clock was put back after the save was read): its days show.
        CountdownCase{engine::DateTime::FromParts(2024, 12, 31, 20, 55, 55), false, "1d 03:04:05"},
        CountdownCase{engine::DateTime::FromParts(2024, 12, 31, 0, 0, 0), false, "2d 00:00:00"},
        CountdownCase{engine::DateTime::FromParts(2024, 12, 31, 0, 0, 1), false, "1d 23:59:59"},
        CountdownCase{engine::DateTime::FromParts(2025, 1, 1, 13, 59, 1), false, "10:00:59"},
        CountdownCase{engine::DateTime::FromParts(2025, 1, 1, 23, 59, 59, 500), false, "00:00:00"},
        CountdownCase{engine::DateTime::FromParts(2025, 1, 2, 0, 0, 0), true, ""},
        CountdownCase{engine::DateTime::FromParts(2025, 1, 5, 9, 0, 0), true, ""}));

TEST_F(MainScreenTest, TheCountdownFollowsTheClockAndTheButtonWakesAtMidnight) {
    AddCategory("Animals", 1);
    AddDaily(1);
    WriteSave({}, "", 0, "20250102");
    clock.SetLocal(engine::DateTime::FromParts(2025, 1, 1, 23, 59, 58));
    Build();
    // About 1.98 seconds remain after that frame, and the fraction is dropped.
    EXPECT_EQ(game.dailyButton->timeText->text, "00:00:01");  // the build frame took 1/60 s
    // The sound count is the evidence that a click reached a working button, so an unchanged count
    // shows that the disabled one ignored it.
    const size_t clicks = ButtonSounds();
    Click("main.daily");  // disabled: nothing happens
    EXPECT_EQ(ButtonSounds(), clicks);
    // Two seconds on top of the build frame carry the clock from 23:59:58 just past midnight.
    Wait(2000);
    EXPECT_TRUE(game.dailyButton->button->Interactable());
    Click("main.daily");
    Settle();
    EXPECT_EQ(CurrentId(), "game");
}

TEST_F(MainScreenTest, SettingsAskForAnInterstitialEachTimeAndTheSwitchesFlipThePreferences) {
    AddCategory("Animals", 1);
    Build();
    Click("main.settings");
    EXPECT_EQ(game.adManager->InterstitialRequests(), 1);
    EXPECT_TRUE(game.mainScreen->SettingPanel->ActiveSelf());
    Step();
    EXPECT_EQ(game.settings->Sound->picture, "art/ui/sound_on.svg");
    EXPECT_EQ(game.settings->Music->picture, "art/ui/music_on.svg");

    const size_t clicks = ButtonSounds();
    Click("settings.sound");
    // The two preferences run in opposite directions: 1 in MutePreference means sound off, while 1
    // in MusicPreference means music on. The defaults passed here, 0 and 1, therefore both stand
    // for "on".
    EXPECT_EQ(prefs.GetInt("MutePreference", 0), 1);
    EXPECT_EQ(game.settings->Sound->picture, "art/ui/sound_off.svg");
    Click("settings.music");
    EXPECT_EQ(prefs.GetInt("MusicPreference", 1), 0);
    EXPECT_EQ(game.settings->Music->picture, "art/ui/music_off.svg");
    EXPECT_EQ(ButtonSounds(), clicks);  // the switches make no click of their own

    Click("settings.privacy");
    // ASSERT rather than EXPECT, since the next line indexes the list and must not run when it is
    // empty.
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], "https://www.quillmoorgames.com/letterloom/privacy");

    Click("settings.close");
    EXPECT_FALSE(game.mainScreen->SettingPanel->ActiveSelf());
    Click("main.settings");
    EXPECT_EQ(game.adManager->InterstitialRequests(), 2);
    Step();
    EXPECT_EQ(game.settings->Sound->picture, "art/ui/sound_off.svg");  // redrawn from the preferences
}

// Only the length decides, not whether the link is well formed: "http:" has five characters and
// hides the button, "http:/" has six and shows it.
TEST_F(MainScreenTest, MoreGamesShowsForLinksOfSixCharactersOrMore) {
    AddCategory("Animals", 1);
    struct {
        std::string link;
        bool shown;
    } cases[] = {{"", false}, {"http:", false}, {"http:/", true}, {"https://example.com/more", true}};
    for (auto& c : cases) {
        GameInfo::MoreGame = c.link;
        // The scene of the previous link is dropped first, so that every pass checks a screen
        // built with the new value.
        scene.reset();
        Build();
        EXPECT_EQ(game.mainScreen->MoreGameBtn->ActiveSelf(), c.shown) << c.link;
    }
}

// An empty `url` means that a tap must open nothing on that platform.
struct RateCase {
    engine::RuntimePlatform platform;
    std::string url;
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "platform " << int(c.platform);
}

class RateTest : public MainScreenTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTest, OpensTheStorePageOfTheRunningPlatform) {
    AddCategory("Animals", 1);
    // Set before Build, so the whole scene starts up on the platform under test.
    platform.platform = GetParam().platform;
    Build();
    Click("main.rate");
    if (GetParam().url.empty()) {
        EXPECT_TRUE(platform.opened.empty());
    } else {
        ASSERT_EQ(platform.opened.size(), 1u);
        EXPECT_EQ(platform.opened[0], GetParam().url);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, RateTest,
    ::testing::Values(
        RateCase{engine::RuntimePlatform::DesktopDevelopment,
                 "https://play.google.com/store/apps/details?id=com.quillmoorgames.letterloom"},
        RateCase{engine::RuntimePlatform::Android, "market://details?id=com.quillmoorgames.letterloom"},
        RateCase{engine::RuntimePlatform::IPhone,
                 "itms-apps://itunes.apple.com/app/com.quillmoorgames.letterloom?action=write-review"},
        RateCase{engine::RuntimePlatform::Web, ""}));

TEST_F(MainScreenTest, RotateSpinsAboutTheVerticalAxisAtAHundredDegreesASecond) {
    Build();
    engine::Node* spinner = scene->CreateNode("spinner");
    // The starting turn is not zero, so the test also catches a component that spins from 0 and
    // ignores how the node already stood.
    spinner->SetEulerAngles({0, 30, 0});
    auto* rotate = spinner->AddComponent<Rotate>();
    // 30 frames of 1/60 s make 0.5 s, and 100 degrees a second over that time adds 50 to the
    // initial 30.
    for (int frame = 0; frame < 30; ++frame) Step();  // half a second of game time
    EXPECT_NEAR(rotate->angle.x, 0, 1e-3);
    EXPECT_NEAR(rotate->angle.y, 80, 1e-2);  // from where it stood, +50 degrees
    EXPECT_NEAR(rotate->angle.z, 0, 1e-3);
    // Rotated vectors are compared because one orientation can be written as several sets of Euler
    // angles.
    const engine::Vec3 expected = engine::Quat::FromEuler({0, 80, 0}).Rotate({1, 0, 0});
    const engine::Vec3 actual = spinner->Rotation().Rotate({1, 0, 0});
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// A newer version waiting (a web app's next build) is offered on the main screen, and only there;
// a tap restarts into it.
TEST_F(MainScreenTest, ANewVersionIsOfferedOnTheMainScreenAndATapLoadsIt) {
    AddCategory("Animals", 2);
    Build();
    // Looked up while it is still hidden; the same node is then followed through the whole test.
    engine::Node* offer = game.ButtonNamed("main.reload")->GetNode();
    Settle();
    EXPECT_FALSE(offer->ActiveInHierarchy());
    platform.updateReady = true;
    // One frame must be enough for the screen to notice the waiting version.
    Step();
    ASSERT_TRUE(offer->ActiveInHierarchy());
    // Screen y grows upwards here, so the offer must lie between the rate button and the daily
    // button.
    const Vec2 at = ScreenCentre(offer);
    EXPECT_GT(at.y, ScreenCentre(game.ButtonNamed("main.rate")->GetNode()).y);   // above the bottom row
    EXPECT_LT(at.y, ScreenCentre(game.ButtonNamed("main.daily")->GetNode()).y);  // below the menu

    // In a level the main screen is parked beside it: nothing covers the board.
    Click("main.play");
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    // The check is on position, not on the active flag: the offer may remain active as long as it
    // has left the screen with its parent, on either side.
    const float x = ScreenCentre(offer).x;
    EXPECT_TRUE(x < 0 || x > float(scene->ScreenWidth())) << x;
    // Going into a level must not apply the update; only the tap on the offer does.
    EXPECT_EQ(platform.updatesApplied, 0);
    BackToMain();
    ASSERT_EQ(CurrentId(), "main");
    // Counted just before the tap, so that the clicks made on the way here do not enter the
    // comparison.
    const size_t clicks = ButtonSounds();
    Click("main.reload");
    EXPECT_EQ(platform.updatesApplied, 1);
    EXPECT_EQ(ButtonSounds(), clicks + 1);
}

}  // namespace
}  // namespace uitest
