// The comfort switches of the settings panel, each through the real input: off (the default) is the
// plain game; "Tap letters" builds a selection from taps, "Drag back to undo" takes the last tile off
// when a drag goes back, "Larger text" enlarges captions and slot letters, "Reduce motion" drops the
// shakes and the confetti and shortens the slides.
#include <gtest/gtest.h>

#include "board/WordGrid.h"
#include "engine/Text.h"
#include "ui/ComfortSettings.h"
#include "ui/ConfettiBurst.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Option = ComfortSettings::Option;

// The board of every test level:  C A T / E M U / D O G  (cells 0 to 8).
class ComfortTest : public UiFixture {
  protected:
    ComfortTest() {
        AddCategory("Animals", 3);
        for (int i = 0; i < 11; ++i) AddCategory("Extra" + std::to_string(i), 1);
    }
    void OpenGame() {
        Click("main.play");
        Settle();
        ASSERT_EQ(CurrentId(), "game");
    }
    void SwitchOn(Option option) {
        prefs.SetInt(ComfortSettings::Key(option), 0);
        game.comfort->Toggle(option);
        ASSERT_TRUE(ComfortSettings::IsOn(option));
    }
    engine::Vec2 CellCentre(int cell) const {
        return ScreenCentre(game.board.letterBoard->LetterTiles()[size_t(cell)]->GetNode());
    }
    // A drag through the centres of `cells`, held down at the end.
    void DragThrough(const std::vector<int>& cells) {
        scene->PushPointer({engine::PointerEvent::Type::Down, CellCentre(cells[0])});
        scene->PushPointer({engine::PointerEvent::Type::Move, CellCentre(cells[0]) + engine::Vec2{14, 0}});
        MoveOn(cells);
    }
    // The held drag goes on through `cells`.
    void MoveOn(const std::vector<int>& cells) {
        for (int cell : cells) scene->PushPointer({engine::PointerEvent::Type::Move, CellCentre(cell)});
        Step();
    }
    void Release() {
        scene->PushPointer({engine::PointerEvent::Type::Up, {1, 1}});
        Step();
    }
    std::u16string Selected() const { return game.board.letterBoard->SelectedWord(); }
    bool Found(const std::u16string& word) const {
        const auto& found = game.board.letterBoard->FoundWords();
        return std::find(found.begin(), found.end(), word) != found.end();
    }
    // A point of the game screen off the board and off every control: the answer area.
    void TapOffTheBoard() {
        const engine::Vec2 p{270, 760};
        scene->PushPointer({engine::PointerEvent::Type::Down, p});
        scene->PushPointer({engine::PointerEvent::Type::Up, p});
        Step();
    }
};

TEST_F(ComfortTest, EverySwitchIsOffAtFirstAndThePlainGameIsPlayed) {
    Build();
    for (Option option : ComfortSettings::kOptions) EXPECT_FALSE(ComfortSettings::IsOn(option));
    EXPECT_FLOAT_EQ(game.controller->animationSpeed, 300);
    OpenGame();
    // Taps select nothing.
    Play("tap:0;tap:1");
    EXPECT_EQ(Selected(), u"");
    EXPECT_FALSE(game.ButtonNamed("game.submit")->GetNode()->ActiveInHierarchy());
    // Going back over the path changes nothing.
    DragThrough({0, 1, 0});
    EXPECT_EQ(Selected(), u"CA");
    Release();
    // A trace that spells nothing shakes.
    EXPECT_TRUE(game.board.letterBoard->LetterTiles()[0]->EffectRunning());
    EXPECT_FLOAT_EQ(game.gameScreen->levelText->sizeScale, 1.0f);
}

TEST_F(ComfortTest, TheSettingsPanelRowsSwitchAndRememberEachChoice) {
    Build();
    Click("main.settings");
    const struct {
        const char* control;
        Option option;
    } rows[] = {{"settings.tapLetters", Option::TapLetters},
                {"settings.dragBack", Option::DragBackToUndo},
                {"settings.largerText", Option::LargerText},
                {"settings.reduceMotion", Option::ReduceMotion}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].control);
        const ComfortSettings::Switch& look = game.comfort->switches[i];
        const float offX = look.knob->AnchoredPosition().x;
        const size_t clicks = ButtonSounds();
        Click(rows[i].control);
        EXPECT_EQ(prefs.GetInt(ComfortSettings::Key(rows[i].option), -1), 1);
        EXPECT_GT(look.knob->AnchoredPosition().x, offX);  // the knob slides across
        EXPECT_EQ(ButtonSounds(), clicks);                 // switches play no click, like sound and music
        Click(rows[i].control);
        EXPECT_EQ(prefs.GetInt(ComfortSettings::Key(rows[i].option), -1), 0);
        EXPECT_FLOAT_EQ(look.knob->AnchoredPosition().x, offX);
    }
    // The captions are the players' words.
    EXPECT_STREQ(ComfortSettings::Caption(Option::TapLetters), "Tap letters");
    EXPECT_STREQ(ComfortSettings::Caption(Option::DragBackToUndo), "Drag back to undo");
    EXPECT_STREQ(ComfortSettings::Caption(Option::LargerText), "Larger text");
    EXPECT_STREQ(ComfortSettings::Caption(Option::ReduceMotion), "Reduce motion");
}

TEST_F(ComfortTest, TappedLettersBuildTheSelectionAndTheLastTileOrTheCheckSubmitsIt) {
    Build();
    SwitchOn(Option::TapLetters);
    OpenGame();
    Node* check = game.ButtonNamed("game.submit")->GetNode();
    // Touching tiles one at a time; a tap on the last one again submits.
    Play("tap:0;tap:1;tap:2");
    EXPECT_EQ(Selected(), u"CAT");
    Step();
    EXPECT_TRUE(check->ActiveInHierarchy());
    Play("tap:2");
    EXPECT_TRUE(Found(u"CAT"));
    EXPECT_EQ(Selected(), u"");
    Step();
    EXPECT_FALSE(check->ActiveInHierarchy());
    // A tile away from the path starts again there; the check control submits.
    Play("tap:3;tap:8");
    EXPECT_EQ(Selected(), u"G");
    Play("tap:7;tap:6");
    EXPECT_EQ(Selected(), u"GOD");
    Click("game.submit");
    EXPECT_FALSE(Found(u"DOG"));  // the board's word is DOG, not GOD
    EXPECT_EQ(Selected(), u"");
    // A tap off the board clears what was built.
    Play("tap:3;tap:4");
    EXPECT_EQ(Selected(), u"EM");
    TapOffTheBoard();
    EXPECT_EQ(Selected(), u"");
    EXPECT_FALSE(Found(u"EMU"));
    // Drags still trace as always.
    Play("word:0");
    EXPECT_EQ(game.board.letterBoard->FoundWords().size(), 2u);
}

TEST_F(ComfortTest, DraggingBackOntoThePreviousTileTakesTheLastOneOff) {
    Build();
    SwitchOn(Option::DragBackToUndo);
    OpenGame();
    DragThrough({0, 1, 2});
    EXPECT_EQ(Selected(), u"CAT");
    MoveOn({1});
    EXPECT_EQ(Selected(), u"CA");
    MoveOn({0});
    EXPECT_EQ(Selected(), u"C");
    // Only the tile before the last one undoes: other tiles of the path do nothing.
    MoveOn({1, 2, 0});
    EXPECT_EQ(Selected(), u"CAT");
    MoveOn({1});
    EXPECT_EQ(Selected(), u"CA");
    MoveOn({2});
    Release();
    EXPECT_TRUE(Found(u"CAT"));
}

TEST_F(ComfortTest, ReducedMotionDropsShakesAndConfettiAndShortensSlides) {
    Build();
    SwitchOn(Option::ReduceMotion);
    EXPECT_FLOAT_EQ(game.controller->animationSpeed, 300 * game.comfort->reducedSlideShare);
    OpenGame();
    Play("trace:0,1");  // spells nothing
    EXPECT_FALSE(game.board.letterBoard->LetterTiles()[0]->EffectRunning());
    Solve();
    Wait(400);
    Node* confetti = game.completeScreen->confetti->GetNode();
    EXPECT_FALSE(confetti->ActiveInHierarchy());
    // Back on: everything moves again.
    game.comfort->Toggle(Option::ReduceMotion);
    EXPECT_FLOAT_EQ(game.controller->animationSpeed, 300);
}

TEST_F(ComfortTest, LargerTextEnlargesCaptionsAndSlotLettersButNotTitles) {
    Build();
    SwitchOn(Option::LargerText);
    OpenGame();
    const float step = game.comfort->largerTextScale;
    EXPECT_FLOAT_EQ(game.gameScreen->levelText->sizeScale, step);
    EXPECT_FLOAT_EQ(game.gameScreen->clueText->sizeScale, step);
    EXPECT_FLOAT_EQ(game.board.wordGrid->letterScale, game.comfort->largerSlotLetterScale);
    // The title of the overlay and the board's letters are not captions.
    EXPECT_FLOAT_EQ(game.board.letterBoard->LetterTiles()[0]->LetterText()->sizeScale, 1.0f);
    // Rows made after the switch (the twelfth category needs new ones) follow within half a second.
    Click("game.back");
    Settle();
    Click("levels.back");
    Settle();
    ASSERT_EQ(CategoryRows().size(), 12u);
    Wait(600);
    for (Node* row : CategoryRows()) {
        for (const char* part : {"name", "info"}) {
            const auto* text = row->FindDescendant(part)->GetComponent<engine::Text>();
            EXPECT_FLOAT_EQ(text->sizeScale, step) << text->text;
        }
    }
    // Off again: every caption back to its size.
    game.comfort->Toggle(Option::LargerText);
    EXPECT_FLOAT_EQ(game.gameScreen->levelText->sizeScale, 1.0f);
    EXPECT_FLOAT_EQ(game.board.wordGrid->letterScale, game.comfort->slotLetterScale);
}

}  // namespace
}  // namespace uitest
