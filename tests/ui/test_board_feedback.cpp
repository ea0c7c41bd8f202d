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

// The completion overlay's confetti keeps moving, frame by frame, for as long as it shows.
TEST_F(BoardFeedbackTest, TheConfettiMovesEveryFrame) {
    AddCategory("Animals", 2);
    Build();
    Click("main.play");
    Settle();
    ConfettiBurst* confetti = game.completeScreen->confetti;
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->Pieces(), 0);
    Solve();
    EXPECT_EQ(confetti->Pieces(), confetti->count);
    auto positions = [&] {
        std::vector<Vec2> out;
        for (Node* piece : confetti->GetNode()->Children()) out.push_back(piece->AnchoredPosition());
        return out;
    };
    for (int frame = 0; frame < 150; ++frame) {  // burst, fall, and the rain after it
        const std::vector<Vec2> before = positions();
        Step();
        const std::vector<Vec2> after = positions();
        int moved = 0;
        for (size_t i = 0; i < before.size(); ++i) moved += before[i] != after[i];
        ASSERT_EQ(moved, confetti->count) << "frame " << frame;
    }
    // Pieces rain within the screen's width and never drift away for good.
    for (const Vec2& p : positions()) {
        EXPECT_LT(std::fabs(p.x), 700.0f);
        EXPECT_GT(p.y, -confetti->fallDepth - 400);
    }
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
