/*
 * Drives the static task list of VisitPhase through frame steps and checks run order, replacement
 * by name, edits made from inside a running task, and survival of a director reset. Recorded tasks
 * append their tag and the current frame number to runs_, so a single list shows what ran, in
 * which order and in which step.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "pf/scene/VisitPhase.h"

namespace {

using pf::VisitPhase;

class VisitPhaseTest : public pf::test::FrameFixture {
protected:
    void TearDown() override {
        // The task list is static and outlasts a test, so these names must go or they would run in
        // the next one. None of the tests adds all four, so removing an absent name has to be
        // harmless.
        for (const char* name : {"a", "b", "c", "late"}) VisitPhase::removeTask(name);
        FrameFixture::TearDown();
    }
    VisitPhase::Task record(const std::string& tag) {
        return [this, tag] { runs_.push_back(tag + "@" + std::to_string(frame())); };
    }

    std::vector<std::string> runs_;
};

TEST_F(VisitPhaseTest, TasksRunEveryStepByOrderThenAddition) {
    VisitPhase::addTask("c", record("c"), VisitPhase::CAPTURE_ORDER);
    VisitPhase::addTask("a", record("a"));
    VisitPhase::addTask("b", record("b"));
    VisitPhase::addTask("a", record("A"));  // replaced in place
    EXPECT_TRUE(VisitPhase::hasTask("a"));
    step(2);
    EXPECT_EQ(runs_, (std::vector<std::string>{"A@1", "b@1", "c@1", "A@2", "b@2", "c@2"}));
    VisitPhase::removeTask("a");
    EXPECT_FALSE(VisitPhase::hasTask("a"));
    runs_.clear();
    step();
    EXPECT_EQ(runs_, (std::vector<std::string>{"b@3", "c@3"}));
}

TEST_F(VisitPhaseTest, ChangesDuringThePhase) {
    VisitPhase::addTask("a", [this] {
        runs_.push_back("a@" + std::to_string(frame()));
        VisitPhase::removeTask("b");
        VisitPhase::addTask("late", record("late"));
        // The replacement waits for the next step. Step 1 logs just a@1, since b is removed before
        // its turn; in step 2 a2 holds the old place of a, ahead of late.
        VisitPhase::addTask("a", record("a2"));  // replaces the running task
    });
    VisitPhase::addTask("b", record("b"));
    step(2);
    EXPECT_EQ(runs_, (std::vector<std::string>{"a@1", "a2@2", "late@2"}));
}

TEST_F(VisitPhaseTest, SurvivesResetAndReinstallsOnAdd) {
    VisitPhase::addTask("a", record("a"));
    director()->resetForTests();
    step();
    EXPECT_EQ(runs_, std::vector<std::string>{"a@1"});
    // Clearing the hook stops the phase from being run; the next addTask has to install it again,
    // and task a must still be in the list.
    director()->setVisitPhase(nullptr);  // someone else took the hook
    VisitPhase::addTask("c", record("c"));
    step();
    EXPECT_EQ(runs_, (std::vector<std::string>{"a@1", "a@2", "c@2"}));
}

}  // namespace
