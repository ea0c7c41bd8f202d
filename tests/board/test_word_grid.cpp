// The word grid: rows packed and wrapped, the first-word warning, letters shown for hints and
// restored words, the found-word flight, hint rotation and taking the area down.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "services/Tween.h"

namespace boardtest {
namespace {

// Row contents as letters for slots and "_" for spacers, e.g. "ABC_DEF".
std::vector<std::string> RowShapes(const WordGrid* grid) {
    std::vector<std::string> out;
    for (Node* row : grid->RowObjects()) {
        EXPECT_EQ(row->Name(), "tile_row");
        std::string shape;
        for (Node* item : row->Children()) {
            // A slot whose letter is shown is inactive and a letter container stands beside it.
            // Skipping inactive items keeps that letter from being counted twice.
            if (!item->ActiveSelf()) continue;
            if (item->Name() == "word_space") {
                shape += "_";
                continue;
            }
            // Find which letter this slot (or letter container) stands for.
            char letter = '?';
            // Searches all words' tiles, matching the item either as the slot itself or as the
            // parent of the letter tile. An item that belongs to no word stays '?' and makes the
            // comparison fail.
            for (const auto& [word, tiles] : grid->AllGridTiles())
                for (const GridTile& t : tiles)
                    if (t.gridTileObject == item ||
                        (t.letterTileObject && t.letterTileObject->Parent() == item))
                        letter = char(t.letter);
            shape += letter;
        }
        out.push_back(shape);
    }
    return out;
}

// Widens byte by byte, which is right for ASCII words alone.
std::vector<std::u16string> U16(const std::vector<std::string>& words) {
    std::vector<std::u16string> out;
    for (const auto& w : words) out.emplace_back(w.begin(), w.end());
    return out;
}

// A grid-only state: the letter board gets a trivial board so that only the word grid matters.
BoardState GridState(const std::vector<std::string>& words) {
    return MakeState({u"."}, U16(words));
}

class WordGridTest : public BoardFixture {
  protected:
    // Slots of 84, letters 8 apart, spacers of 40: a word of L letters is 92 L - 8 wide.
    static float WordWidth(int letters) { return 84.0f * letters + 8.0f * (letters - 1); }
};

// --- packing ---

struct PackCase {
    const char* name;
    // Goes into settings.gridWidth, in the same units as the slot sizes.
    float areaWidth;
    std::vector<std::string> words;
    // Expected rows from top to bottom, in the notation of RowShapes.
    std::vector<std::string> rows;
};

void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.name;
}

class WordGridPackTest : public WordGridTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(WordGridPackTest, WordsGoToTheCurrentRowOrOpenANewOne) {
    // Has to come before Build, which uses the settings.
    settings.gridWidth = GetParam().areaWidth;
    Build();
    SetupBoth(GridState(GetParam().words));
    // In SecondRowFillsUp, row 1 books 452 for ABCDE and 176 + 40 for FG, 668 of 700. HIJ no
    // longer fits and opens row 2 with 308; K adds 124 and LM 216, which makes 648.
    EXPECT_EQ(RowShapes(grid), GetParam().rows);
    EXPECT_EQ(grid->CurrentWords(), U16(GetParam().words));
    // Holds for WideLaterWordOverflows too: the warning is kept for a first word that is too wide,
    // and a later one overflows silently.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "is to large"));
}

// ABC is 268 wide; a following three-letter word books 268 + 40 = 308.
INSTANTIATE_TEST_SUITE_P(
    Rows, WordGridPackTest,
    ::testing::Values(
        PackCase{"ExactFitStays", 576, {"ABC", "DEF"}, {"ABC_DEF"}},
        PackCase{"OneUnitShortWraps", 575, {"ABC", "DEF"}, {"ABC", "DEF"}},
        // The word that opened row 2 booked an extra spacer width: GHI + JKL would fit
        // 576 without it (268 + 308), but 308 + 308 does not.
        PackCase{"NewRowBooksTheSpacer", 576, {"ABC", "DEF", "GHI", "JKL"}, {"ABC_DEF", "GHI", "JKL"}},
        PackCase{"SecondRowFillsUp", 700, {"ABCDE", "FG", "HIJ", "K", "LM"}, {"ABCDE_FG", "HIJ_K_LM"}},
        // A later word wider than the area opens a row and overflows it; the next word
        // then always opens another row.
        PackCase{"WideLaterWordOverflows", 400, {"AB", "CDEFGH", "I"}, {"AB", "CDEFGH", "I"}},
        PackCase{"NoWords", 600, {}, {""}}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// ABCDE is 5 x 84 + 4 x 8 = 452 wide in an area of 300. It still goes into the first row instead
// of leaving that row empty, and FG then has to open the second.
TEST_F(WordGridTest, FirstWordTooWideWarnsAndStaysInTheFirstRow) {
    settings.gridWidth = 300;
    Build();
    SetupBoth(GridState({"ABCDE", "FG"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "The word \"ABCDE\" is to large to fit in the tileContainer using a size of 84"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(RowShapes(grid), (std::vector<std::string>{"ABCDE", "FG"}));
}

TEST_F(WordGridTest, RowsStackFromTheTopAndAreCentredWithTheirSpacing) {
    Build();
    SetupBoth(GridState({"ABCDE", "FGHIJ", "KL"}));  // 1000 wide: ABCDE_FGHIJ, then KL
    // The packer books 452 + 492 = 944 for the first two words; KL would add 176 + 40 and pass
    // 1000.
    ASSERT_EQ(grid->RowObjects().size(), 2u);
    const std::vector<GridTile>& first = grid->AllGridTiles().at(u"ABCDE");
    const std::vector<GridTile>& second = grid->AllGridTiles().at(u"FGHIJ");
    const std::vector<GridTile>& third = grid->AllGridTiles().at(u"KL");
    for (const GridTile& t : first) {
        EXPECT_FLOAT_EQ(t.gridTileObject->Width(), 84);
        EXPECT_FLOAT_EQ(t.gridTileObject->Height(), 84);
    }
    // Canvas units to screen pixels: x 0.5. The area's top edge is 260 below the canvas top (1920).
    auto px = [](float units) { return units * 0.5f; };
    // 42 is half a slot, from the row's top edge to the slot's centre.
    EXPECT_NEAR(first[0].gridTileObject->Position().y, px(1920 - 260 - 42), 0.01f);
    // One row height (84) and one row gap (14) further down than row 1.
    EXPECT_NEAR(third[0].gridTileObject->Position().y, px(1920 - 260 - 84 - 14 - 42), 0.01f);
    // Row 1: ten slots, one spacer, every item 8 apart: 960 wide, centred on the canvas middle (540).
    EXPECT_NEAR(first[0].gridTileObject->Position().x, px(540 - 480 + 42), 0.01f);
    EXPECT_NEAR(second[4].gridTileObject->Position().x, px(540 + 480 - 42), 0.01f);
    // From centre to centre across the spacer: two half slots, the spacer and a gap on either side
    // of it, 140 units or 70 pixels.
    EXPECT_NEAR(second[0].gridTileObject->Position().x - first[4].gridTileObject->Position().x,
                px(84 + 8 + 40 + 8), 0.01f);
    // Row 2 is centred too.
    EXPECT_NEAR(third[0].gridTileObject->Position().x + third[1].gridTileObject->Position().x, 2 * px(540),
                0.01f);
    // The area's height follows its rows.
    EXPECT_FLOAT_EQ(view.tileContainer->Height(), 84 * 2 + 14);
}

// Slots are keyed by the word's text, so a second AB has no entry of its own. The word list still
// keeps all three entries, because found words and hints refer to words by index: CD must stay at
// index 2.
TEST_F(WordGridTest, RepeatedWordKeepsItsIndexButGetsNoSecondSlots) {
    Build();
    SetupBoth(GridState({"AB", "AB", "CD"}));
    EXPECT_EQ(grid->CurrentWords(), U16({"AB", "AB", "CD"}));
    EXPECT_EQ(grid->AllGridTiles().size(), 2u);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "[WordGrid] The word \"AB\" is listed twice on board \"Test_0\"; its second entry has "
                     "no answer slots."));
}

// --- letters shown by Setup (restored found words, hints) ---

class WordGridRestoreTest : public WordGridTest {
  protected:
    // Word n lies on row n, so cells 3n to 3n + 2 spell it: EMU is cells 3, 4 and 5.
    BoardState Animals() { return MakeState({u"CAT", u"EMU", u"DOG"}, {u"CAT", u"EMU", u"DOG"}); }

    // The letter containers of a word's slots, checked for their shape on the way.
    int ShownLetters(const std::u16string& word) {
        int shown = 0;
        // Throws if the word has no slots, which ends the test with an error instead of returning
        // 0.
        for (const GridTile& t : grid->AllGridTiles().at(word)) {
            if (!t.letterTileObject) continue;
            ++shown;
            Node* holder = t.letterTileObject->Parent();
            EXPECT_EQ(holder->Name(), "letter_tile_container");
            // The container is put in the same row as the slot, directly before it. With the slot
            // inactive, the container takes over its place in the layout.
            EXPECT_EQ(holder->Parent(), t.gridTileObject->Parent());
            EXPECT_EQ(holder->SiblingIndex() + 1, t.gridTileObject->SiblingIndex());  // in the slot's place
            EXPECT_FALSE(t.gridTileObject->ActiveSelf());
            EXPECT_TRUE(t.letterTileObject->ActiveSelf());
            EXPECT_TRUE(t.displayed);
            // Letter tiles are made at the template size and scaled down or up to the 84 of a
            // slot.
            EXPECT_FLOAT_EQ(t.letterTileObject->LocalScale().x, 84.0f / settings.tileTemplateSize);
            EXPECT_EQ(t.letterTileObject->AnchoredPosition(), (Vec2{0, 0}));
            EXPECT_EQ(t.letterTileObject->GetComponent<LetterTile>()->LetterText()->text,
                      std::string(1, char(t.letter)));
            EXPECT_NEAR(t.letterTileObject->Position().x, holder->Position().x, 0.01f);
        }
        return shown;
    }
};

TEST_F(WordGridRestoreTest, FoundWordsAndHintsAreShownInTheirSlots) {
    Build();
    BoardState s = Animals();
    // Both foundWords and the first number of a hint pair are indexes into the word list; here 1
    // is EMU.
    s.foundWords[1] = true;
    s.hintLettersShown = {{2, 1}, {1, 0}};  // O of DOG; the E of EMU is shown already
    SetupBoth(s);
    EXPECT_EQ(ShownLetters(u"CAT"), 0);
    // Still three: a hint on a letter that a found word already shows adds no second tile.
    EXPECT_EQ(ShownLetters(u"EMU"), 3);
    EXPECT_EQ(ShownLetters(u"DOG"), 1);
    EXPECT_TRUE(grid->AllGridTiles().at(u"DOG")[1].displayed);
    EXPECT_FALSE(grid->AllGridTiles().at(u"DOG")[0].displayed);
    EXPECT_EQ(RowShapes(grid), (std::vector<std::string>{"CAT_EMU_DOG"}));
}

TEST_F(WordGridRestoreTest, BoardWithEveryWordFoundShowsOnlyLetterContainers) {
    Build();
    BoardState s = Animals();
    s.foundWords = {true, true, true};
    for (auto& t : s.tileStates) t = TileState::Found;
    SetupBoth(s);
    for (const auto& w : s.words) EXPECT_EQ(ShownLetters(w), 3);
    // Restored words are put straight into their slots, so no tile may be left showing in the
    // layer used for flights.
    for (Node* n : view.animationContainer->Children()) EXPECT_FALSE(n->ActiveSelf());
}

TEST_F(WordGridRestoreTest, HintPairsOutsideTheWordsAreSkipped) {
    Build();
    BoardState s = Animals();
    // Pairs of word and letter index. There is no word 7 or -1, and CAT has no letter 9; the last
    // pair is valid and shows the T, which proves that bad pairs do not stop the loop.
    s.hintLettersShown = {{7, 0}, {0, 9}, {-1, 0}, {0, 2}};
    SetupBoth(s);
    EXPECT_EQ(ShownLetters(u"CAT"), 1);
    EXPECT_TRUE(grid->AllGridTiles().at(u"CAT")[2].displayed);
}

// --- hints ---

TEST_F(WordGridRestoreTest, HintsRotateThroughTheWordsLeftmostHiddenLetterFirst) {
    Build();
    SetupBoth(Animals());
    int next = 0, word = 0, letter = 0;
    std::vector<std::tuple<int, int, int>> seen;
    for (int i = 0; i < 4; ++i) {
        // `next` is read as the word to start from and then set to the word after the one that got
        // the hint; `word` and `letter` are results.
        ASSERT_TRUE(grid->DisplayNextHint(next, word, letter));
        seen.emplace_back(word, letter, next);
    }
    // The index wraps after DOG from 2 to 0, so the fourth hint comes back to CAT, where C is
    // shown already, and reveals letter 1.
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, int>>{{0, 0, 1}, {1, 0, 2}, {2, 0, 0}, {0, 1, 1}}));
    EXPECT_EQ(ShownLetters(u"CAT"), 2);
}

TEST_F(WordGridRestoreTest, HintSkipsFoundWordsAndFullyShownOnes) {
    Build();
    BoardState s = Animals();
    s.foundWords[1] = true;                         // EMU found
    s.hintLettersShown = {{2, 0}, {2, 1}, {2, 2}};  // DOG fully shown
    SetupBoth(s);
    // Starts at EMU, which is found, passes DOG, which has nothing hidden, and wraps round to CAT.
    // The new index follows the word that was used, so it is 1 again.
    int next = 1, word = 0, letter = 0;
    ASSERT_TRUE(grid->DisplayNextHint(next, word, letter));
    EXPECT_EQ(word, 0);
    EXPECT_EQ(letter, 0);
    EXPECT_EQ(next, 1);
}

TEST_F(WordGridRestoreTest, NothingLeftToRevealRefusesAndKeepsTheIndex) {
    Build();
    BoardState s = Animals();
    s.foundWords = {true, true, false};
    s.hintLettersShown = {{2, 0}, {2, 1}};
    SetupBoth(s);
    int next = 2, word = 5, letter = 5;
    ASSERT_TRUE(grid->DisplayNextHint(next, word, letter));
    // The last hidden letter is the G of DOG. The word after index 2 wraps to 0.
    EXPECT_EQ(std::make_tuple(word, letter, next), std::make_tuple(2, 2, 0));
    // Reset to a value no result has, so that the -1 below can only have been written by the
    // refused call.
    word = letter = 5;
    EXPECT_FALSE(grid->DisplayNextHint(next, word, letter));
    // A refusal reports -1 for both word and letter and leaves `next` alone, so a caller must
    // check the return value before using them.
    EXPECT_EQ(std::make_tuple(word, letter, next), std::make_tuple(-1, -1, 0));
}

TEST_F(WordGridTest, HintOnAnEmptyGridOrFromANegativeIndex) {
    Build();
    SetupBoth(GridState({}));
    int next = 0, word = 0, letter = 0;
    EXPECT_FALSE(grid->DisplayNextHint(next, word, letter));
    EXPECT_EQ(word, -1);
    // A second setup on the same grid replaces the empty board.
    SetupBoth(GridState({"AB", "CD", "EF"}));
    // A negative index wraps from the end: -1 means the last of three words, EF at index 2, and
    // the next one is then 0.
    next = -1;
    ASSERT_TRUE(grid->DisplayNextHint(next, word, letter));
    EXPECT_EQ(word, 2);
    EXPECT_EQ(next, 0);
}

// --- the found-word flight ---

class WordGridFlightTest : public WordGridRestoreTest {
  protected:
    // Turns cell numbers into tiles in the order given, which is the order of the word's letters.
    std::vector<LetterTile*> Tiles(std::initializer_list<int> cells) {
        std::vector<LetterTile*> out;
        for (int c : cells) out.push_back(TileAt(c));
        return out;
    }
};

TEST_F(WordGridFlightTest, TilesFlyIntoTheSlotsIn400MillisecondsAndTheCallbackRunsOnce) {
    Build();
    SetupBoth(Animals());
    std::vector<LetterTile*> tiles = Tiles({3, 4, 5});
    // Both ends are noted before FoundWord, which moves the tiles to another parent and starts
    // their tweens.
    std::vector<Vec3> from, to;
    for (int i = 0; i < 3; ++i) {
        from.push_back(tiles[size_t(i)]->GetNode()->Position());
        to.push_back(grid->AllGridTiles().at(u"EMU")[size_t(i)].gridTileObject->Position());
    }
    int calls = 0;
    Node* finishedOn = nullptr;
    grid->FoundWord(u"EMU", tiles, [&](Node* n, const std::vector<std::any>& bundle) {
        ++calls;
        finishedOn = n;
        EXPECT_TRUE(bundle.empty());
    });
    for (int i = 0; i < 3; ++i) {
        Node* n = tiles[size_t(i)]->GetNode();
        // Changing the parent must not move the tile on screen, or the flight would begin with a
        // jump.
        EXPECT_EQ(n->Parent(), view.animationContainer);
        EXPECT_NEAR(n->Position().x, from[size_t(i)].x, 0.01f);  // the screen place is kept
        for (TweenType type :
             {TweenType::PositionX, TweenType::PositionY, TweenType::ScaleX, TweenType::ScaleY}) {
            Tween* t = Tween::GetTween(n, type);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->tweenStyle, TweenStyle::EaseOut);
            EXPECT_EQ(t->duration, 400);
            EXPECT_EQ(t->loopType, LoopType::None);
            if (type == TweenType::PositionX || type == TweenType::PositionY) {
                // Tile and slot have different parents, so the flight has to run in world
                // positions; a local target would be measured from the wrong origin.
                EXPECT_FALSE(t->useLocal);
            }
        }
        // The callback hangs on one tween of the first tile. On all twelve tweens it would run
        // twelve times for one word.
        EXPECT_EQ(bool(Tween::GetTween(n, TweenType::PositionY)->finishCallback), i == 0);
        // The letters count as shown from the start of the flight, not from the landing.
        EXPECT_TRUE(grid->AllGridTiles().at(u"EMU")[size_t(i)].displayed);
    }

    Frame();  // the tweens start their clocks
    clock.AdvanceMs(200);
    Frame();
    const Vec3 half = tiles[2]->GetNode()->Position();
    // Half the time is not half the way: a cubic ease-out gives 1 - (1 - 0.5)^3 = 0.875 of the
    // distance.
    EXPECT_NEAR(half.x, from[2].x + (to[2].x - from[2].x) * 0.875f, 0.05f);
    EXPECT_NEAR(half.y, from[2].y + (to[2].y - from[2].y) * 0.875f, 0.05f);
    // 399 ms in all, one short of the end, so the callback must not have run yet.
    clock.AdvanceMs(199);
    Frame();
    EXPECT_EQ(calls, 0);
    clock.AdvanceMs(1);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finishedOn, tiles[0]->GetNode());
    // Further frames show that a finished tween does not call back again.
    clock.AdvanceMs(1000);
    Frame(3);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 3; ++i) {
        Node* n = tiles[size_t(i)]->GetNode();
        EXPECT_NEAR(n->Position().x, to[size_t(i)].x, 0.01f);
        EXPECT_NEAR(n->Position().y, to[size_t(i)].y, 0.01f);
        EXPECT_FLOAT_EQ(n->LocalScale().x, 84.0f / settings.tileTemplateSize);
        EXPECT_FLOAT_EQ(n->LocalScale().y, 84.0f / settings.tileTemplateSize);
        EXPECT_EQ(n->Parent(), view.animationContainer);  // it stays over its slot
    }
}

// The slot of a hinted letter is inactive because the hint's container has taken its place, so the
// flight must aim at the hint tile. The other letters still aim at their slots.
TEST_F(WordGridFlightTest, TileOfAHintedLetterLandsOnTheHintTile) {
    Build();
    BoardState s = Animals();
    s.hintLettersShown = {{0, 1}};
    SetupBoth(s);
    const GridTile& hinted = grid->AllGridTiles().at(u"CAT")[1];
    ASSERT_NE(hinted.letterTileObject, nullptr);
    std::vector<LetterTile*> tiles = Tiles({0, 1, 2});
    grid->FoundWord(u"CAT", tiles, {});
    EXPECT_FLOAT_EQ(Tween::GetTween(tiles[1]->GetNode(), TweenType::PositionX)->toValue,
                    hinted.letterTileObject->Position().x);
    EXPECT_FLOAT_EQ(Tween::GetTween(tiles[0]->GetNode(), TweenType::PositionX)->toValue,
                    grid->AllGridTiles().at(u"CAT")[0].gridTileObject->Position().x);
    Frame();
    clock.AdvanceMs(400);
    Frame();
    EXPECT_NEAR(tiles[1]->GetNode()->Position().y, hinted.letterTileObject->Position().y, 0.01f);
    EXPECT_TRUE(hinted.letterTileObject->ActiveSelf());  // both stay until the next board
}

TEST_F(WordGridFlightTest, UnknownWordHidesTheTilesAndNeverCallsBack) {
    Build();
    SetupBoth(Animals());
    // The diagonal spells C, M, G, which is not one of the words.
    std::vector<LetterTile*> tiles = Tiles({0, 4, 8});
    int calls = 0;
    grid->FoundWord(u"CMG", tiles, [&](Node*, const std::vector<std::any>&) { ++calls; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "There is no word \"CMG\" on the WordGrid. Hidding the GameTiles."));
    for (LetterTile* t : tiles) EXPECT_FALSE(t->GetNode()->ActiveSelf());
    // Well past the 400 ms of a normal flight, so a callback that was merely late would be seen. A
    // caller that waits for the callback gets none for an unknown word.
    clock.AdvanceMs(1000);
    Frame(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(WordGridFlightTest, FoundWordThroughTheGameManagerEndsTheAnimation) {
    Build();
    StartCategory({{{"CAT", "EMU", "DOG"}, {"CAT", "EMU", "DOG"}}});
    // Without the false argument the trace also submits the word, so the flight is started by the
    // game and not by a direct call to FoundWord.
    Trace({0, 1, 2});
    EXPECT_TRUE(gm->AnimatingWord());
    Frame();
    clock.AdvanceMs(400);
    Frame();
    // The flag is cleared once the flight has ended, which shows that the finish callback reaches
    // the game manager.
    EXPECT_FALSE(gm->AnimatingWord());
    EXPECT_NEAR(TileAt(2)->GetNode()->Position().x,
                grid->AllGridTiles().at(u"CAT")[2].gridTileObject->Position().x, 0.01f);
}

// --- taking the area down ---

TEST_F(WordGridFlightTest, ResetReturnsSlotsAndLetterTilesAndDestroysRows) {
    Build();
    BoardState s = Animals();
    s.hintLettersShown = {{2, 2}};
    SetupBoth(s);
    int next = 0, word, letter;
    // Reveals the C of CAT. With the restored G of DOG that makes two letter tiles, one from each
    // way of showing a letter.
    grid->DisplayNextHint(next, word, letter);
    std::vector<Node*> slots, letters;
    for (const auto& [w, tiles] : grid->AllGridTiles())
        for (const GridTile& t : tiles) {
            slots.push_back(t.gridTileObject);
            if (t.letterTileObject) letters.push_back(t.letterTileObject);
        }
    ASSERT_EQ(letters.size(), 2u);
    // A copy, since Reset empties the grid's own list.
    const std::vector<Node*> oldRows = grid->RowObjects();
    const size_t poolSize = grid->TilePool()->InstantiatedObjects().size();

    grid->Reset();
    for (Node* n : slots) {
        EXPECT_FALSE(n->ActiveSelf());
        // Slots and letter tiles must leave the rows for the grid's own node; if they stayed
        // children, destroying the rows would take the pooled objects with them.
        EXPECT_EQ(n->Parent(), grid->GetNode());
    }
    for (Node* n : letters) {
        EXPECT_FALSE(n->ActiveSelf());
        EXPECT_EQ(n->Parent(), grid->GetNode());
    }
    EXPECT_TRUE(grid->RowObjects().empty());
    EXPECT_TRUE(grid->AllGridTiles().empty());
    EXPECT_TRUE(grid->CurrentWords().empty());
    for (Node* r : oldRows) EXPECT_TRUE(r->IsDestroyed() || !r->ActiveSelf());

    // Needs four slots where the first board had nine, so the pool has to serve it without
    // growing.
    grid->Setup(GridState({"AB", "CD"}));
    Frame();
    EXPECT_EQ(view.tileContainer->ChildCount(), 1);  // the old row is gone, the new one is there
    EXPECT_EQ(grid->TilePool()->InstantiatedObjects().size(), poolSize);
    // Slots are handed out again from the oldest on, so the first letter of the first word gets
    // the pool's first object.
    EXPECT_EQ(grid->AllGridTiles().at(u"AB")[0].gridTileObject,
              grid->TilePool()->InstantiatedObjects()[0].Get());
}

}  // namespace
}  // namespace boardtest
