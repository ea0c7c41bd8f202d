// The category list and the level list: row texts and states, unlock order, pooling, scroll resets.
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "ui/CategoryListItem.h"
#include "ui/LevelListItem.h"
#include "ui/MessageBanner.h"
#include "ui/RowShake.h"
#include "ui/UIScreenCategoryLevels.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Type = LevelListItem::Type;

// Opens the lists by clicking through the screens and compares their rows with the catalogue and
// save that the test set up. The fixture adds no categories itself, so a test adds its own and
// writes any save before Build. The open helpers start from the main screen, reach the level list
// through the category list, and settle after each click so that the rows are in place. Rows are
// made from the state at the time of showing, so tests fetch them after the screen has opened.
class ListsTest : public UiFixture {
  protected:
    void OpenCategories() {
        Click("main.categories");
        Settle();
    }
    void OpenLevels(size_t categoryRow) {
        OpenCategories();
        ClickRow(categoryRow, true);
        Settle();
    }
    static CategoryListItem* CategoryItem(Node* row) { return row->GetComponent<CategoryListItem>(); }
    static LevelListItem* LevelItem(Node* row) { return row->GetComponent<LevelListItem>(); }
};

TEST_F(ListsTest, CategoryRowsShowNameCountsAndTheCompletionMark) {
    AddCategory("Animals", 20);
    AddCategory("Big Cats", 20, "Big cats");
    AddCategory("Empty", 0);
    std::vector<std::string> done;
    for (int i = 0; i < 3; ++i) done.push_back("Animals_" + std::to_string(i));
    // Save keys carry the category's name with its spaces turned into underscores, so the first
    // level of Big Cats is Big_Cats_0. The row shows the display name, Big cats, in capitals,
    // while the item's categoryName keeps the catalogue's spelling.
    for (int i = 0; i < 20; ++i) done.push_back("Big_Cats_" + std::to_string(i));
    WriteSave(done);
    AddDaily(2);
    Build();
    OpenCategories();

    std::vector<Node*> rows = CategoryRows();
    ASSERT_EQ(rows.size(), 3u);  // the daily-puzzle category is never listed
    struct Expect {
        std::string name, info;
        bool completed;
    };
    // A category is complete when its done levels equal its levels, so the one without levels is
    // complete at 0/0 and carries the mark.
    const Expect expected[] = {{"ANIMALS", "LEVELS: 3/20", false},
                               {"BIG CATS", "LEVELS: 20/20", true},
                               {"EMPTY", "LEVELS: 0/0", true}};
    for (size_t i = 0; i < rows.size(); ++i) {
        CategoryListItem* item = CategoryItem(rows[i]);
        EXPECT_EQ(item->categoryText->text, expected[i].name);
        EXPECT_EQ(item->infoText->text, expected[i].info);
        EXPECT_EQ(item->completedImage->Enabled(), expected[i].completed) << expected[i].name;
    }
    EXPECT_EQ(CategoryItem(rows[0])->iconImage->picture, "art/icons/Animals.svg");
    EXPECT_EQ(CategoryItem(rows[0])->listImage->picture, "art/rows/row.svg");
    EXPECT_EQ(CategoryItem(rows[0])->arrowIcon->picture, "art/rows/arrow.svg");
    EXPECT_EQ(CategoryItem(rows[1])->categoryName, "Big Cats");

    // A category without levels opens an empty level list.
    ClickRow(2, true);
    Settle();
    EXPECT_TRUE(LevelRows().empty());
}

TEST_F(ListsTest, TwelveCategoriesGrowThePoolOnceAndKeepCatalogueOrder) {
    for (int i = 0; i < 12; ++i) AddCategory("C" + std::to_string(10 + i), 1);
    Build();
    OpenCategories();
    ASSERT_EQ(CategoryRows().size(), 12u);
    // One row object exists for each category. The same count is checked after leaving and coming
    // back, because rows are reused: 24 there would mean that the second showing had made its own
    // set.
    EXPECT_EQ(game.categoriesScreen->categoryItemObjectPool->InstantiatedObjects().size(), 12u);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(CategoryItem(CategoryRows()[i])->categoryName, "C" + std::to_string(10 + i));
    Click("categories.back");
    Settle();
    OpenCategories();
    EXPECT_EQ(CategoryRows().size(), 12u);
    EXPECT_EQ(game.categoriesScreen->categoryItemObjectPool->InstantiatedObjects().size(), 12u);
}

// One save and the level rows it must give. The completed indexes count from 0 and may have gaps;
// rows has one entry for each level, and its length also sets how many levels the category gets.
struct UnlockCase {
    const char* name;
    std::vector<int> completed;
    std::vector<Type> rows;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show the case in its
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockTest : public ListsTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, LevelsUnlockStrictlyInOrder) {
    const UnlockCase& c = GetParam();
    AddCategory("Animals", int(c.rows.size()));
    std::vector<std::string> done;
    for (int i : c.completed) done.push_back("Animals_" + std::to_string(i));
    WriteSave(done);
    Build();
    OpenLevels(0);
    std::vector<Node*> rows = LevelRows();
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        LevelListItem* item = LevelItem(rows[i]);
        EXPECT_EQ(item->type, c.rows[i]) << "row " << i;
        EXPECT_EQ(item->levelIndex, int(i));
        EXPECT_EQ(item->levelText->text, "ANIMALS - LEVEL " + std::to_string(i + 1));
        // The display table: frame, its first child (the mark), the lock.
        const bool frame = c.rows[i] != Type::Locked;
        // Three flags tell the states apart: Completed shows the frame and the mark, Normal the
        // frame alone, Locked the lock alone. ActiveSelf is a node's own flag, so the mark has to
        // be off in a locked row even though its parent is off already.
        EXPECT_EQ(item->completedImage->ActiveSelf(), frame) << "row " << i;
        EXPECT_EQ(item->completedImage->Child(0)->ActiveSelf(), c.rows[i] == Type::Completed) << "row " << i;
        EXPECT_EQ(item->lockedImage->ActiveSelf(), c.rows[i] == Type::Locked) << "row " << i;
    }
}

// The first level not done is Normal and the ones after it are Locked. In the gap case 0 and 2 are
// done, which gives Completed, Normal, Locked: index 2 is in the save as done, yet its row stays
// locked because index 1 is not. The last argument names each test after its case, so case names
// must be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockTest,
    ::testing::Values(
        UnlockCase{"NothingDone", {}, {Type::Normal, Type::Locked, Type::Locked, Type::Locked}},
        UnlockCase{"FirstThreeDone",
                   {0, 1, 2},
                   {Type::Completed, Type::Completed, Type::Completed, Type::Normal, Type::Locked}},
        UnlockCase{"GapLocksLaterCompletedLevels", {0, 2}, {Type::Completed, Type::Normal, Type::Locked}},
        UnlockCase{"AllDone", {0, 1, 2}, {Type::Completed, Type::Completed, Type::Completed}}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST_F(ListsTest, ALockedRowStartsNothingButAnswersAndAnOpenOneStartsItsLevel) {
    AddCategory("Animals", 3);
    // With index 0 done, row 1 is open and row 2 is locked. The message for row 2 names level 2,
    // which is index 1 counted from one.
    WriteSave({"Animals_0"});
    Build();
    OpenLevels(0);
    const size_t clicks = ButtonSounds();
    Node* row = LevelRows()[2];
    const float restX = row->FindDescendant("name")->AnchoredPosition().x;
    ClickRow(2, false);  // locked
    // It shakes (its parts, not the row the list lays out), plays the lock sound and says why.
    Wait(100);
    EXPECT_TRUE(LevelItem(row)->shake->Playing());
    EXPECT_NE(row->FindDescendant("name")->AnchoredPosition().x, restX);
    EXPECT_EQ(OneShots("Lock"), 1u);
    EXPECT_EQ(game.messageBanner->Message(), "Finish level 2 first");
    Settle();
    EXPECT_FALSE(LevelItem(row)->shake->Playing());
    EXPECT_FLOAT_EQ(row->FindDescendant("name")->AnchoredPosition().x, restX);
    EXPECT_EQ(ButtonSounds(), clicks);
    EXPECT_EQ(CurrentId(), "category_levels");
    EXPECT_EQ(game.gameManager->ActiveCategory(), "");
    // With "Reduce motion" it says so without the shake.
    prefs.SetInt("ReduceMotion", 1);
    ClickRow(2, false);
    EXPECT_FALSE(LevelItem(row)->shake->Playing());
    EXPECT_EQ(OneShots("Lock"), 2u);

    ClickRow(0, false);  // completed: played again
    EXPECT_EQ(game.gameManager->ActiveCategory(), "Animals");
    EXPECT_EQ(game.gameManager->ActiveLevelIndex(), 0);
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    Settle();
    EXPECT_EQ(CurrentId(), "game");
}

TEST_F(ListsTest, TheLevelListOpensWhereThePlayerIs) {
    AddCategory("Animals", 20);
    // Indexes 0 to 13 are done and 9 is saved as the level being played, so the two rules give
    // different rows: 9 while that level is active, 14 when none is.
    std::vector<std::string> done;
    for (int i = 0; i < 14; ++i) done.push_back("Animals_" + std::to_string(i));
    WriteSave(done, "Animals", 9);
    Build();
    // The list must have picked the level and also scrolled so that its whole row lies inside the
    // clipping rectangle, with half a pixel of slack for rounding. A failed ASSERT in here leaves
    // the lambda and not the test, so later calls still run; the trace tells them apart.
    auto expectInView = [&](int level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_EQ(game.levelsScreen->FocusedLevel(), level);
        Node* row = LevelRows().at(size_t(level));
        const engine::ScreenRect box = engine::ScreenBounds(engine::LocalToScreen(*row), row->GetLocalRect());
        const std::optional<engine::ScreenRect> view = engine::ClipRectOf(*row);
        ASSERT_TRUE(view.has_value());
        EXPECT_GE(box.y, view->y - 0.5f);
        EXPECT_LE(box.y + box.h, view->y + view->h + 0.5f);
    };
    // CONTINUE was on level 10: from the game, back to the list.
    Click("main.play");
    Settle();
    ASSERT_EQ(game.gameManager->ActiveLevelIndex(), 9);
    Click("game.back");
    Settle();
    expectInView(9);
    EXPECT_GT(game.levelsScreen->levelListContainer->AnchoredPosition().y, 0);
    // Level 15, the first one not done, reached with the mouse wheel, and back from the game.
    Node* content = game.levelsScreen->levelListContainer;
    const float before = content->AnchoredPosition().y;
    scene->PushPointer({engine::PointerEvent::Type::Scroll, {270, 480}, {0, 3000}});
    Step();
    EXPECT_GT(content->AnchoredPosition().y, before);
    ClickRow(14, false);
    Settle();
    ASSERT_EQ(game.gameManager->ActiveLevelIndex(), 14);
    Click("game.back");
    Settle();
    expectInView(14);
    // With no level being played (a new run, nothing to continue), the first one not done.
    scene.reset();
    WriteSave(done);
    Build();
    Click("main.categories");
    Settle();
    ClickRow(0, true);
    Settle();
    expectInView(14);
}

TEST_F(ListsTest, RowsAreRebuiltFromTheCurrentStateOnEveryShowing) {
    AddCategory("Animals", 2);
    Build();
    OpenLevels(0);
    ClickRow(0, false);
    Settle();
    Solve();
    // Waits out the completion overlay, after which the game has moved on to the second level.
    // That level is entered but not solved, so its row must read Normal, not Completed.
    Wait(1600);
    Click("game.back");
    Settle();
    std::vector<Node*> rows = LevelRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(LevelItem(rows[0])->type, Type::Completed);
    EXPECT_EQ(LevelItem(rows[1])->type, Type::Normal);
}

TEST_F(ListsTest, LeavingTheCategoryListScrollsItBackToTheTopAfterItsWait) {
    for (int i = 0; i < 12; ++i) AddCategory("C" + std::to_string(10 + i), 1);
    Build();
    OpenCategories();
    Node* content = game.categoriesScreen->categoriesListContainer;
    content->SetAnchoredPosition({0, 400});
    Click("categories.back");  // the reset waits 0.15 s
    // The looks at 100 and 200 ms lie on either side of the 150 ms wait: the list must keep its
    // place at first and be at the top afterwards.
    Wait(100);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400);
    Wait(100);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(ListsTest, BackFromTheLevelListResetsBothListsAfterTheirWaits) {
    for (int i = 0; i < 12; ++i) AddCategory("C" + std::to_string(10 + i), 12);
    Build();
    OpenLevels(0);
    Node* categories = game.categoriesScreen->categoriesListContainer;
    Node* levels = game.levelsScreen->levelListContainer;
    categories->SetAnchoredPosition({0, 300});
    levels->SetAnchoredPosition({0, 500});
    Click("levels.back");
    // The two resets have separate waits, 20 ms and 1 s. At 50 ms only the first is over, so the
    // categories have gone from 300 to 0 while the levels still stand at 500; at 1050 ms the
    // second is over too.
    Wait(50);  // 0.02 s: the category list is back at its top
    EXPECT_FLOAT_EQ(categories->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(levels->AnchoredPosition().y, 500);
    Wait(1000);  // 1 s: the level list too
    EXPECT_FLOAT_EQ(levels->AnchoredPosition().y, 0);
}

}  // namespace
}  // namespace uitest
