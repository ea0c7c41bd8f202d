#pragma once
// A headless scene with a screen-space canvas at scale 1 (540 x 960 pixels), and helpers to build
// UI nodes in it. Shared by the UI toolkit tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"

namespace uitest {

using namespace engine;

struct UiScene {
    ManualClock clock;
    RecordingAudio audio;
    RecordingPlatform platform;
    Prefs prefs;
    Scene scene{{&clock, &audio, &platform, &prefs}, 540, 960};
    Node* canvas = nullptr;

    UiScene() {
        canvas = scene.CreateUINode("canvas", nullptr);
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceResolution = {540, 960};
        scene.FlushAwake();
    }

    // A rect node of `size`, anchored at the parent's centre, its pivot `pos` away from it.
    Node* Box(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {0, 0}) {
        Node* n = scene.CreateUINode(name, parent ? parent : canvas);
        n->SetSize(size);
        n->SetAnchoredPosition(pos);
        return n;
    }
    // A box with a raycast-target image.
    Node* Panel(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {0, 0}) {
        Node* n = Box(parent, name, size, pos);
        n->AddComponent<Image>();
        return n;
    }

    void Down(Vec2 p) { scene.Events().Dispatch({PointerEvent::Type::Down, p}); }
    void Move(Vec2 p) { scene.Events().Dispatch({PointerEvent::Type::Move, p}); }
    void Up(Vec2 p) { scene.Events().Dispatch({PointerEvent::Type::Up, p}); }
};

inline void ExpectNear2(Vec3 actual, Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace uitest
