#pragma once
// The first rung of the test fixtures, for tests that drive frames: a reset director,
// virtual time back at its start, the random sequence from its start, no active touch, an
// empty log and pool before each test; steps of exactly 1/60 s. The game's scene fixture
// climbs on from here.

#include <gtest/gtest.h>

#include "pf/base/Clock.h"
#include "pf/base/Log.h"
#include "pf/base/Random.h"
#include "pf/base/Ref.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/Director.h"

namespace pf::test {

class FrameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        Director::getInstance()->resetForTests();
        VirtualClock::reset();
        Random::reseed();
        TouchInjector::reset();
        LogRecorder::clear();
    }
    void TearDown() override { Director::getInstance()->resetForTests(); }

    Director* director() const { return Director::getInstance(); }
    // Runs `n` steps of 1/60 s.
    void step(int n = 1) const {
        for (int i = 0; i < n; ++i) Director::getInstance()->step(kFrame);
    }
    // The current step number.
    static std::uint64_t frame() { return Director::getInstance()->getTotalFrames(); }
};

}  // namespace pf::test
