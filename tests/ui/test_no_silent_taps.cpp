// Taps that used to do nothing now answer: the hint control with no hints left opens the hints
// popup, and the first "ANOTHER PATH" a player meets is explained once. (A locked level row answers
// too, see test_lists.cpp; WATCH VIDEO with nothing loaded, see tests/ads/test_video_offer.cpp.)
#include <gtest/gtest.h>

#include "ui/GameTip.h"
#include "ui/Popup.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// COAT through the centre A (4-9-5-8) would strand S from the other C: "ANOTHER PATH".
const UiFixture::Level kClothes{{"SME.", "CAH.", "TOR.", "AFC."}, {"COAT", "SCARF", "HEM"}};

class NoSilentTapsTest : public UiFixture {
  protected:
    void OpenGame() {
        Click("main.play");
        Settle();
        ASSERT_EQ(CurrentId(), "game");
    }
    // The tip as the player reads it: its lines joined with spaces.
    std::string TipText() const {
        std::string text = game.tip->text->text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
};

TEST_F(NoSilentTapsTest, TheHintControlWithNoHintsLeftOpensTheHintsPopup) {
    AddCategory("Animals", 1);
    WriteSave({}, "", 0, "00010101", 1);
    Build();
    OpenGame();
    Click("game.hint");  // the last hint is spent as always
    EXPECT_EQ(game.gameManager->CurrentHints(), 0);
    EXPECT_FALSE(game.popup->IsShowing());
    const auto shown = game.gameManager->ActiveBoardState()->hintLettersShown;
    Click("game.hint");
    EXPECT_TRUE(game.popup->IsShowing());
    EXPECT_EQ(game.gameManager->ActiveBoardState()->hintLettersShown, shown);  // nothing more revealed
    EXPECT_EQ(game.gameManager->CurrentHints(), 0);
    // With hints again (a video's reward), the control spends one.
    Settle();
    Click("popup.close");
    Settle();
    ASSERT_FALSE(game.popup->IsShowing());
    game.gameManager->DoneVideoAds();
    Click("game.hint");
    EXPECT_FALSE(game.popup->IsShowing());
    EXPECT_EQ(game.gameManager->CurrentHints(), 4);
}

TEST_F(NoSilentTapsTest, TheFirstAnotherPathIsExplainedOnceAndNeverAgain) {
    AddCategory("Clothes", {kClothes});
    Build();
    OpenGame();
    EXPECT_FALSE(game.tip->IsShowing());
    Play("trace:4,9,5,8");
    EXPECT_EQ(game.gameScreen->selectedWordText->text, "ANOTHER PATH");
    ASSERT_TRUE(game.tip->IsShowing());
    EXPECT_EQ(TipText(),
              "Right word \xE2\x80\x94 but those tiles would leave others unusable. Try another path.");
    EXPECT_EQ(prefs.GetString(GameTip::kAnotherPathShownKey), "true");
    // It stays long enough to read, then goes.
    Wait(5000);
    EXPECT_TRUE(game.tip->IsShowing());
    Wait(2000);
    EXPECT_FALSE(game.tip->IsShowing());
    // The next one only says "ANOTHER PATH", also after a restart of the game.
    Play("trace:4,9,5,8");
    EXPECT_EQ(game.gameScreen->selectedWordText->text, "ANOTHER PATH");
    EXPECT_FALSE(game.tip->IsShowing());
    scene.reset();
    Build();
    OpenGame();
    Play("trace:4,9,5,8");
    EXPECT_FALSE(game.tip->IsShowing());
}

}  // namespace
}  // namespace uitest
