#pragma once
// A scene with no window: manual wall clock, recording audio and platform, in-memory preferences.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"

class HeadlessScene : public ::testing::Test {
  protected:
    HeadlessScene() {
        scene = std::make_unique<engine::Scene>(engine::SceneServices{&clock, &audio, &platform, &prefs}, 540,
                                                960);
    }
    ~HeadlessScene() override { scene.reset(); }

    // One frame after the wall clock moved `ms`; game time moves the same amount.
    void Step(double ms) {
        clock.AdvanceMs(ms);
        scene->Frame(float(ms / 1000.0));
    }

    engine::ManualClock clock;
    engine::RecordingAudio audio;
    engine::RecordingPlatform platform;
    engine::Prefs prefs;
    std::unique_ptr<engine::Scene> scene;
};
