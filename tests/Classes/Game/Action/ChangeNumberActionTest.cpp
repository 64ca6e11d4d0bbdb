/*
 * Drives a number-counting action one frame at a time and checks the text it leaves on a label.
 * The shared helper starts the action on a label that is already in the scene, steps the fixture's
 * scene and keeps the text after each step, so a test can check single frames or the whole run.
 * The expected values take a step as 1/60 s, which makes a 1 s count last 60 steps. Other tests
 * cut the action short, by stopping it or removing its label, and check that the target is still
 * shown, once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Action/ChangeNumberAction.h"
#include "pf/graphics/Label.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"
#include "platform/FrameFixture.h"

namespace {

class ChangeNumberActionTest : public SceneFixture {
protected:
    // The label must be in the scene before an action is run on it, since the tests advance
    // actions by stepping the scene.
    pf::ui::Text* addText(const std::string& text) {
        pf::ui::Text* label = pf::ui::Text::create(text, "Arial", 20);
        scene_->addChild(label);
        return label;
    }

    // Runs `action` on `label` and records the text after each of `frames` steps.
    std::vector<std::string> countFrames(pf::ui::Text* label, ChangeNumberAction* action, int frames) {
        // Index i of the result holds the text after step i + 1, because nothing is recorded
        // before the first step. An action longer than `frames` steps is still running on the
        // label on return, which the stop and removal tests rely on.
        label->runAction(action);
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            step();
            shown.push_back(label->getString());
        }
        return shown;
    }
};

// The shown value is the linear value with its fraction cut off: step 1 gives 1000 / 60 = 16.67,
// shown as 16, and step 59 gives 983.33, shown as 983. The separator appears only when the count
// reaches four digits, at step 60. The action is gone in that same step.
TEST_F(ChangeNumberActionTest, CountsUpFrameExactWithSeparators) {
    pf::ui::Text* label = addText("0");
    const std::vector<std::string> shown =
        countFrames(label, ChangeNumberAction::create(1.0f, 1000, 0, true), 60);
    struct Case {
        int frame;  // steps after the action was run
        const char* text;
    };
    const Case cases[] = {{1, "16"}, {30, "500"}, {45, "750"}, {59, "983"}, {60, "1,000"}};
    for (const Case& c : cases) EXPECT_EQ(shown[static_cast<std::size_t>(c.frame - 1)], c.text) << c.frame;
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

// Running the action does not touch the text. The old "7" stays until a step has passed, and the
// count then begins from the start argument 0, not from the 7 on the label.
TEST_F(ChangeNumberActionTest, NothingShownBeforeTheFirstStep) {
    pf::ui::Text* label = addText("7");
    label->runAction(ChangeNumberAction::create(1.0f, 1000, 0, false));
    EXPECT_EQ(label->getString(), "7");
    step();
    EXPECT_EQ(label->getString(), "16");
}

// When counting down, each value may equal the one before but not exceed it, and none may fall
// below the target. Half of the 30 steps covers half of the 3000 difference, so the 15th step
// shows 5000 - 1500 = 3500.
TEST_F(ChangeNumberActionTest, CountsDownNeverPastTheTarget) {
    pf::ui::Text* label = addText("5000");
    const std::vector<std::string> shown =
        countFrames(label, ChangeNumberAction::create(0.5f, 2000, 5000, false), 30);
    long long previous = 5000;
    for (const std::string& text : shown) {
        const long long value = std::stoll(text);
        EXPECT_LE(value, previous);
        EXPECT_GE(value, 2000);
        previous = value;
    }
    EXPECT_EQ(shown[14], "3500");
    EXPECT_EQ(shown.back(), "2000");
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

// Stopping at step 30 of 60 jumps from 500 straight to the formatted target. The "x" written
// afterwards shows whether anything writes to the label again during steps that outlast the
// original duration.
TEST_F(ChangeNumberActionTest, StoppingHalfwayShowsTheTargetOnce) {
    pf::ui::Text* label = addText("0");
    countFrames(label, ChangeNumberAction::create(1.0f, 1000, 0, true), 30);
    ASSERT_EQ(label->getString(), "500");
    label->stopAllActions();
    EXPECT_EQ(label->getString(), "1,000");
    // Nothing of the action is left to run or to stop again.
    label->setString("x");
    step(40);
    EXPECT_EQ(label->getString(), "x");
}

// 0.1 s is 6 steps, so the action has already ended by itself when stopAllActions is called.
// Ending and stopping must not both write the target, or the "x" would be replaced by 10.
TEST_F(ChangeNumberActionTest, EndingRunsStopOnlyOnce) {
    pf::ui::Text* label = addText("0");
    countFrames(label, ChangeNumberAction::create(0.1f, 10, 0, false), 6);
    ASSERT_EQ(label->getString(), "10");
    label->setString("x");
    step(10);
    label->stopAllActions();
    EXPECT_EQ(label->getString(), "x");
}

TEST_F(ChangeNumberActionTest, RemovingTheLabelWithCleanupShowsTheTarget) {
    pf::ui::Text* label = addText("0");
    // The extra reference keeps the label alive once its parent lets go of it, so its text can
    // still be read.
    label->retain();
    countFrames(label, ChangeNumberAction::create(1.0f, 1000, 0, false), 10);
    label->removeFromParent();
    EXPECT_EQ(label->getString(), "1000");
    label->release();
}

// A difference of zero must not disturb the text: each of the 12 steps in 0.2 s shows 42.
TEST_F(ChangeNumberActionTest, StartEqualToTargetShowsTheTargetEveryStep) {
    pf::ui::Text* label = addText("42");
    for (const std::string& text : countFrames(label, ChangeNumberAction::create(0.2f, 42, 42, false), 12)) {
        EXPECT_EQ(text, "42");
    }
}

// The amounts exceed both a 32-bit integer and the 24 bits of precision in a float, so a count
// held in either would miss the target. Half way, at step 30, the value is exactly 11,000,000,000.
TEST_F(ChangeNumberActionTest, AmountsBeyond32BitsEndExactlyOnTheTarget) {
    pf::ui::Text* label = addText("10000000000");
    const std::vector<std::string> shown =
        countFrames(label, ChangeNumberAction::create(1.0f, 12000000000LL, 10000000000LL, false), 60);
    long long previous = 10000000000LL;
    for (const std::string& text : shown) {
        const long long value = std::stoll(text);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 12000000000LL);
        previous = value;
    }
    EXPECT_EQ(shown[29], "11000000000");
    EXPECT_EQ(shown.back(), "12000000000");
}

// A zero duration reaches the target in one step, which leaves only the formatting to check.
// Digits are grouped from the right, and the minus sign is not counted as a digit, so seven digits
// give -1,234,567.
TEST_F(ChangeNumberActionTest, SeparatorsOnLargeAndNegativeAmounts) {
    pf::ui::Text* label = addText("0");
    countFrames(label, ChangeNumberAction::create(0, 12000000000LL, 0, true), 1);
    EXPECT_EQ(label->getString(), "12,000,000,000");
    countFrames(label, ChangeNumberAction::create(0, -1234567, 0, true), 1);
    EXPECT_EQ(label->getString(), "-1,234,567");
}

TEST_F(ChangeNumberActionTest, ZeroDurationShowsTheTargetOnTheFirstStep) {
    pf::ui::Text* label = addText("0");
    label->runAction(ChangeNumberAction::create(0, 300, 0, false));
    step();
    EXPECT_EQ(label->getString(), "300");
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

// The same action works on three kinds of text node, of which these are the two not used elsewhere
// here. Half of 0.5 s is 15 steps, giving 1,000 of 2,000.
TEST_F(ChangeNumberActionTest, RunsOnBitmapTextAndLabels) {
    pf::ui::TextBMFont* bitmapText = pf::ui::TextBMFont::create();
    pf::Label* label = pf::Label::createWithSystemFont("0", "Arial", 20);
    scene_->addChild(bitmapText);
    scene_->addChild(label);
    bitmapText->runAction(ChangeNumberAction::create(0.5f, 2000, 0, true));
    label->runAction(ChangeNumberAction::create(0.5f, 2000, 0, true));
    step(15);
    EXPECT_EQ(bitmapText->getString(), "1,000");
    EXPECT_EQ(label->getString(), "1,000");
    step(15);
    EXPECT_EQ(bitmapText->getString(), "2,000");
    EXPECT_EQ(label->getString(), "2,000");
}

// The log is cleared after runAction, so the assertion found must come from the step. A target
// that cannot show text does not keep the action alive: it ends within the following 10 steps.
TEST_F(ChangeNumberActionTest, NodeWithoutTextLogsAnAssertion) {
    pf::Node* node = pf::Node::create();
    scene_->addChild(node);
    node->runAction(ChangeNumberAction::create(0.1f, 10, 0, false));
    pf::LogRecorder::clear();
    step();
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: "));
    step(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Both calls return null and log one assertion each. Whole lines are compared, so an assertion
// with further text would not be counted.
TEST_F(ChangeNumberActionTest, CloneAndReverseAreNotSupported) {
    ChangeNumberAction* action = ChangeNumberAction::create(1.0f, 10, 0, false);
    pf::LogRecorder::clear();
    EXPECT_EQ(action->clone(), nullptr);
    EXPECT_EQ(action->reverse(), nullptr);
    const std::vector<std::string> lines = pf::LogRecorder::lines();
    int asserts = 0;
    for (const std::string& line : lines) asserts += line == "Assert failed: " ? 1 : 0;
    EXPECT_EQ(asserts, 2);
}

}  // namespace
