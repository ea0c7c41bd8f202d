// Desktop habits through the real screens: the Back key (Escape) presses what is in front's back
// control, and the mouse wheel or touchpad scrolls the list under the mouse.
#include <gtest/gtest.h>

#include "engine/ScrollList.h"
#include "ui/Popup.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class DesktopInputTest : public UiFixture {
  protected:
    DesktopInputTest() {
        for (const char* name : {"Animals", "Fruits", "Tools", "Birds", "Trees", "Ships", "Games", "Colours",
                                 "Music", "Space", "Ocean", "Sports"})
            AddCategory(name, 14);
    }
    void Back() {
        scene->PushKey(engine::Key::Back);
        Step();
    }
    void Scroll(engine::Node* over, float pixels) {
        scene->PushPointer({engine::PointerEvent::Type::Scroll, ScreenCentre(over), {0, pixels}});
        Step();
    }
};

TEST_F(DesktopInputTest, BackKeyPressesTheBackControlOfWhatIsInFront) {
    struct Case {
        const char* name;
        std::function<void(DesktopInputTest&)> reach;
        std::string screenAfter;
        std::function<bool(DesktopInputTest&)> check;  // extra state after the key, or none
        size_t clicks;                                 // button sounds the key makes
    };
    const std::vector<Case> cases = {
        {"main has none", [](DesktopInputTest&) {}, "main", nullptr, 0},
        {"categories back to main", [](DesktopInputTest& t) { t.Click("main.categories"); }, "main", nullptr,
         1},
        {"levels back to categories",
         [](DesktopInputTest& t) {
             t.Click("main.categories");
             t.Settle();
             t.ClickRow(0, true);
         },
         "categories", nullptr, 1},
        {"game back to its levels", [](DesktopInputTest& t) { t.Click("main.play"); }, "category_levels",
         nullptr, 1},
        {"an open popup closes first",
         [](DesktopInputTest& t) {
             t.Click("main.play");
             t.Settle();
             t.Click("game.moreHints");
         },
         "game", [](DesktopInputTest& t) { return !t.game.popup->IsShowing(); }, 1},
        {"the settings panel closes first", [](DesktopInputTest& t) { t.Click("main.settings"); }, "main",
         [](DesktopInputTest& t) { return !t.game.mainScreen->SettingPanel->ActiveSelf(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.reach(*this);
        Settle();
        const size_t before = ButtonSounds();
        Back();
        Settle();
        EXPECT_EQ(CurrentId(), c.screenAfter);
        if (c.check) {
            EXPECT_TRUE(c.check(*this));
        }
        EXPECT_EQ(ButtonSounds() - before, c.clicks);
        scene.reset();
    }
}

TEST_F(DesktopInputTest, BackKeyIsIgnoredWhileTheCompletionOverlayIsInView) {
    Build();
    Click("main.play");
    Settle();
    Solve();
    Wait(200);  // the overlay is coming in
    ASSERT_LT(std::fabs(X("complete")), Width());
    Back();
    EXPECT_EQ(CurrentId(), "game");
    Wait(2500);  // it leaves; the key works again
    Back();
    Settle();
    EXPECT_EQ(CurrentId(), "category_levels");
}

TEST_F(DesktopInputTest, TheWheelScrollsTheListUnderTheMouse) {
    Build();
    Click("main.categories");
    Settle();
    auto* list = game.categoriesScreen->categoriesListContainer->Parent()->GetComponent<engine::ScrollList>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->MaxScroll(), 0);
    Node* content = game.categoriesScreen->categoriesListContainer;
    Node* row = CategoryRows()[1];  // the mouse over a row of the list
    Scroll(row, 90);                // 90 screen pixels at canvas scale 0.5: 180 units further down
    EXPECT_NEAR(content->AnchoredPosition().y, 180, 0.5f);
    Scroll(list->GetNode(), 100000);
    EXPECT_NEAR(content->AnchoredPosition().y, list->MaxScroll(), 0.5f);
    Scroll(list->GetNode(), -100000);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    // The level list too.
    ClickRow(0, true);
    Settle();
    Node* levels = game.levelsScreen->levelListContainer;
    Scroll(LevelRows()[0], 45);
    EXPECT_NEAR(levels->AnchoredPosition().y, 90, 0.5f);
    // A scroll is not a press: nothing was clicked or opened by it.
    EXPECT_EQ(CurrentId(), "category_levels");
}

}  // namespace
}  // namespace uitest
