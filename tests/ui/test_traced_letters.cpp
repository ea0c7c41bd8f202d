// The traced letters stay readable while tracing: each selected tile's letter is drawn again above
// the selection line, in its place, and nothing of it is left once the trace is released.
#include <gtest/gtest.h>

#include "app/TracedLetters.h"
#include "engine/DrawList.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class TracedLettersTest : public UiFixture {
  protected:
    TracedLettersTest() { AddCategory("Animals", 1); }
    static Vec2 Centre(const engine::DrawItem& item) {
        return item.transform.TransformPoint({item.x + item.w / 2, item.y + item.h / 2, 0}).XY();
    }
};

TEST_F(TracedLettersTest, SelectedLettersAreDrawnAboveTheLineOverTheirTiles) {
    Build();
    Click("main.play");
    Settle();
    Play("touch:0");
    const auto& selected = game.board.letterBoard->SelectedLetterTiles();
    ASSERT_EQ(selected.size(), 3u);
    const engine::DrawList list = scene->BuildDrawList();
    // The line's last piece drawn: its end cap (a disc in the line's colour).
    int cap = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].kind == engine::DrawItem::Kind::Shape && list[i].shape == engine::Shape::Ellipse &&
            list[i].color.r == game.board.letterBoard->LineEnd()->GetComponent<engine::Image>()->color.r &&
            list[i].color.a == game.board.letterBoard->LineEnd()->GetComponent<engine::Image>()->color.a)
            cap = int(i);
    ASSERT_GE(cap, 0);
    for (LetterTile* tile : selected) {
        const Vec2 at = ScreenCentre(tile->GetNode());
        bool above = false;
        for (size_t i = size_t(cap) + 1; i < list.size(); ++i) {
            const engine::DrawItem& item = list[i];
            if (item.kind != engine::DrawItem::Kind::Text || item.text != tile->LetterText()->text) continue;
            if ((Centre(item) - at).Length() > 1.0f) continue;
            EXPECT_EQ(item.color.r, tile->LetterText()->color.r);
            EXPECT_EQ(item.bold, tile->LetterText()->bold);
            above = true;
        }
        EXPECT_TRUE(above) << tile->LetterText()->text << " is not drawn above the line";
    }
    // Released: no letter is left over the board.
    scene->PushPointer({engine::PointerEvent::Type::Up, ScreenCentre(selected.back()->GetNode())});
    Step();
    Step();
    auto* traced = game.board.lineContainer->GetComponent<TracedLetters>();
    ASSERT_NE(traced, nullptr);
    EXPECT_TRUE(traced->Shown().empty());
}

}  // namespace
}  // namespace uitest
