#pragma once
// Fixture for scenes against the Java stand-in: the scene fixture with the game's
// application object, the stand-in's calls, answers and reactions forgotten before and
// after each test.

#include "Classes/Game/Scene/SceneFixture.h"
#include "GameApplication.h"
#include "pf/jni/JavaStandIn.h"

class JavaSceneFixture : public SceneFixture {
protected:
    void SetUp() override {
        pf::jni::JavaStandIn::reset();
        SceneFixture::SetUp();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        pf::jni::JavaStandIn::reset();
    }

    GameApplication app_;
};
