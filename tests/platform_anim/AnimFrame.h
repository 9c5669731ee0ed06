#pragma once
// A fixture that drives frames the way the frame driver does, over a scene of its own in a fresh
// app context (time, timers, tweens, routines and clip events start empty).
#include <gtest/gtest.h>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/Time.h"
#include "platform/core/AppContext.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace sl::test {

class AnimFrameTest : public ::testing::Test {
protected:
    ~AnimFrameTest() override { Graveyard::flush(); }

    // One frame in the engine's order.
    void frame(float dt) {
        Time::beginFrame(dt);
        AnimSystem::updateTimers();
        LifeCycle::runUpdate(scene.scene());
        AnimSystem::updateRoutines();
        AnimSystem::updateTweens();
        AnimSystem::updateAnimators();
        LifeCycle::runLateUpdate(scene.scene());
        AnimSystem::runEndOfFrame();
        Graveyard::flush();
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    Node* root(const char* name = "Root") { return scene->createRoot(name); }

    AppContext::Scope context; // the scene goes inside it
    ScopedScene scene;
};

} // namespace sl::test
