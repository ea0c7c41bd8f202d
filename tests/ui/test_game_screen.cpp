// The game screen, the completion overlay and the hints popup.
#include <gtest/gtest.h>

#include "app/PlayAreaFit.h"
#include "engine/Image.h"
#include "services/Tween.h"
#include "ui/Popup.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui/UIScreenGame.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Plays levels in the headless game by clicking its buttons and rows, then reads the texts,
// pictures, scales and active flags that result. The catalogue is filled in a fixture's
// constructor, a save is written if one is needed, and only then comes Build; after that a test
// clicks and lets time pass with Step, Wait or Settle before it looks. The popup tests start from
// a running level of the same catalogue, while the big-board test brings its own and measures the
// layout on screen.
class GameScreenTest : public UiFixture {
  protected:
    GameScreenTest() {
        AddCategory("Animals", 8, "Wild animals");
        AddDaily(1);
    }
    // Starts level `index` of Animals from its row and lets the screen slide in.
    void PlayLevel(int index) {
        // Levels unlock in order, so the ones before the wanted level are saved as done: index 6
        // saves Animals_0 to Animals_5 and leaves row 6 open. Index 0 saves an empty list. The
        // save has to be there before Build for the new game to start from it.
        std::vector<std::string> done;
        for (int i = 0; i < index; ++i) done.push_back("Animals_" + std::to_string(i));
        WriteSave(done);
        Build();
        Click("main.categories");
        Settle();
        ClickRow(0, true);
        Settle();
        ClickRow(size_t(index), false);
        Settle();
    }
};

TEST_F(GameScreenTest, ShowsTheCategoryTheLevelAndTheHints) {
    PlayLevel(6);
    UIScreenGame* s = game.gameScreen;
    EXPECT_EQ(s->categoryText->text, "WILD ANIMALS");
    EXPECT_EQ(s->levelText->text, "LVL 7");
    EXPECT_EQ(s->iconImage->picture, "art/icons/Animals.svg");
    EXPECT_EQ(s->hintBtnText->text, "3");
    EXPECT_EQ(s->selectedWordText->text, "");
}

TEST_F(GameScreenTest, ADailyPuzzleOffersItsHintRewardInsteadOfALevelNumber) {
    Build();
    Click("main.daily");
    Settle();
    // The caption promises what completing the puzzle grants.
    EXPECT_EQ(game.gameScreen->levelText->text, "GAIN 3 HINTS");
    EXPECT_EQ(game.gameScreen->categoryText->text, "DAILY PUZZLE");
    EXPECT_EQ(game.gameScreen->iconImage->picture, "");  // the daily category has no icon
}

TEST_F(GameScreenTest, TheHintCountFollowsTheGameManagerEveryFrame) {
    PlayLevel(0);
    Click("game.hint");  // spends one
    EXPECT_EQ(game.gameManager->CurrentHints(), 2);
    Step();
    EXPECT_EQ(game.gameScreen->hintBtnText->text, "2");
    // A finished video adds five hints, so 2 become 7. The label is compared after a Step because
    // the frame is what refreshes it.
    game.gameManager->DoneVideoAds();
    Step();
    EXPECT_EQ(game.gameScreen->hintBtnText->text, "7");
}

TEST_F(GameScreenTest, TheSelectionIsEchoedWhileTracingAndClearedOnRelease) {
    PlayLevel(0);
    Play("touch:0");
    EXPECT_EQ(game.gameScreen->selectedWordText->text, "CAT");
    scene->PushPointer({engine::PointerEvent::Type::Up, {10, 10}});
    Step();
    EXPECT_EQ(game.gameScreen->selectedWordText->text, "");
}

TEST_F(GameScreenTest, TheOverlayNamesTheCompletedLevelAndTheGameScreenFollowsWhenItLeaves) {
    // Six levels are done already and solving index 6 makes seven of eight, so the category is
    // unfinished and the reward line stays hidden. The numbers shown are the index plus one: 6
    // reads as level 7.
    PlayLevel(6);
    Solve();
    Settle();
    UIScreenCompleteOverlay* overlay = game.completeScreen;
    EXPECT_EQ(overlay->categoryNameText->text, "Wild animals");  // as written
    EXPECT_EQ(overlay->categoryLevelText->text, "Level 7");
    EXPECT_TRUE(overlay->categoryLevelText->GetNode()->ActiveSelf());
    EXPECT_EQ(overlay->categoryIconImage->picture, "art/cats/Animals.svg");
    EXPECT_FALSE(overlay->plusOneHintText->ActiveSelf());  // not the category's last first completion
    // The game screen keeps the finished level's number while the overlay is in view; a second
    // later the overlay has left and the next level is loaded.
    EXPECT_EQ(game.gameScreen->levelText->text, "LVL 7");
    Wait(1000);
    EXPECT_EQ(game.gameScreen->levelText->text, "LVL 8");
}

TEST_F(GameScreenTest, FinishingEveryLevelOfTheCategoryShowsTheReward) {
    PlayLevel(7);
    Solve();
    Settle();
    EXPECT_TRUE(game.completeScreen->plusOneHintText->ActiveSelf());
    EXPECT_EQ(game.completeScreen->categoryLevelText->text, "Level 8");
}

TEST_F(GameScreenTest, ADailyPuzzleHidesTheLevelLineAndAlwaysRewards) {
    Build();
    Click("main.daily");
    Settle();
    const int32_t before = game.gameManager->CurrentHints();
    Solve();
    Settle();
    EXPECT_EQ(game.gameManager->CurrentHints(), before + 3);
    EXPECT_FALSE(game.completeScreen->categoryLevelText->GetNode()->ActiveSelf());
    EXPECT_TRUE(game.completeScreen->plusOneHintText->ActiveSelf());
    EXPECT_EQ(game.completeScreen->categoryNameText->text, "Daily Puzzle");
    EXPECT_EQ(game.completeScreen->categoryIconImage->picture, "art/cats/daily.svg");
}

TEST_F(GameScreenTest, WatchVideoAsksForARewardedVideo) {
    PlayLevel(0);
    const size_t clicks = ButtonSounds();
    Click("game.video");
    EXPECT_EQ(game.adManager->RewardRequests(), 1);
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    EXPECT_EQ(game.gameManager->CurrentHints(), 3);  // no network, no reward
}

class PopupTest : public GameScreenTest {
  protected:
    float Scale() const { return game.popup->uiContainer->LocalScale().x; }
    float BackgroundAlpha() const { return game.popup->background->color.a; }
};

TEST_F(PopupTest, OpensWithAFadeAndAScaleAndClosesBack) {
    PlayLevel(0);
    Popup* popup = game.popup;
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());
    Click("game.moreHints");
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0);
    Wait(175);  // half-way, eased out
    EXPECT_GT(Scale(), 0.5f);
    EXPECT_LT(Scale(), 1.0f);
    // Together with the 175 ms above this is longer than the whole opening, so the end values must
    // be reached: full scale, and a background that stops at 0.75 instead of turning opaque.
    Wait(250);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.75f);

    Click("popup.close");
    // IsShowing turns false at the click, while the node stays active so that the closing
    // animation can be seen. The two disagree for a while, so the active flag does not tell
    // whether the popup is open.
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(popup->GetNode()->ActiveSelf());  // until the closing animation ends
    Wait(400);
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0);
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());
}

TEST_F(PopupTest, OpeningTwiceAsksForTwoInterstitialsButAnimatesOnce) {
    PlayLevel(0);
    const size_t clicks = ButtonSounds();
    game.popup->Show();
    Wait(120);
    // 120 ms falls inside the opening, so the scale is between 0 and 1. Were it still 0, a restart
    // from nothing would look the same as an animation left alone, hence the assertion below.
    const float midway = Scale();
    ASSERT_GT(midway, 0);
    game.popup->Show();                // again, while opening
    EXPECT_FLOAT_EQ(Scale(), midway);  // not restarted from nothing
    EXPECT_EQ(game.adManager->InterstitialRequests(), 2);
    EXPECT_EQ(ButtonSounds(), clicks + 2);
    Wait(400);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(PopupTest, ClosingAClosedPopupOnlyClicks) {
    PlayLevel(0);
    const size_t clicks = ButtonSounds();
    game.popup->Hide();
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    EXPECT_FALSE(game.popup->GetNode()->ActiveSelf());
    EXPECT_EQ(Tween::GetTween(game.popup->uiContainer, TweenType::ScaleY), nullptr);
}

TEST_F(PopupTest, ReopenedWhileClosingItStaysOpen) {
    PlayLevel(0);
    game.popup->Show();
    Wait(400);
    // The closing is cut off after 100 ms by a new Show. The 600 ms that follow outlast the moment
    // when the closing would have switched the node off, so an end action left over from it would
    // be caught here.
    game.popup->Hide();
    Wait(100);
    game.popup->Show();
    Wait(600);
    EXPECT_TRUE(game.popup->IsShowing());
    EXPECT_TRUE(game.popup->GetNode()->ActiveSelf());
}

TEST_F(PopupTest, WatchVideoInThePopupAsksForARewardedVideo) {
    PlayLevel(0);
    Click("game.moreHints");
    Wait(400);
    Click("popup.watch");
    EXPECT_EQ(game.adManager->RewardRequests(), 1);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// A 7 x 7 board with five 7-letter words: five answer rows of full-size slots, more than the space
// above a full-size board leaves.
class BigBoardTest : public UiFixture {
  protected:
    // The first level's words fill five whole rows, 35 letters, and no answer uses the two rows of
    // dots. The second is a 3 x 3 board that follows it in the same run, to show that the
    // shrinking is undone and not carried over.
    BigBoardTest() {
        AddCategory("Big",
                    {Level{{"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZAB", "CDEFGHI", ".......", "......."},
                           {"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZAB", "CDEFGHI"}},
                     Level{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}});
    }
    // Screen coordinates make nodes with different parents and scales comparable; the local
    // rectangle alone would leave out the scale the board is drawn at.
    static engine::ScreenRect Bounds(const Node* node) {
        return engine::ScreenBounds(engine::LocalToScreen(*node), node->GetLocalRect());
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: with a at
    // x 0, 10 wide, and b at x 10, the check 10 < 10 fails.
    static bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_F(BigBoardTest, TheBoardMakesRoomForManyAnswerRowsAndStaysPlayable) {
    Build();
    Click("main.play");
    Settle();
    const Node* rows = game.board.tileContainer;
    const Node* board = game.board.letterBoard->GetNode();
    // Five rows of full-size slots leave no room for a full-size board: the slots shrink first
    // (and more words share a row), so the board keeps its size.
    auto* fit = game.gameScreen->GetNode()->GetComponentInChildren<PlayAreaFit>();
    ASSERT_NE(fit, nullptr);
    EXPECT_LT(fit->SlotScale(), 1.0f);
    EXPECT_FLOAT_EQ(board->LocalScale().x, 1.0f);
    EXPECT_FALSE(Overlap(Bounds(board), Bounds(rows)));
    EXPECT_FALSE(Overlap(Bounds(board), Bounds(game.gameScreen->selectedWordText->GetNode())));
    for (const char* tool : {"game.restart", "game.video"})
        EXPECT_FALSE(Overlap(Bounds(board), Bounds(game.ButtonNamed(tool)->GetNode()))) << tool;

    // Traced on the smaller board, every word is found and the level completes.
    Solve();
    Settle();
    EXPECT_TRUE(game.gameManager->CompletedLevels().count("Big_0"));
    Wait(1500);
    // The next, small board gets its full-size slots back.
    EXPECT_FLOAT_EQ(fit->SlotScale(), 1.0f);
    EXPECT_FLOAT_EQ(board->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace uitest
