// Resizing the window: every screen, shown or parked, follows the new size at once — parked screens
// stay fully out of view (the completion overlay included), a slide under way still ends in place,
// and the backdrop is cropped, never stretched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "app/PlayAreaFit.h"
#include "board/GridTile.h"
#include "board/WordGrid.h"
#include "engine/Canvas.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

struct Size {
    int w, h;
};
const Size kSizes[] = {{360, 640}, {900, 600},   {1280, 720}, {640, 960},
                       {540, 960}, {1920, 1080}, {480, 1000}};

class ResizeTest : public UiFixture {
  protected:
    ResizeTest() {
        AddCategory("Animals", 3);
        AddDaily(1);
    }
    void Resize(Size s) {
        scene->SetScreenSize(s.w, s.h);
        Step();
    }
    // The shown screen at 0, every other one exactly one width away and entirely off screen.
    void ExpectOnlyShown(const std::string& shown, const std::string& context) {
        const float w = Width();
        for (UIScreen* screen : Controller()->uiScreens) {
            const float x = X(screen->id);
            if (screen->id == shown) {
                EXPECT_NEAR(x, 0, 0.01f) << context << " " << screen->id;
                continue;
            }
            EXPECT_NEAR(std::fabs(x), w, 0.01f) << context << " " << screen->id;
            engine::Vec3 corners[4];
            screen->RectT()->WorldCorners(corners);  // screen pixels
            const float left = std::min(corners[0].x, corners[2].x),
                        right = std::max(corners[0].x, corners[2].x);
            EXPECT_TRUE(right <= 0.5f || left >= float(scene->ScreenWidth()) - 0.5f)
                << context << " " << screen->id << " spans " << left << ".." << right;
        }
    }
};

TEST_F(ResizeTest, ParkedScreensStayOutOfViewAfterEveryLiveResize) {
    struct Case {
        const char* screen;
        std::function<void(ResizeTest&)> reach;
    };
    const std::vector<Case> cases = {
        {"main", [](ResizeTest&) {}},
        {"categories", [](ResizeTest& t) { t.Click("main.categories"); }},
        {"category_levels",
         [](ResizeTest& t) {
             t.Click("main.categories");
             t.Settle();
             t.ClickRow(0, true);
         }},
        {"game", [](ResizeTest& t) { t.Click("main.play"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Build();
        c.reach(*this);
        Settle();
        ASSERT_EQ(CurrentId(), c.screen);
        for (Size s : kSizes) {
            Resize(s);
            ExpectOnlyShown(c.screen, std::to_string(s.w) + "x" + std::to_string(s.h));
        }
        scene.reset();
    }
}

TEST_F(ResizeTest, ASlideUnderWayEndsInPlaceForTheNewSize) {
    Build();
    for (Size s : {Size{1280, 720}, Size{360, 640}}) {
        Click(CurrentId() == "main" ? "main.categories" : "categories.back");
        const std::string target = CurrentId();
        Wait(100);  // part-way
        ASSERT_TRUE(Controller()->IsAnimating());
        Resize(s);
        // Still part-way, but between the new ends: never further out than one new width.
        EXPECT_LT(std::fabs(X(target)), Width());
        Settle();
        ExpectOnlyShown(target, "after sliding to " + target);
    }
}

TEST_F(ResizeTest, TheCompletionOverlayLeavesNoBandAfterAResize) {
    Build();
    Click("main.play");
    Settle();
    Solve();
    Wait(2500);  // in, the next level below it, a second, out again
    ASSERT_EQ(CurrentId(), "game");
    for (Size s : kSizes) {
        Resize(s);
        ExpectOnlyShown("game", std::to_string(s.w) + "x" + std::to_string(s.h));
    }
    // Resized while it slides in: it still covers the screen exactly once in.
    Solve();
    Wait(100);
    Resize({900, 600});
    Wait(150);
    EXPECT_NEAR(X("complete"), 0, 0.01f);
}

// Found tiles sit in their answer slots whatever the screen does: those found before a rotation
// follow their slots to the new layout, and those found after land in the slots of that layout and
// follow them back. The large level's slots also change scale (the answer rows are laid out again).
class FoundTilesTest : public UiFixture {
  protected:
    FoundTilesTest() {
        AddCategory("Animals", {Level{{"CAT.", "EMU.", "DOG.", "OWL."}, {"CAT", "EMU", "DOG", "OWL"}}});
        AddCategory("Zoo",
                    {Level{{"AFFELWO", "REREPEL", "GITHGEF", "DEEIABA", "CAARNTR", "TRZNYOG", "BEMOKED"},
                           {"ELEPHANT", "GIRAFFE", "MONKEY", "TIGER", "ZEBRA", "BEAR", "WOLF", "DEER", "CAT",
                            "DOG"}}});
    }
    static Vec2 BoxCentre(const Node* node) {
        engine::Vec3 c[4];
        node->WorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Every letter of every found word has a tile with that letter on its slot, and every tile in
    // the flying layer sits on the slot of a found letter.
    void ExpectFoundTilesInTheirSlots(const std::string& context) {
        const GameManager::BoardState* state = game.gameManager->ActiveBoardState();
        ASSERT_NE(state, nullptr);
        struct Spot {
            Vec2 at;
            char16_t letter;
        };
        std::vector<Spot> slots, tiles;
        for (size_t i = 0; i < state->words.size(); ++i) {
            if (!state->foundWords[i]) continue;
            for (const GridTile& t : *game.board.wordGrid->GridTilesOf(state->words[i]))
                slots.push_back(
                    {BoxCentre(t.letterTileObject ? t.letterTileObject : t.gridTileObject), t.letter});
        }
        for (Node* tile : game.board.animationContainer->Children())
            if (tile->ActiveSelf())
                tiles.push_back({BoxCentre(tile), tile->GetComponent<LetterTile>()->Letter()});
        ASSERT_FALSE(slots.empty()) << context;
        auto near = [](const Spot& a, const Spot& b) {
            return a.letter == b.letter && std::fabs(a.at.x - b.at.x) < 1 && std::fabs(a.at.y - b.at.y) < 1;
        };
        for (const Spot& slot : slots)
            EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(), [&](const Spot& t) { return near(t, slot); }))
                << context << ": nothing on the slot at " << slot.at.x << "," << slot.at.y;
        for (const Spot& tile : tiles)
            EXPECT_TRUE(std::any_of(slots.begin(), slots.end(), [&](const Spot& s) { return near(tile, s); }))
                << context << ": a tile off its slot at " << tile.at.x << "," << tile.at.y;
    }
    void Resize(int w, int h) {
        scene->SetScreenSize(w, h);
        Wait(100);
    }
};

TEST_F(FoundTilesTest, FollowTheirSlotsThroughEveryResize) {
    struct Case {
        const char* level;
        bool slotsRescale;  // the answer rows are laid out again at some sizes
        std::function<void(FoundTilesTest&)> open;
    };
    const std::vector<Case> cases = {
        {"a small level", false, [](FoundTilesTest& t) { t.Click("main.play"); }},
        {"the largest level", true,
         [](FoundTilesTest& t) {
             t.Click("main.categories");
             t.Settle();
             t.ClickRow(1, true);
             t.Settle();
             t.ClickRow(0, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        scene.reset();
        std::filesystem::remove(GameManager::SaveDataPath());
        Build();
        scene->SetScreenSize(390, 844);
        c.open(*this);
        Settle();
        ASSERT_EQ(CurrentId(), "game");
        Play("word:0");
        Wait(500);
        ExpectFoundTilesInTheirSlots("found at 390x844");
        PlayAreaFit* fit = game.gameScreen->GetNode()->GetComponentInChildren<PlayAreaFit>();
        std::set<float> slotScales{fit->SlotScale()};
        for (Size s : {Size{844, 390}, Size{1280, 720}, Size{360, 640}, Size{390, 844}}) {
            Resize(s.w, s.h);
            slotScales.insert(fit->SlotScale());
            ExpectFoundTilesInTheirSlots("then " + std::to_string(s.w) + "x" + std::to_string(s.h));
        }
        EXPECT_EQ(slotScales.size() > 1, c.slotsRescale);
        Resize(844, 390);
        Play("word:0");
        Wait(500);
        ExpectFoundTilesInTheirSlots("found at 844x390");
        Resize(390, 844);
        ExpectFoundTilesInTheirSlots("back at 390x844");
        // Resized while a word flies: it still lands on its slot.
        Play("word:0");
        Wait(150);
        Resize(844, 390);
        Wait(400);
        ExpectFoundTilesInTheirSlots("resized mid-flight");
    }
}

TEST_F(ResizeTest, TheBackdropCoversTheScreenWithoutStretching) {
    Build();
    engine::Node* background = game.canvas->GetNode()->FindDescendant("background");
    ASSERT_NE(background, nullptr);
    for (Size s : kSizes) {
        Resize(s);
        const Vec2 size = background->Size(), room = game.canvas->GetNode()->Size();
        EXPECT_NEAR(size.x / size.y, 1080.0f / 1920.0f, 1e-3f) << s.w << "x" << s.h;
        EXPECT_GE(size.x + 0.01f, room.x) << s.w << "x" << s.h;
        EXPECT_GE(size.y + 0.01f, room.y) << s.w << "x" << s.h;
        EXPECT_NEAR(background->AnchoredPosition().x, 0, 0.01f);
    }
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// A phone's status bar, notch and home indicator: every control on screen stays inside the safe
// insets, in portrait and in landscape, while the backdrop still covers the whole screen.
TEST_F(ResizeTest, ControlsKeepClearOfTheSafeInsetsAndTheBackdropCoversTheScreen) {
    struct Case {
        Size size;
        engine::ScreenInsets insets;
    };
    const Case cases[] = {
        {{1170, 2532}, {141, 0, 102, 0}}, {{2532, 1170}, {0, 141, 63, 141}}, {{540, 960}, {0, 0, 0, 0}}};
    Build();
    engine::Node* background = game.canvas->GetNode()->FindDescendant("background");
    for (const Case& c : cases) {
        scene->SetScreenSize(c.size.w, c.size.h);
        scene->SetSafeInsets(c.insets);
        for (const char* screen : {"main", "game"}) {
            if (std::string(screen) == "game") {
                Click("main.play");
                Settle();
            } else {
                Settle();
            }
            ASSERT_EQ(CurrentId(), screen);
            int checked = 0;
            for (const auto& [name, button] : game.buttons) {
                engine::Node* node = button->GetNode();
                if (!node->ActiveInHierarchy()) continue;
                engine::Vec3 corners[4];
                node->WorldCorners(corners);
                const float left = std::min(corners[0].x, corners[2].x),
                            right = std::max(corners[0].x, corners[2].x);
                const float bottom = std::min(corners[0].y, corners[2].y),
                            top = std::max(corners[0].y, corners[2].y);
                if (right <= 0 || left >= float(c.size.w)) continue;  // a parked screen's
                ++checked;
                const std::string where =
                    std::to_string(c.size.w) + "x" + std::to_string(c.size.h) + " " + name;
                EXPECT_GE(left + 0.5f, c.insets.left) << where;
                EXPECT_LE(right - 0.5f, float(c.size.w) - c.insets.right) << where;
                EXPECT_GE(bottom + 0.5f, c.insets.bottom) << where;
                EXPECT_LE(top - 0.5f, float(c.size.h) - c.insets.top) << where;
            }
            EXPECT_GE(checked, 3) << screen;
            engine::Vec3 corners[4];
            background->WorldCorners(corners);
            EXPECT_LE(std::min(corners[0].y, corners[2].y), 0.5f);
            EXPECT_GE(std::max(corners[0].y, corners[2].y), float(c.size.h) - 0.5f);
            EXPECT_LE(std::min(corners[0].x, corners[2].x), 0.5f);
            EXPECT_GE(std::max(corners[0].x, corners[2].x), float(c.size.w) - 0.5f);
        }
        BackToMain();
    }
}

}  // namespace
}  // namespace uitest
