/*
 * Drives the small message dialog through its button modes: openBox builds it from a layout file
 * and shows it in the fixture's running scene, then a test configures it with setDialogInfo and
 * taps a button or calls removeDialog. Whether the box closed is read from its parent, and one
 * test also asks the popup stack. Tests that go on using the box after it closes retain it first,
 * since closing detaches it from the scene. The last test swaps in a layout without child widgets
 * to check that the setters tolerate their absence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "pf/event/TouchInjector.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "support/TestEnvironment.h"

namespace {

// A running scene; boxes are opened from the packaged layout like every popup.
class CommonDialogLittleLayerTest : public SceneFixture {
protected:
    static CommonDialogLittleLayer* openBox(const std::string& file = "CommonDialogLittleLayer.csb") {
        // The cast gives null both when nothing was built and when the root has another class, so
        // callers assert on the result before using it.
        auto* box =
            dynamic_cast<CommonDialogLittleLayer*>(pf::LayoutLoader::createNode(file, csbNodeLoadCallback));
        if (!box) return nullptr;
        box->setAnchorAndPositionCenterForceLayout();
        box->initAfterCreateNode();
        box->showUI(true);
        return box;
    }
    // Compares the direct parent with the fixture's scene, so a box moved under some other node
    // would count as closed too.
    bool isOpen(CommonDialogLittleLayer* box) const { return box->getParent() == scene_; }
};

}  // namespace

TEST_F(CommonDialogLittleLayerTest, BothButtonsShowTextsAndOkRunsItsCallbackThenCloses) {
    CommonDialogLittleLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    std::vector<pf::ui::Button*> pressed;
    box->setDialogInfo(
        "Download now?", CommonDialogLittleLayer::BOTH_BUTTONS, "OK",
        [&](pf::ui::Button* button) { pressed.push_back(button); }, "CANCEL");
    ASSERT_NE(box->getMessageText(), nullptr);
    EXPECT_EQ(box->getMessageText()->getTag(), 544);
    EXPECT_EQ(box->getMessageText()->getString(), "Download now?");
    EXPECT_EQ(box->getOkButton()->getTitleText(), "OK");
    EXPECT_EQ(box->getCancelButton()->getTitleText(), "CANCEL");
    EXPECT_TRUE(box->getOkButton()->isVisible());
    EXPECT_TRUE(box->getCancelButton()->isVisible());

    pf::ui::Button* ok = box->getOkButton();
    // The tap closes the box; this reference keeps it valid for the checks that follow, until the
    // matching release.
    box->retain();
    tapOn(ok);
    // Comparing whole vectors checks two things at once: the callback ran exactly once, and its
    // argument was the OK button itself.
    EXPECT_EQ(pressed, std::vector<pf::ui::Button*>{ok});
    EXPECT_FALSE(isOpen(box));
    EXPECT_FALSE(UIStackManager::getInstance()->hasUILayer(box));
    box->release();
}

TEST_F(CommonDialogLittleLayerTest, CancelClosesWithoutTheCallback) {
    CommonDialogLittleLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    int calls = 0;
    // The mode is passed as a plain 0 here, and the cancel button must be usable in it.
    box->setDialogInfo(
        "m", 0, "OK", [&](pf::ui::Button*) { ++calls; }, "CANCEL");
    box->retain();
    tapOn(box->getCancelButton());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(isOpen(box));
    box->release();
}

TEST_F(CommonDialogLittleLayerTest, OkOnlyModeCentresOkInItsParentAndHidesCancel) {
    CommonDialogLittleLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    pf::ui::Button* ok = box->getOkButton();
    // Read before setDialogInfo moves the button: centring may change x but has to leave y alone.
    const float y = ok->getPositionY();
    box->setDialogInfo("m", CommonDialogLittleLayer::ONLY_OK, "OK", nullptr, "");
    EXPECT_FALSE(box->getCancelButton()->isVisible());
    EXPECT_TRUE(ok->isVisible());
    // Positions are relative to the parent, so the middle is half the parent's width: in a parent
    // 400 wide, x must be 200.
    EXPECT_FLOAT_EQ(ok->getPositionX(), ok->getParent()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(ok->getPositionY(), y);
    tapOn(ok);
    EXPECT_FALSE(isOpen(box));
}

TEST_F(CommonDialogLittleLayerTest, NoButtonModeShowsNoneAndTheCallerClosesIt) {
    CommonDialogLittleLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    box->setDialogInfo("Unpacking", CommonDialogLittleLayer::NO_BUTTON, "", nullptr, "");
    EXPECT_FALSE(box->getOkButton()->isVisible());
    EXPECT_FALSE(box->getCancelButton()->isVisible());
    // A tap where the hidden button lies must not close the box; in this mode it stays until
    // removeDialog is called.
    tapOn(box->getOkButton());
    EXPECT_TRUE(isOpen(box));
    box->setMsgInfo("Almost done");
    EXPECT_EQ(box->getMessageText()->getString(), "Almost done");
    box->retain();
    box->removeDialog();
    EXPECT_FALSE(isOpen(box));
    // The box is already detached here, so this second call must be harmless; the reference taken
    // above keeps the object valid for it.
    box->removeDialog();
    box->release();
}

TEST_F(CommonDialogLittleLayerTest, MissingWidgetsAreLoggedAndSkipped) {
    pf::test::TempDir dir;
    // The root still names the dialog's class, so the cast in openBox succeeds, but with no
    // children each widget lookup fails and leaves its own log line.
    dir.write("Bare.csb", R"({ "layout": 1, "root": { "kind": "Layer", "class": "CommonDialogLittleLayer",
        "size": [1136, 640], "children": [] } })");
    CommonDialogLittleLayer* box = openBox(dir.path() + "Bare.csb");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("has no widget ok"));
    EXPECT_TRUE(pf::LogRecorder::contains("has no widget cancel"));
    EXPECT_TRUE(pf::LogRecorder::contains("has no widget tagged 544"));
    // With no widgets to act on, these calls pass simply by returning; a missing null check would
    // crash the test.
    box->setDialogInfo("m", CommonDialogLittleLayer::ONLY_OK, "OK", nullptr, "");
    box->setDialogInfo("m", CommonDialogLittleLayer::NO_BUTTON, "OK", nullptr, "");
    box->setMsgInfo("x");
    box->removeDialog();
    EXPECT_FALSE(isOpen(box));
    step();
}
