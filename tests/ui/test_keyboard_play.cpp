// Playing with the keyboard, through the scene's keys as the window delivers them: Tab and Shift+Tab
// walk the controls of what is in front and Enter presses the focused one; on the board the arrows
// move over the tiles, Space takes one, Backspace takes the last off, Enter submits and Escape drops
// the selection before it goes back.
#include <gtest/gtest.h>

#include "app/KeyboardPlay.h"
#include "engine/Canvas.h"
#include "ui/StatsPanel.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using engine::Key;

// The board of every test level:  C A T / E M U / D O G  (cells 0 to 8).
class KeyboardTest : public UiFixture {
  protected:
    KeyboardTest() { AddCategory("Animals", 3); }
    void Press(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            scene->PushKey(key);
            Step();
        }
    }
    std::string FocusedName() const {
        const engine::Button* focused = game.keyboard->Focused();
        for (const auto& [name, b] : game.buttons)
            if (b == focused) return name;
        return focused ? focused->GetNode()->Name() : "(none)";
    }
    std::u16string Selected() const { return game.board.letterBoard->SelectedWord(); }
    Node* Ring() const { return game.canvas->GetNode()->FindDescendant("focus_ring"); }
};

TEST_F(KeyboardTest, TabWalksTheMainScreenInReadingOrderAndEnterPressesTheControl) {
    Build();
    EXPECT_FALSE(Ring()->ActiveSelf());
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        Press(Key::Tab);
        order.push_back(FocusedName());
    }
    // Top to bottom, left to right; after the last control it starts again at the first.
    EXPECT_EQ(order, (std::vector<std::string>{"main.settings", "main.play", "main.categories", "main.daily",
                                               "main.stats", "main.rate"}));
    EXPECT_TRUE(Ring()->ActiveSelf());
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "main.settings");
    Press(Key::ShiftTab);
    EXPECT_EQ(FocusedName(), "main.rate");
    Press(Key::ShiftTab, 2);
    EXPECT_EQ(FocusedName(), "main.daily");
    Press(Key::ShiftTab);
    EXPECT_EQ(FocusedName(), "main.categories");
    Press(Key::Enter);
    Settle();
    EXPECT_EQ(CurrentId(), "categories");
    // The ring went with the screen it was on.
    EXPECT_EQ(game.keyboard->Focused(), nullptr);
    EXPECT_FALSE(Ring()->ActiveSelf());
}

TEST_F(KeyboardTest, AnOpenPanelKeepsTheFocusToItsOwnControls) {
    Build();
    Click("main.stats");
    ASSERT_TRUE(game.statsPanel->IsShowing());
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "stats.close");
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "stats.close");  // SHARE shows only once a daily was solved
    Press(Key::Enter);
    EXPECT_FALSE(game.statsPanel->IsShowing());
    Click("main.settings");
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        Press(Key::Tab);
        seen.push_back(FocusedName());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"settings.close", "settings.sound", "settings.music",
                                        "settings.tapLetters", "settings.dragBack", "settings.largerText",
                                        "settings.reduceMotion", "settings.privacy"}));
    // Enter on a switch flips it, as a click does.
    Press(Key::ShiftTab, 4);
    EXPECT_EQ(FocusedName(), "settings.tapLetters");
    Press(Key::Enter);
    EXPECT_EQ(prefs.GetInt("TapLetters", 0), 1);
}

TEST_F(KeyboardTest, ListRowsAreControlsAndComeIntoViewWhenFocused) {
    for (int i = 0; i < 11; ++i) AddCategory("Extra" + std::to_string(i), 1);
    Build();
    Click("main.categories");
    Settle();
    Node* content = game.categoriesScreen->categoriesListContainer;
    // The back control first, then the twelve rows in order; the last ones lie below the view.
    Press(Key::Tab, 13);
    ASSERT_EQ(FocusedName(), "category_row");
    EXPECT_GT(content->AnchoredPosition().y, 0) << "the list scrolled to the focused row";
    const engine::ScreenRect row =
        engine::ScreenBounds(engine::LocalToScreen(*game.keyboard->Focused()->GetNode()),
                             game.keyboard->Focused()->GetNode()->GetLocalRect());
    const std::optional<engine::ScreenRect> view = engine::ClipRectOf(*game.keyboard->Focused()->GetNode());
    ASSERT_TRUE(view.has_value());
    EXPECT_GE(row.y, view->y - 0.5f);
    EXPECT_LE(row.y + row.h, view->y + view->h + 0.5f);
    Press(Key::Enter);
    Settle();
    EXPECT_EQ(CurrentId(), "category_levels");
}

TEST_F(KeyboardTest, TheArrowsSpaceAndEnterTraceAWordOnTheBoard) {
    Build();
    Click("main.play");
    Settle();
    // The first arrow puts the ring on the first tile; the ring follows it.
    Press(Key::Right);
    EXPECT_EQ(game.keyboard->FocusedTile(), 0);
    EXPECT_TRUE(Ring()->ActiveSelf());
    Press(Key::Space);
    Press(Key::Right);
    Press(Key::Space);
    Press(Key::Right);
    Press(Key::Space);
    EXPECT_EQ(Selected(), u"CAT");
    // At the edge the ring stays; a tile that does not touch the last one is not taken.
    Press(Key::Right);
    EXPECT_EQ(game.keyboard->FocusedTile(), 2);
    Press(Key::Down, 2);
    EXPECT_EQ(game.keyboard->FocusedTile(), 8);
    Press(Key::Space);
    EXPECT_EQ(Selected(), u"CAT");
    // Backspace takes the last tile off; Enter submits.
    Press(Key::Backspace);
    EXPECT_EQ(Selected(), u"CA");
    Press(Key::Up, 2);
    Press(Key::Space);
    Press(Key::Enter);
    EXPECT_EQ(game.board.letterBoard->FoundWords(), (std::vector<std::u16string>{u"CAT"}));
    EXPECT_EQ(game.gameManager->ActiveBoardState()->foundWords[0], true);
    // Found tiles are jumped over: from the middle row up, the ring has nowhere to go.
    Press(Key::Down);
    EXPECT_EQ(game.keyboard->FocusedTile(), 5);
    Press(Key::Up);
    EXPECT_EQ(game.keyboard->FocusedTile(), 5);
}

TEST_F(KeyboardTest, EscapeDropsTheSelectionFirstAndThenGoesBack) {
    Build();
    Click("main.play");
    Settle();
    Press(Key::Left);
    Press(Key::Space);
    Press(Key::Down);
    Press(Key::Space);
    ASSERT_EQ(Selected(), u"CE");
    Press(Key::Back);
    EXPECT_EQ(Selected(), u"");
    EXPECT_EQ(CurrentId(), "game");
    Press(Key::Back);
    Settle();
    EXPECT_EQ(CurrentId(), "category_levels");
}

TEST_F(KeyboardTest, TabReachesTheGameScreensControlsAndEnterOnOnePressesItNotTheWord) {
    Build();
    Click("main.play");
    Settle();
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        Press(Key::Tab);
        seen.push_back(FocusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"game.back", "game.moreHints", "game.hint", "game.restart",
                                              "game.video", "game.back"}));
    Press(Key::Tab, 2);
    ASSERT_EQ(FocusedName(), "game.hint");
    Press(Key::Enter);
    EXPECT_EQ(game.gameManager->CurrentHints(), 2);
    // An arrow goes back to the board.
    Press(Key::Right);
    EXPECT_EQ(game.keyboard->Focused(), nullptr);
    EXPECT_EQ(game.keyboard->FocusedTile(), 0);
}

}  // namespace
}  // namespace uitest
