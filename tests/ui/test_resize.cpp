// Resizing the window: every screen, shown or parked, follows the new size at once — parked screens
// stay fully out of view (the completion overlay included), a slide under way still ends in place,
// and the backdrop is cropped, never stretched.
#include <gtest/gtest.h>

#include <cmath>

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
