// What the game screen shows a player around a trace and a hint: the "ANOTHER PATH" note for a word
// traced the wrong way, the hint's pop and pulse, and the restart offer for a board that is stuck.
#include <gtest/gtest.h>

#include "board/WordGrid.h"
#include "engine/Text.h"
#include "ui/ConfettiBurst.h"
#include "ui/StuckBoardPanel.h"
#include "ui/TutorialHand.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// COAT through the centre A (4-9-5-8) would strand S from the other C; through the corner A it is fine.
const UiFixture::Level kClothes{{"SME.", "CAH.", "TOR.", "AFC."}, {"COAT", "SCARF", "HEM"}};
const std::vector<int> kCoatTrap = {4, 9, 5, 8};

class BoardFeedbackTest : public UiFixture {
  protected:
    void OpenLevel() {
        AddCategory("Clothes", {kClothes});
        Build();
        Click("main.play");
        Settle();
        ASSERT_EQ(CurrentId(), "game");
    }
    LetterTile* Tile(int cell) const { return game.board.letterBoard->LetterTiles().at(size_t(cell)); }
    void Trace(const std::vector<int>& cells) {
        const Vec2 start = ScreenCentre(Tile(cells.front())->GetNode());
        scene->PushPointer({engine::PointerEvent::Type::Down, start});
        scene->PushPointer({engine::PointerEvent::Type::Move, start + Vec2{0, 14}});
        for (int cell : cells)
            scene->PushPointer({engine::PointerEvent::Type::Move, ScreenCentre(Tile(cell)->GetNode())});
        scene->PushPointer({engine::PointerEvent::Type::Up, ScreenCentre(Tile(cells.back())->GetNode())});
        Step();
    }
    const std::string& Traced() const { return game.gameScreen->selectedWordText->text; }
};

TEST_F(BoardFeedbackTest, AWordTracedTheWrongWaySaysAnotherPath) {
    OpenLevel();
    Trace(kCoatTrap);
    EXPECT_EQ(Traced(), "ANOTHER PATH");
    EXPECT_EQ(OneShots("WordDone"), 0u);
    Wait(1000);
    EXPECT_EQ(Traced(), "ANOTHER PATH");
    Wait(300);
    EXPECT_EQ(Traced(), "");

    // A new trace takes the text over at once, and its release clears it as always.
    Trace(kCoatTrap);
    const Vec2 s = ScreenCentre(Tile(0)->GetNode());
    scene->PushPointer({engine::PointerEvent::Type::Down, s});
    scene->PushPointer({engine::PointerEvent::Type::Move, s + Vec2{0, 14}});
    Step();
    EXPECT_EQ(Traced(), "S");
    scene->PushPointer({engine::PointerEvent::Type::Up, s});
    Step();
    EXPECT_EQ(Traced(), "");
    // A trace that spells nothing only shakes: no note.
    Trace({0, 1});
    EXPECT_EQ(Traced(), "");
    EXPECT_TRUE(Tile(0)->EffectRunning());
}

TEST_F(BoardFeedbackTest, AHintPopsItsLetterAndPointsAtItsTile) {
    OpenLevel();
    Click("game.hint");
    // The first hint reveals C of COAT; the C that COAT takes on a solution is the corner one (14).
    const std::vector<GridTile>& slots = game.board.wordGrid->AllGridTiles().at(u"COAT");
    ASSERT_NE(slots[0].letterTileObject, nullptr);
    LetterTile* shown = slots[0].letterTileObject->GetComponent<LetterTile>();
    EXPECT_TRUE(shown->EffectRunning());
    EXPECT_TRUE(Tile(14)->EffectRunning());
    EXPECT_FALSE(Tile(4)->EffectRunning());
    Node* face = shown->GetNode()->FindDescendant("background");
    EXPECT_LT(face->LocalScale().x, 1.0f);  // growing into its slot
    Wait(800);
    EXPECT_FALSE(shown->EffectRunning());
    EXPECT_FALSE(Tile(14)->EffectRunning());
    EXPECT_FLOAT_EQ(face->LocalScale().x, 1.0f);
}

TEST_F(BoardFeedbackTest, AStuckBoardOffersTheRestart) {
    AddCategory("Clothes", {kClothes});
    Build();
    Click("main.play");
    Settle();
    // The state older versions saved after COAT through the centre A.
    GameManager::BoardState* state = game.gameManager->ActiveBoardState();
    state->foundWords[0] = true;
    for (int cell : kCoatTrap) state->tileStates[size_t(cell)] = GameManager::TileState::Found;
    game.gameManager->AddHint();  // saves
    scene.reset();
    Build();
    GameManager* gm = game.gameManager;
    StuckBoardPanel* offer = game.stuckPanel;
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->panel->ActiveSelf());

    Click("main.play");  // CONTINUE
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    EXPECT_TRUE(offer->IsShowing());
    EXPECT_TRUE(offer->panel->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(offer->uiContainer->LocalScale().x, 1.0f);
    // Closed, the offer stays away on this showing of the board (the player may leave instead) and
    // comes back when the level is started again.
    Click("stuck.close");
    Settle();
    EXPECT_FALSE(offer->IsShowing());
    EXPECT_FALSE(offer->panel->ActiveSelf());
    Click("game.back");
    Settle();
    ASSERT_EQ(CurrentId(), "category_levels");
    ClickRow(0, false);
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    EXPECT_TRUE(offer->IsShowing());
    const size_t clicks = ButtonSounds();
    Click("stuck.restart");
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    EXPECT_FALSE(gm->ActiveBoardStuck());
    EXPECT_EQ(gm->ActiveBoardState()->foundWords[0], false);
    Settle();
    EXPECT_FALSE(offer->IsShowing());
    EXPECT_FALSE(offer->panel->ActiveSelf());
    Solve();
    EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Clothes"), 0));
}

// The completion overlay's confetti moves frame by frame while the overlay shows, and nothing of it
// moves or shows once the overlay has left, or once its rain is over under an advert that keeps the
// overlay up.
class ConfettiTest : public BoardFeedbackTest {
  protected:
    ConfettiBurst* Confetti() const { return game.completeScreen->confetti; }
    std::vector<Vec2> Positions() const {
        std::vector<Vec2> out;
        for (Node* piece : Confetti()->GetNode()->Children()) out.push_back(piece->AnchoredPosition());
        return out;
    }
    int MovedInOneFrame() {
        const std::vector<Vec2> before = Positions();
        Step();
        const std::vector<Vec2> after = Positions();
        int moved = 0;
        for (size_t i = 0; i < before.size(); ++i) moved += before[i] != after[i];
        return moved;
    }
    int ShownPieces() const {
        int n = 0;
        for (Node* piece : Confetti()->GetNode()->Children()) n += piece->ActiveInHierarchy();
        return n;
    }
};

TEST_F(ConfettiTest, MovesEveryFrameWhileTheOverlayShows) {
    AddCategory("Animals", 2);
    Build();
    Click("main.play");
    Settle();
    ASSERT_NE(Confetti(), nullptr);
    EXPECT_EQ(Confetti()->Pieces(), 0);
    Solve();
    EXPECT_EQ(Confetti()->Pieces(), Confetti()->count);
    for (int frame = 0; frame < 70; ++frame)  // in, and the second it stays
        ASSERT_EQ(MovedInOneFrame(), Confetti()->count) << "frame " << frame;
    // Pieces rain within the screen's width and never drift away for good.
    for (const Vec2& p : Positions()) {
        EXPECT_LT(std::fabs(p.x), 700.0f);
        EXPECT_GT(p.y, -Confetti()->fallDepth - 400);
    }
}

TEST_F(ConfettiTest, StopsOnceTheOverlayHasLeft) {
    AddCategory("Animals", 2);
    Build();
    Click("main.play");
    Settle();
    Solve();
    Wait(2500);  // in, a second, out again
    ASSERT_EQ(CurrentId(), "game");
    EXPECT_FALSE(game.completeScreen->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(ShownPieces(), 0);
    for (int frame = 0; frame < 120; ++frame) ASSERT_EQ(MovedInOneFrame(), 0) << "frame " << frame;
    // The next completion throws it again.
    Solve();
    Step();
    EXPECT_EQ(ShownPieces(), Confetti()->count);
    EXPECT_EQ(MovedInOneFrame(), Confetti()->count);
}

TEST_F(ConfettiTest, TheRainEndsUnderAnAdvertThatKeepsTheOverlayUp) {
    adLevelCompleteAmount = 1;
    AddCategory("Animals", 2);
    Build();
    ads->show = true;
    Click("main.play");
    Settle();
    Solve();
    Wait(1600);
    ASSERT_TRUE(ads->pendingClose);  // the advert is up, the overlay below it stays
    EXPECT_TRUE(game.completeScreen->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Confetti()->Falling(), Confetti()->count);
    Wait(1000.0 * Confetti()->rainSeconds + 3000);  // the rain, then the last pieces fall out
    EXPECT_EQ(Confetti()->Falling(), 0);
    EXPECT_EQ(ShownPieces(), 0);
    EXPECT_EQ(MovedInOneFrame(), 0);
    ads->CloseAd();
    Settle();
    EXPECT_FALSE(game.completeScreen->GetNode()->ActiveInHierarchy());
}

class TutorialTest : public BoardFeedbackTest {
  protected:
    TutorialHand* Lesson() const { return game.tutorial; }
};

TEST_F(TutorialTest, TheFirstLevelShowsAHandTracingTheFirstWordOnce) {
    AddCategory("Animals", 2);
    AddCategory("Food", 1);
    Build();
    ASSERT_NE(Lesson(), nullptr);
    EXPECT_FALSE(Lesson()->Showing());
    Click("main.play");
    Settle();
    ASSERT_TRUE(Lesson()->Showing());
    EXPECT_TRUE(Lesson()->hand->ActiveInHierarchy());
    EXPECT_EQ(Lesson()->caption->text, "The words fill the whole board");
    EXPECT_TRUE(Lesson()->caption->GetNode()->ActiveInHierarchy());
    // It traces the board's first word.
    std::u16string traced;
    for (int cell : Lesson()->Path()) traced.push_back(Tile(cell)->Letter());
    EXPECT_EQ(traced, u"CAT");
    // The hand moves from tile to tile.
    std::vector<engine::Vec3> seen;
    for (int i = 0; i < 40; ++i) {
        Wait(50);
        seen.push_back(Lesson()->hand->Position());
    }
    std::sort(seen.begin(), seen.end(), [](auto a, auto b) { return a.x < b.x; });
    EXPECT_GT(seen.back().x - seen.front().x, 100.0f);

    // The tiles under the hand stay traceable; the player's first trace ends the lesson for good.
    Play("word:0");
    EXPECT_FALSE(Lesson()->Showing());
    EXPECT_FALSE(Lesson()->hand->ActiveInHierarchy());
    EXPECT_EQ(prefs.GetString("TutorialShown"), "true");
    EXPECT_EQ(game.gameManager->ActiveBoardState()->foundWords[0], true);
    Click("game.restart");
    Settle();
    EXPECT_FALSE(Lesson()->Showing());
    scene.reset();
    Build();
    Click("main.play");
    Settle();
    EXPECT_FALSE(Lesson()->Showing());
}

// A few rounds, then the hand rests out of sight (the line stays) until the player taps somewhere
// without tracing, or the screen is shown again.
TEST_F(TutorialTest, TheHandRestsAfterAFewRoundsAndPlaysAgainAfterATap) {
    AddCategory("Animals", 2);
    Build();
    Click("main.play");
    Settle();
    ASSERT_TRUE(Lesson()->Showing());
    const double round = TutorialHand::kPressSeconds +
                         TutorialHand::kStepSeconds * double(Lesson()->Path().size() - 1) +
                         TutorialHand::kLiftSeconds + TutorialHand::kPauseSeconds;
    const double rounds = 1000.0 * round * TutorialHand::kRounds;
    Wait(rounds - 700);
    EXPECT_FALSE(Lesson()->Resting());
    EXPECT_TRUE(Lesson()->hand->ActiveInHierarchy());
    Wait(800);
    EXPECT_TRUE(Lesson()->Resting());
    EXPECT_FALSE(Lesson()->hand->ActiveInHierarchy());
    EXPECT_TRUE(Lesson()->caption->GetNode()->ActiveInHierarchy());
    Wait(5000);
    EXPECT_TRUE(Lesson()->Resting());

    // A tap that traces nothing: the rounds again, then rest again.
    Tap(game.gameScreen->levelText->GetNode());
    EXPECT_FALSE(Lesson()->Resting());
    EXPECT_TRUE(Lesson()->hand->ActiveInHierarchy());
    Wait(rounds + 100);
    EXPECT_TRUE(Lesson()->Resting());
    EXPECT_EQ(prefs.GetString("TutorialShown"), "");

    // Showing the screen again plays them too.
    Click("game.back");
    Settle();
    Click("levels.back");
    Settle();
    ClickRow(0, true);
    Settle();
    ClickRow(0, false);
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    EXPECT_TRUE(Lesson()->Showing());
    EXPECT_FALSE(Lesson()->Resting());
    EXPECT_TRUE(Lesson()->hand->ActiveInHierarchy());
}

TEST_F(TutorialTest, OnlyTheFirstLevelOfTheFirstCategoryTeaches) {
    AddCategory("Animals", 2);
    AddCategory("Food", 1);
    Build();
    Click("main.categories");
    Settle();
    ClickRow(1, true);  // Food
    Settle();
    ClickRow(0, false);
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    EXPECT_FALSE(Lesson()->Showing());
    // Leaving before a trace only pauses the lesson; the first level still teaches.
    game.gameManager->StartLevel("Animals", 0);
    Settle();
    EXPECT_TRUE(Lesson()->Showing());
    Click("game.back");
    Settle();
    EXPECT_FALSE(Lesson()->Showing());
    EXPECT_EQ(prefs.GetString("TutorialShown"), "");
    game.gameManager->StartLevel("Animals", 1);
    Controller()->Show("game", false, false, false, TweenStyle::EaseOut, nullptr, {});
    Settle();
    EXPECT_FALSE(Lesson()->Showing());
    // The save file never hears of it.
    EXPECT_EQ(testsupport::ReadAll(GameManager::SaveDataPath()).find("Tutorial"), std::string::npos);
}

}  // namespace
}  // namespace uitest
