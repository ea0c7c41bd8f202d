// The largest level a designer may ship (7 x 7, 49 letters, ten words of 3 to 8 letters) fits the
// game screen at every size: the answer rows, the traced letters and the board never overlap, the
// answer slots shrink before the board does, and a found word lands exactly in its smaller slots.
#include <gtest/gtest.h>

#include "app/PlayAreaFit.h"
#include "engine/Canvas.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Edges in screen pixels with y growing upward, so bottom is never above top and "A stands over B"
// reads as A.bottom against B.top.
struct ScreenBox {
    float bottom, top, left, right;
};

// Starts from the first corner and widens over all four, so the result does not depend on the
// order in which WorldCorners returns them.
ScreenBox BoxOf(const Node* node) {
    engine::Vec3 c[4];
    node->WorldCorners(c);
    ScreenBox b{c[0].y, c[0].y, c[0].x, c[0].x};
    for (const auto& p : c) {
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
    }
    return b;
}

class PlayAreaFitTest : public UiFixture {
  protected:
    // The ten words hold 8+7+6+5+5+4+4+4+3+3 = 49 letters, exactly the 7 x 7 cells, so the grid
    // has no empty cell. Keep that sum when changing a word or a row.
    PlayAreaFitTest() {
        AddCategory("Zoo",
                    {Level{{"AFFELWO", "REREPEL", "GITHGEF", "DEEIABA", "CAARNTR", "TRZNYOG", "BEMOKED"},
                           {"ELEPHANT", "GIRAFFE", "MONKEY", "TIGER", "ZEBRA", "BEAR", "WOLF", "DEER", "CAT",
                            "DOG"}}});
    }
    // Looked up on each call through the built game screen, so Build() has to come first.
    PlayAreaFit* Fit() const { return game.gameScreen->GetNode()->GetComponentInChildren<PlayAreaFit>(); }
    Node* Rows() const { return game.board.tileContainer; }
    Node* BoardNode() const { return game.board.letterBoard->GetNode(); }
    // Measures the first active tile. Null entries are skipped, and with no tile at all the 0
    // returned fails the minimum size check in ExpectLaidOut.
    float TileSide() const {  // on screen, pixels
        for (LetterTile* t : game.board.letterBoard->LetterTiles())
            if (t && t->GetNode()->ActiveInHierarchy()) {
                ScreenBox b = BoxOf(t->GetNode());
                return b.right - b.left;
            }
        return 0;
    }
    // Width of the first active answer slot; as in TileSide, 0 means none was found and fails the
    // minimum check.
    float SlotSide() const {
        for (Node* row : Rows()->Children())
            for (Node* slot : row->Children())
                if (slot->ActiveSelf() && slot->Name() == "answer_slot") {
                    ScreenBox b = BoxOf(slot);
                    return b.right - b.left;
                }
        return 0;
    }
    // Checks the stack from top to bottom: answer rows, traced letters, board, banner. It needs
    // the game screen settled at its place, since all boxes are measured on screen.
    void ExpectLaidOut(const std::string& context) {
        const ScreenBox rows = BoxOf(Rows()), board = BoxOf(BoardNode());
        const ScreenBox word = BoxOf(game.gameScreen->selectedWordText->GetNode());
        const float h = float(scene->ScreenHeight()), w = float(scene->ScreenWidth());
        // Neighbours may overlap by less than one pixel, which absorbs rounding: rows ending at
        // 400 pass over letters topping out at 400.5, but not at 401.
        EXPECT_GT(rows.bottom, word.top - 1) << context << ": the answer rows run into the traced letters";
        EXPECT_GT(word.bottom, board.top - 1) << context << ": the traced letters run into the board";
        EXPECT_LE(rows.top, h) << context;
        EXPECT_GE(board.left, -0.5f) << context;
        EXPECT_LE(board.right, w + 0.5f) << context;
        const float banner = BoxOf(game.bannerStrip).top;
        EXPECT_GE(board.bottom, banner - 0.5f) << context << ": the board runs into the banner";
        // Readable: tiles of a comfortable size, slots still big enough for a letter.
        EXPECT_GE(TileSide(), 30) << context;
        EXPECT_GE(SlotSide(), 16) << context;
        // Width is checked on each active row, as the container's box alone would not show a
        // single row running off the side.
        for (Node* row : Rows()->Children())
            if (row->ActiveSelf()) {
                ScreenBox r = BoxOf(row);
                EXPECT_GE(r.left, -0.5f) << context;
                EXPECT_LE(r.right, w + 0.5f) << context;
            }
    }
    void Resize(int w, int h) {
        scene->SetScreenSize(w, h);
        Step();
        Step();
    }
};

TEST_F(PlayAreaFitTest, TheLargestLevelFitsEverySizeSlotsShrinkingFirst) {
    Build();
    // The narrow size is set before the level opens, so the first layout is already the tight one.
    scene->SetScreenSize(360, 640);
    Step();
    Click("main.play");
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    ExpectLaidOut("360x640");
    EXPECT_LT(Fit()->SlotScale(), 1.0f) << "the slots shrink";
    EXPECT_FLOAT_EQ(Fit()->BoardScale(), 1.0f) << "before the board does";
    // 360x640 comes round again after wider sizes, so a layout that fits only when first opened,
    // or keeps a stale scale, is caught.
    for (auto [w, h] : {std::pair{540, 960}, {900, 600}, {1280, 720}, {360, 640}, {480, 1000}}) {
        Resize(w, h);
        ExpectLaidOut(std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST_F(PlayAreaFitTest, AFoundWordLandsInItsShrunkSlots) {
    Build();
    scene->SetScreenSize(360, 640);
    Step();
    Click("main.play");
    Settle();
    // Without shrunken slots the size comparison below would prove nothing about scaling.
    ASSERT_LT(Fit()->SlotScale(), 1.0f);
    // Taken before the word is played, as the size the flying letters must end up with.
    const float slot = SlotSide();
    Play("word:0");
    Wait(600);
    // The landed letters are the slots' size, where the slots are.
    int landed = 0;
    for (Node* tile : game.board.animationContainer->Children()) {
        if (!tile->ActiveSelf()) continue;
        ScreenBox b = BoxOf(tile);
        EXPECT_NEAR(b.right - b.left, slot, 0.5f);
        ++landed;
    }
    // Guards against the loop passing because it met no active tile.
    EXPECT_GT(landed, 0);
    ExpectLaidOut("after a word");
}

TEST_F(PlayAreaFitTest, PacksRowsAsTheWordGridDoes) {
    Build();
    PlayAreaFit* fit = Fit();
    ASSERT_NE(fit, nullptr);
    // 3 letters: 3 x 84 + 2 x 8 = 268; a following word adds the 40 spacer.
    struct Case {
        std::vector<std::u16string> words;
        float width;
        int rows;
    };
    // Two words need 268 + 40 + 268 = 576, so 575 breaks into two rows and 576 does not; three
    // need 3 x 268 + 2 x 40 = 884, and a fourth wraps. A word wider than the room still takes one
    // row, and no words take none.
    for (const Case& c : {Case{{}, 1000, 0}, Case{{u"CAT"}, 100, 1}, Case{{u"CAT", u"DOG"}, 575, 2},
                          Case{{u"CAT", u"DOG"}, 576, 1}, Case{{u"CAT", u"DOG", u"EMU"}, 884, 1},
                          Case{{u"CAT", u"DOG", u"EMU", u"OWL"}, 884, 2}})
        EXPECT_EQ(fit->RowsFor(c.words, c.width), c.rows) << c.words.size() << " words in " << c.width;
}

}  // namespace
}  // namespace uitest
