// Restart can be undone: the restart control restarts as always, then shows UNDO for 4 seconds,
// which puts the board back exactly as it was (found words, hinted letters) and saves it.
#include <gtest/gtest.h>

#include "ui/RestartUndo.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class RestartUndoTest : public UiFixture {
  protected:
    RestartUndoTest() { AddCategory("Animals", 1); }
    void OpenGame() {
        Build();
        Click("main.play");
        Settle();
        ASSERT_EQ(CurrentId(), "game");
    }
    bool UndoShown() const { return game.ButtonNamed("game.undo")->GetNode()->ActiveInHierarchy(); }
    bool RestartShown() const { return game.ButtonNamed("game.restart")->GetNode()->ActiveInHierarchy(); }
    const GameManager::BoardState& State() const { return *game.gameManager->ActiveBoardState(); }
    // The play state as the save file holds it now.
    GameManager::BoardState Saved() {
        scene.reset();
        Build();
        return *game.gameManager->SavedBoardStates().at("Animals_0");
    }
};

TEST_F(RestartUndoTest, UndoPutsTheFoundWordsAndHintsBackExactlyAndSavesThem) {
    OpenGame();
    Click("game.hint");
    Play("word:0;wait:0.5;word:0");
    Wait(600);
    Click("game.hint");
    const GameManager::BoardState before = State();
    ASSERT_EQ(std::count(before.foundWords.begin(), before.foundWords.end(), true), 2);
    ASSERT_EQ(before.hintLettersShown.size(), 2u);
    EXPECT_FALSE(UndoShown());

    Click("game.restart");
    // Restarted as always: no word found, hinted letters kept, the hints not given back.
    EXPECT_EQ(std::count(State().foundWords.begin(), State().foundWords.end(), true), 0);
    EXPECT_EQ(State().hintLettersShown, before.hintLettersShown);
    EXPECT_EQ(game.gameManager->CurrentHints(), 1);
    EXPECT_TRUE(UndoShown());
    EXPECT_FALSE(RestartShown());  // UNDO stands in its place

    Wait(2000);
    Click("game.undo");
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(UndoShown());
    EXPECT_TRUE(RestartShown());
    // The board shows it: the found words' cells are empty again, their letters in the slots.
    int tiles = 0;
    for (LetterTile* tile : game.board.letterBoard->LetterTiles()) tiles += tile ? 1 : 0;
    EXPECT_EQ(tiles, 3);
    EXPECT_EQ(Saved(), before);
}

TEST_F(RestartUndoTest, TheOfferEndsAfterFourSecondsOrOnceTheBoardChanges) {
    OpenGame();
    Play("word:0");
    Wait(600);
    Click("game.restart");
    ASSERT_TRUE(UndoShown());
    Wait(3900);
    EXPECT_TRUE(UndoShown());
    Wait(200);
    EXPECT_FALSE(UndoShown());
    EXPECT_TRUE(RestartShown());

    // A word found after the restart: there is nothing exact to go back to.
    Play("word:0");
    Wait(600);
    Click("game.restart");
    ASSERT_TRUE(UndoShown());
    Play("word:0");
    Step();
    EXPECT_FALSE(UndoShown());

    // A hint spent after the restart ends it too.
    Wait(600);
    Click("game.restart");
    ASSERT_TRUE(UndoShown());
    Click("game.hint");
    Step();
    EXPECT_FALSE(UndoShown());
}

TEST_F(RestartUndoTest, ARestartThatChangesNothingOffersNoUndo) {
    OpenGame();
    Click("game.hint");  // hinted letters stay through a restart: nothing to undo
    Click("game.restart");
    EXPECT_FALSE(UndoShown());
    EXPECT_TRUE(RestartShown());
    EXPECT_EQ(OneShots("button"), 2u);  // the play button's click and the restart's, as always
}

}  // namespace
}  // namespace uitest
