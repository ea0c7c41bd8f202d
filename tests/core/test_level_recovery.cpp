// A level can never trap the player: a chain that would leave the board impossible is refused, a
// stuck saved state is recognised when its level starts, a state saved with every word found
// completes when resumed, and a restart during a flight leaves no word flying.
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "game_fixture.h"

namespace coretest {
namespace {

// 4 x 4, the right column empty. COAT traced through the centre A (cells 4-9-5-8) leaves S and the
// other C apart, so SCARF can no longer be traced; through the corner A (14-9-12-8) all stays fine.
const Level kClothes{{"SME.", "CAH.", "TOR.", "AFC."}, {"COAT", "SCARF", "HEM"}};
const std::vector<int> kCoatTrap = {4, 9, 5, 8};
const std::vector<int> kCoatGood = {14, 9, 12, 8};
const Level kCatEmuDog{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}};

class LevelRecoveryTest : public GameFixture {
  protected:
    void StartOnGameScreen(const std::string& category, int level) {
        screens->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut, nullptr,
                      {});
        gm->StartLevel(category, level);
        Step();
    }
    int Refusals() const { return refusals_; }
    void CountRefusals() {
        board->OnTraceRefused.Subscribe([this](const std::u16string& word) {
            ++refusals_;
            refusedWord_ = word;
        });
    }
    int refusals_ = 0;
    std::u16string refusedWord_;
};

// What a release does with each kind of trace: only a listed word along a chain that leaves the rest
// solvable is found; a trapping chain is refused like a wrong word, with its own notice and a flash.
TEST_F(LevelRecoveryTest, ATraceThatWouldTrapTheLevelIsRefused) {
    struct Trace {
        const char* name;
        std::vector<int> cells;
        bool found;
        bool refused;
    };
    const std::vector<Trace> traces = {
        {"listed word through the trapping tiles", kCoatTrap, false, true},
        {"letters of no word", {0, 1, 2}, false, false},
        {"listed word through the right tiles", kCoatGood, true, false},
    };
    AddCategory("Clothes", {kClothes});
    Build();
    StartOnGameScreen("Clothes", 0);
    CountRefusals();
    for (const Trace& t : traces) {
        SCOPED_TRACE(t.name);
        audio.calls.clear();
        const int refusedBefore = Refusals();
        const int tilesBefore = TilesOnBoard();
        std::vector<LetterTile*> traced;
        for (int cell : t.cells) traced.push_back(TileAt(cell));
        Drag(t.cells);
        EXPECT_EQ(gm->ActiveBoardState()->foundWords[0], t.found);
        EXPECT_EQ(Plays("WordDone"), t.found ? 1 : 0);
        EXPECT_EQ(Plays("DeSelectLetter"), int(t.cells.size()));  // the release sounds as always
        EXPECT_EQ(Refusals() - refusedBefore, t.refused ? 1 : 0);
        EXPECT_EQ(gm->AnimatingWord(), t.found);
        if (!t.found) {
            // Not taken: every traced tile is still on the board, unselected, playing its feedback.
            EXPECT_EQ(TilesOnBoard(), tilesBefore);
            for (LetterTile* tile : traced) {
                EXPECT_FALSE(tile->Found());
                EXPECT_FALSE(tile->Selected());
                EXPECT_TRUE(tile->EffectRunning());
            }
        }
        Wait(700);
        for (LetterTile* tile : traced) EXPECT_FALSE(tile->EffectRunning());
    }
    EXPECT_EQ(refusedWord_, u"COAT");
    // The refused trace changed nothing that is saved: the level plays to its end.
    FindWord(u"SCARF");
    FindWord(u"HEM");
    EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Clothes"), 0));
}

// The feedback moves only the tile's parts: the tile keeps its place and size on the board.
TEST_F(LevelRecoveryTest, FeedbackEndsWhereTheTileRests) {
    AddCategory("Clothes", {kClothes});
    Build();
    StartOnGameScreen("Clothes", 0);
    LetterTile* tile = TileAt(4);
    Node* node = tile->GetNode();
    Node* face = node->FindDescendant("background");
    ASSERT_NE(face, nullptr);
    const Vec2 position = node->AnchoredPosition();
    const engine::Vec3 scale = node->LocalScale();
    const Vec2 facePosition = face->AnchoredPosition();
    const engine::Color normal = tile->backgroundNormalColor;

    Drag(kCoatTrap);
    Wait(kFrameMs * 8);
    EXPECT_NE(face->AnchoredPosition(), facePosition);  // wobbling
    EXPECT_EQ(node->AnchoredPosition(), position);
    EXPECT_EQ(node->LocalScale(), scale);
    Wait(700);
    EXPECT_EQ(face->AnchoredPosition(), facePosition);
    EXPECT_EQ(tile->backgroundImage->color, normal);

    // A tile taken into a new trace mid-effect shows the selection at once.
    Drag(kCoatTrap);
    Wait(kFrameMs * 4);
    const Vec2 start = Centre(4);
    Pointer(engine::PointerEvent::Type::Down, start);
    Pointer(engine::PointerEvent::Type::Move, start + Vec2{0, 12});
    EXPECT_TRUE(tile->Selected());
    EXPECT_FALSE(tile->EffectRunning());
    EXPECT_EQ(tile->backgroundImage->color, tile->backgroundSelectedColor);
    EXPECT_EQ(face->AnchoredPosition(), facePosition);
    Pointer(engine::PointerEvent::Type::Up, start);
}

// A play state saved stuck (by an older version, or any other route) is recognised when its level
// starts; the restart clears it.
TEST_F(LevelRecoveryTest, AStuckSavedStateIsRecognisedAtTheStart) {
    AddCategory("Clothes", {kClothes, kCatEmuDog});
    Build();
    gm->StartLevel("Clothes", 0);
    EXPECT_FALSE(gm->ActiveBoardStuck());
    // The dead state the game used to save: COAT booked through the centre A.
    BoardState* state = gm->ActiveBoardState();
    state->foundWords[0] = true;
    for (int cell : kCoatTrap) state->tileStates[size_t(cell)] = TileState::Found;
    gm->AddHint();  // saves
    Rebuild();
    EXPECT_FALSE(gm->ActiveBoardStuck());
    gm->StartLevel("Clothes", 1);
    EXPECT_FALSE(gm->ActiveBoardStuck());
    log.Clear();
    gm->StartLevel("Clothes", 0);
    EXPECT_TRUE(gm->ActiveBoardStuck());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[GameManager] The board \"Clothes_0\" can no longer be finished; offering a "
                             "restart."));
    gm->RestartBoard();
    EXPECT_FALSE(gm->ActiveBoardStuck());
    PlayLevel();
    Wait(400);
    EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Clothes"), 0));
}

TEST_F(LevelRecoveryTest, TheStuckCheckOnlyCountsProvenDeadEnds) {
    BoardState state;
    state.wordBoardSize = 4;
    state.words = {u"COAT", u"SCARF", u"HEM"};
    state.foundWords = {false, false, false};
    for (const std::string& row : kClothes.rows)
        for (char c : row) {
            state.tileLetters.push_back(c == '.' ? u'\0' : char16_t(c));
            state.tileStates.push_back(c == '.' ? TileState::NotUsed : TileState::UsedButNotFound);
        }
    EXPECT_FALSE(GameManager::IsBoardStateStuck(state, false));
    BoardState trapped = state;
    trapped.foundWords[0] = true;
    for (int cell : kCoatTrap) trapped.tileStates[size_t(cell)] = TileState::Found;
    EXPECT_TRUE(GameManager::IsBoardStateStuck(trapped, false));
    EXPECT_FALSE(GameManager::IsBoardStateStuck(trapped, true));  // a restart would mend it
    BoardState broken = trapped;
    broken.tileStates.pop_back();  // not a state of this board at all: left to the save checks
    EXPECT_FALSE(GameManager::IsBoardStateStuck(broken, false));
    BoardState done = state;  // every word found, nothing left: finished, not stuck
    done.foundWords = {true, true, true};
    for (TileState& t : done.tileStates)
        if (t == TileState::UsedButNotFound) t = TileState::Found;
    EXPECT_FALSE(GameManager::IsBoardStateStuck(done, false));
}

// Closing the game while the last word flies leaves a state with every word found; resumed, it
// completes as that flight would have: mark, reward, overlay, next level.
TEST_F(LevelRecoveryTest, AResumedStateWithEveryWordFoundCompletes) {
    AddCategory("Animals", {kCatEmuDog, kCatEmuDog});
    Build();
    StartOnGameScreen("Animals", 1);
    gm->StartLevel("Animals", 0);
    Step();
    FindWord(u"CAT");
    FindWord(u"EMU");
    Drag(*PathFor(u"DOG"));
    Wait(100);  // the last word is in flight when the game is closed
    ASSERT_TRUE(gm->AnimatingWord());
    Rebuild();
    EXPECT_FALSE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Animals"), 0));
    ASSERT_EQ(gm->SavedBoardStates().count("Animals_0"), 1u);

    Step();
    gm->StartLevel("Animals", 0);
    EXPECT_EQ(TilesOnBoard(), 0);
    // Under another screen nothing happens yet; the game screen coming in brings the completion.
    Wait(1000);
    EXPECT_EQ(Plays("LvlDone"), 0);
    screens->Show(UIScreenController::GameScreenId, false, true, false, TweenStyle::EaseOut, nullptr, {});
    Wait(1100);  // the slide, a moment on the game screen, the overlay's slide
    EXPECT_EQ(Plays("LvlDone"), 1);
    EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Animals"), 0));
    EXPECT_EQ(gm->SavedBoardStates().count("Animals_0"), 0u);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(gm->ActiveLevelIndex(), 1);
    ASSERT_NE(gm->ActiveBoardState(), nullptr);
    EXPECT_EQ(gm->ActiveBoardState()->wordBoardId, "Animals_1");
    Wait(1600);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Plays("LvlDone"), 1);  // once
}

TEST_F(LevelRecoveryTest, AResumedLastLevelCompletesWithItsReward) {
    AddCategory("Animals", {kCatEmuDog});
    Build();
    StartOnGameScreen("Animals", 0);
    FindWord(u"CAT");
    FindWord(u"EMU");
    Drag(*PathFor(u"DOG"));
    Rebuild();
    StartOnGameScreen("Animals", 0);
    Wait(800);
    EXPECT_TRUE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Animals"), 0));
    EXPECT_EQ(gm->CurrentHints(), 6);  // the category's reward
    EXPECT_EQ(gm->ActiveCategory(), "");
    EXPECT_EQ(screens->CurrentUIScreen()->id, UIScreenController::CategoriesScreenId);
}

// A restart during a flight takes the flying tiles back: no word is flying afterwards, and a flight
// of the old board never finishes on the new one.
TEST_F(LevelRecoveryTest, RestartDuringAFlightLeavesNoWordFlying) {
    struct Case {
        const char* name;
        int wordsBefore;  // found and landed before the flight that the restart cuts short
    };
    for (const Case& c : {Case{"first word", 0}, Case{"last word", 2}}) {
        SCOPED_TRACE(c.name);
        AddCategory("Animals", {kCatEmuDog});
        audio.calls.clear();
        Build();
        StartOnGameScreen("Animals", 0);
        const std::vector<std::u16string> words = {u"CAT", u"EMU", u"DOG"};
        for (int i = 0; i < c.wordsBefore; ++i) FindWord(words[size_t(i)]);
        Drag(*PathFor(words[size_t(c.wordsBefore)]));
        Wait(100);
        ASSERT_TRUE(gm->AnimatingWord());
        gm->RestartBoard();
        EXPECT_FALSE(gm->AnimatingWord());
        Wait(1000);
        EXPECT_FALSE(gm->AnimatingWord());
        EXPECT_EQ(Plays("LvlDone"), 0);
        EXPECT_EQ(TilesOnBoard(), 9);
        EXPECT_FALSE(gm->IsLevelCompleted(*gm->GetCategoryInfo("Animals"), 0));
        // The level plays on normally.
        PlayLevel();
        EXPECT_EQ(Plays("LvlDone"), 1);
        catalogue.clear();
        scene.reset();
        std::filesystem::remove(GameManager::SaveDataPath());
    }
}

}  // namespace
}  // namespace coretest
