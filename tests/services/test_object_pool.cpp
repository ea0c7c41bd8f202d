/*
 * Exercises a pool that builds scene nodes from a recipe and hands out the first one whose own
 * active flag is off. That flag is the whole record of use: callers switch a node on to claim it
 * and off to give it back. The fixture supplies the parent container and a recipe that counts its
 * runs, so a test can tell reuse from growth.
 */
#include <gtest/gtest.h>

#include "headless_scene.h"
#include "services/ObjectPool.h"

using namespace QuillmoorGames::WordGame;
using engine::Node;

namespace {

// Counts creation hooks, to show clones come to life as soon as they are made.
class Wakeful : public engine::Component {
  public:
    void Awake() override { ++awakened; }
    int awakened = 0;
};

}  // namespace

class ObjectPoolTest : public HeadlessScene {
  protected:
    // The offset and scale make local and world coordinates differ, so a clone that kept its world
    // place on attachment would fail the local position checks.
    ObjectPoolTest() {
        container = scene->CreateNode("container");
        container->SetPosition({100, 100, 0});
        container->SetLocalScale({2, 2, 1});
    }
    // A recipe: a row with a label child, placed locally at (3, 4).
    NodeTemplate RowRecipe() {
        // The recipe captures the fixture, so it must not run after the test object is gone.
        return [this](Node* parent) {
            ++made;
            Node* row = scene->CreateNode("row" + std::to_string(made), parent);
            row->SetLocalPosition({3, 4, 0});
            row->AddComponent<Wakeful>();
            row->CreateChild("label");
            return row;
        };
    }
    Node* container;
    int made = 0;
};

TEST_F(ObjectPoolTest, InitialClonesAreInactiveUnderTheParentWithTemplatePlacement) {
    ObjectPool pool(RowRecipe(), 3, container);
    ASSERT_EQ(pool.InstantiatedObjects().size(), 3u);
    EXPECT_EQ(container->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Node* clone = pool.InstantiatedObjects()[size_t(i)].Get();
        EXPECT_EQ(clone, container->Child(i)) << "creation order";
        EXPECT_FALSE(clone->ActiveSelf());
        EXPECT_EQ(clone->LocalPosition(), engine::Vec3(3, 4, 0))
            << "local placement of the recipe, not world";
        // Nothing flushes the scene here, so the hook has run during the pool's construction, even
        // though the clones are inactive.
        EXPECT_EQ(clone->GetComponent<Wakeful>()->awakened, 1) << "creation hooks ran";
    }
}

TEST_F(ObjectPoolTest, EmptyPoolGrowsOnDemandOneAtATime) {
    // A negative size is treated like zero. `made` restarts because the fixture outlives both
    // rounds.
    for (int initial : {0, -4}) {
        made = 0;
        ObjectPool pool(RowRecipe(), initial, container);
        EXPECT_EQ(made, 0);
        Node* first = pool.GetObject();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(first->ActiveSelf()) << "a fresh clone keeps the recipe's active state";
        Node* second = pool.GetObject();
        EXPECT_NE(second, first);
        EXPECT_EQ(pool.InstantiatedObjects().size(), 2u);
    }
}

// `GetObject` does not mark a clone as taken. A caller must activate it before asking again, or
// two users share one node.
TEST_F(ObjectPoolTest, GetObjectTwiceWithoutActivatingGivesTheSameClone) {
    ObjectPool pool(RowRecipe(), 2, container);
    Node* a = pool.GetObject();
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_FALSE(a->ActiveSelf());
    a->SetActive(true);
    Node* b = pool.GetObject();
    EXPECT_NE(b, a);
    b->SetActive(true);
    Node* c = pool.GetObject();  // exhausted: grows by one
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.InstantiatedObjects().back().Get(), c);
}

TEST_F(ObjectPoolTest, ReturnAllGivesBackTheFirstCloneWhereverItIsParented) {
    ObjectPool pool(RowRecipe(), 0, container);
    Node* elsewhere = scene->CreateNode("grid");
    std::vector<Node*> used;
    for (int i = 0; i < 3; ++i) {
        Node* n = pool.GetObject();
        n->SetActive(true);
        n->SetParent(elsewhere, true);
        used.push_back(n);
    }
    pool.ReturnAllObjectsToPool();
    for (Node* n : used) {
        EXPECT_FALSE(n->ActiveSelf());
        EXPECT_EQ(n->Parent(), elsewhere) << "returning does not re-parent";
    }
    EXPECT_EQ(pool.InstantiatedObjects().size(), 3u);
    // The search starts at the oldest clone, so reuse follows creation order and not the order of
    // return.
    EXPECT_EQ(pool.GetObject(), used[0]);
}

TEST_F(ObjectPoolTest, DeactivationByAnyoneReturnsTheObject) {
    ObjectPool pool(RowRecipe(), 3, container);
    std::vector<Node*> used;
    for (int i = 0; i < 3; ++i) {
        used.push_back(pool.GetObject());
        used.back()->SetActive(true);
    }
    used[1]->SetActive(false);
    EXPECT_EQ(pool.GetObject(), used[1]);
}

// Testing `ActiveInHierarchy` instead would hand out a claimed clone again whenever its parent is
// hidden.
TEST_F(ObjectPoolTest, OnlyTheOwnActiveFlagCounts) {
    Node* hidden = scene->CreateNode("hidden");
    hidden->SetActive(false);
    ObjectPool pool(RowRecipe(), 1, hidden);
    Node* a = pool.GetObject();
    a->SetActive(true);
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_NE(pool.GetObject(), a) << "active under an inactive parent is in use";
}

TEST_F(ObjectPoolTest, CloneDestroyedElsewhereIsNeverHandedOut) {
    ObjectPool pool(RowRecipe(), 2, container);
    Node* first = pool.GetObject();
    first->Destroy();
    // Destruction completes during a frame. The dead clone's slot stays in the list and reads
    // null, so the search has to step over it.
    Step(16);
    Node* next = pool.GetObject();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, pool.InstantiatedObjects()[1].Get());
    EXPECT_EQ(pool.InstantiatedObjects()[0].Get(), nullptr);
}

TEST_F(ObjectPoolTest, RecipeBuildingElsewhereStillLandsUnderTheParent) {
    // This recipe ignores the parent it is given, leaving the pool to attach the node. Keeping its
    // world place would turn local x = 7 into (7 - 100) / 2 = -46.5.
    ObjectPool pool(
        [this](Node*) {
            Node* n = scene->CreateNode("loose");
            n->SetLocalPosition({7, 8, 0});
            return n;
        },
        1, container);
    Node* clone = pool.GetObject();
    EXPECT_EQ(clone->Parent(), container);
    EXPECT_EQ(clone->LocalPosition(), engine::Vec3(7, 8, 0));
}
