/*
 * Checks how PointerTranslator turns raw SDL mouse, finger and wheel events into one pointer
 * stream in drawable pixels, with y growing upward. Small builders fill in SDL events by hand, so
 * the tests open no window. The fixture feeds them to a single translator, which remembers the
 * current press between calls, so the order of events within a test matters. Moves and a release
 * are reported only after a press, while scrolling works without one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/PointerTranslator.h"

namespace engine::sdl {
namespace {

using Type = PointerEvent::Type;

// The default which of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID imitates the
// mouse events SDL makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the window coordinates
// of the mouse builders.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class PointerTranslatorTest : public ::testing::Test {
  protected:
    // A high-density window: 540x960 window coordinates, 1080x1920 pixels.
    void SetUp() override { pointer.SetSizes(540, 960, 1080, 1920); }

    // The event is translated exactly once, since Translate also advances the press state. A
    // failed ASSERT_TRUE leaves only this helper, which keeps the empty optional from being read.
    void ExpectEvent(const SDL_Event& e, Type type, float x, float y) {
        auto p = pointer.Translate(e);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->type, type);
        EXPECT_FLOAT_EQ(p->position.x, x);
        EXPECT_FLOAT_EQ(p->position.y, y);
    }
    void ExpectNothing(const SDL_Event& e) { EXPECT_FALSE(pointer.Translate(e).has_value()); }

    PointerTranslator pointer;
};

TEST_F(PointerTranslatorTest, MousePressDragReleaseInDrawablePixelsWithYUp) {
    ExpectNothing(MouseMotion(10, 10));  // hovering is not reported
    // Window point (100, 200) doubles to (200, 400), and flipping y against the height of 1920
    // gives 1520.
    ExpectEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), Type::Down, 200, 1920 - 400);
    ExpectEvent(MouseMotion(110, 150), Type::Move, 220, 1920 - 300);
    ExpectEvent(MouseButton(SDL_MOUSEBUTTONUP, 120, 0), Type::Up, 240, 1920);
    ExpectNothing(MouseMotion(130, 150));
    ExpectNothing(MouseButton(SDL_MOUSEBUTTONUP, 120, 0));  // no second release
}

TEST_F(PointerTranslatorTest, OtherButtonsAndMiceMadeFromTouchesAreIgnored) {
    ExpectNothing(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    ExpectNothing(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    ExpectNothing(MouseMotion(6, 6, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(pointer.Pressed());
}

TEST_F(PointerTranslatorTest, OnlyTheFirstFingerIsThePointer) {
    // The fractions scale by the drawable size: 0.25 * 1080 is 270, and 0.75 * 1920 is 1440 from
    // the top, so 480 from the bottom.
    ExpectEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), Type::Down, 270, 480);
    ExpectNothing(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
    ExpectNothing(Finger(SDL_FINGERMOTION, 8, 0.6f, 0.5f));
    ExpectNothing(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));  // the mouse cannot take over a touch
    ExpectEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), Type::Move, 540, 960);
    ExpectNothing(Finger(SDL_FINGERUP, 8, 0.6f, 0.5f));
    ExpectEvent(Finger(SDL_FINGERUP, 7, 1.0f, 0.0f), Type::Up, 1080, 1920);
    ExpectNothing(Finger(SDL_FINGERMOTION, 8, 0.7f, 0.5f));  // the second finger never became the pointer
}

TEST_F(PointerTranslatorTest, CancelReleasesAtTheLastPosition) {
    EXPECT_FALSE(pointer.Cancel().has_value());
    pointer.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 60));
    pointer.Translate(MouseMotion(70, 80));
    // Cancel is given no event, so its position must come from the last motion: (70, 80) becomes
    // (140, 1760).
    auto up = pointer.Cancel();
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->type, Type::Up);
    EXPECT_FLOAT_EQ(up->position.x, 140);
    EXPECT_FLOAT_EQ(up->position.y, 1920 - 160);
    EXPECT_FALSE(pointer.Pressed());
    ExpectNothing(MouseButton(SDL_MOUSEBUTTONUP, 70, 80));  // the real release comes too late
}

SDL_Event Wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The cast drops fractions, so a touchpad step of -0.25 has y 0 here and only preciseY still
    // carries the movement.
    e.wheel.y = int(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.which = which;
    return e;
}

TEST_F(PointerTranslatorTest, WheelAndTouchpadScrollAtTheMouseInDrawablePixels) {
    struct Case {
        const char* name;
        SDL_Event event;
        float scrollY;  // drawable pixels, > 0 further down the list
    };
    const float notch = PointerTranslator::kWheelNotch * 2;  // the window is at double density
    // SDL counts a wheel turned away from the user as positive, so the expected sign is the
    // opposite: 2 notches away give -2 * notch. The flipped flag reverses that, so +1 scrolls down
    // by one notch.
    for (const Case& c : {Case{"wheel towards you", Wheel(-1, 100, 200), notch},
                          Case{"wheel away", Wheel(2, 100, 200), -2 * notch},
                          Case{"touchpad fraction", Wheel(-0.25f, 100, 200), 0.25f * notch},
                          Case{"flipped direction", Wheel(1, 100, 200, SDL_MOUSEWHEEL_FLIPPED), notch}}) {
        SCOPED_TRACE(c.name);
        auto p = pointer.Translate(c.event);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->type, Type::Scroll);
        EXPECT_FLOAT_EQ(p->position.x, 200);
        EXPECT_FLOAT_EQ(p->position.y, 1920 - 400);
        EXPECT_FLOAT_EQ(p->scroll.x, 0);
        EXPECT_FLOAT_EQ(p->scroll.y, c.scrollY);
    }
    // Scrolling neither presses nor needs a press.
    EXPECT_FALSE(pointer.Pressed());
    ExpectNothing(Wheel(1, 0, 0, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
}

}  // namespace
}  // namespace engine::sdl
