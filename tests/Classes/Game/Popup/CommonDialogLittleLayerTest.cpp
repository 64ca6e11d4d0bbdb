#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Reader/LayoutReaderRegistry.h"
#include "pf/base/Clock.h"
#include "pf/base/Log.h"
#include "pf/event/TouchInjector.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "support/TestEnvironment.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A running scene; boxes are opened from the packaged layout like every popup.
class CommonDialogLittleLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Director::getInstance()->resetForTests();
        pf::VirtualClock::reset();
        pf::TouchInjector::reset();
        pf::LogRecorder::clear();
        registAllLayoutReaders();
        scene_ = pf::Scene::create();
        pf::Director::getInstance()->runWithScene(scene_);
        UIStackManager::getInstance()->changeScene(scene_);
        step();
    }
    void TearDown() override {
        UIStackManager::getInstance()->changeScene(nullptr);
        pf::TouchInjector::reset();
        pf::Director::getInstance()->resetForTests();
    }

    static void step(int n = 1) {
        for (int i = 0; i < n; ++i) pf::Director::getInstance()->step(kFrame);
    }
    static void tapOn(pf::Node* widget) {
        const pf::Size size = widget->getContentSize();
        pf::TouchInjector::tap(widget->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2)));
    }
    static CommonDialogLittleLayer* openBox(const std::string& file = "CommonDialogLittleLayer.csb") {
        auto* box =
            dynamic_cast<CommonDialogLittleLayer*>(pf::LayoutLoader::createNode(file, csbNodeLoadCallback));
        if (!box) return nullptr;
        box->setAnchorAndPositionCenterForceLayout();
        box->initAfterCreateNode();
        box->showUI(true);
        return box;
    }
    bool isOpen(CommonDialogLittleLayer* box) const { return box->getParent() == scene_; }

    pf::Scene* scene_ = nullptr;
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
    box->retain();
    tapOn(ok);
    EXPECT_EQ(pressed, std::vector<pf::ui::Button*>{ok});
    EXPECT_FALSE(isOpen(box));
    EXPECT_FALSE(UIStackManager::getInstance()->hasUILayer(box));
    box->release();
}

TEST_F(CommonDialogLittleLayerTest, CancelClosesWithoutTheCallback) {
    CommonDialogLittleLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    int calls = 0;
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
    const float y = ok->getPositionY();
    box->setDialogInfo("m", CommonDialogLittleLayer::ONLY_OK, "OK", nullptr, "");
    EXPECT_FALSE(box->getCancelButton()->isVisible());
    EXPECT_TRUE(ok->isVisible());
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
    tapOn(box->getOkButton());
    EXPECT_TRUE(isOpen(box));
    box->setMsgInfo("Almost done");
    EXPECT_EQ(box->getMessageText()->getString(), "Almost done");
    box->retain();
    box->removeDialog();
    EXPECT_FALSE(isOpen(box));
    box->removeDialog();
    box->release();
}

TEST_F(CommonDialogLittleLayerTest, MissingWidgetsAreLoggedAndSkipped) {
    pf::test::TempDir dir;
    dir.write("Bare.csb", R"({ "layout": 1, "root": { "kind": "Layer", "class": "CommonDialogLittleLayer",
        "size": [1136, 640], "children": [] } })");
    CommonDialogLittleLayer* box = openBox(dir.path() + "Bare.csb");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("has no widget ok"));
    EXPECT_TRUE(pf::LogRecorder::contains("has no widget cancel"));
    EXPECT_TRUE(pf::LogRecorder::contains("has no widget tagged 544"));
    box->setDialogInfo("m", CommonDialogLittleLayer::ONLY_OK, "OK", nullptr, "");
    box->setDialogInfo("m", CommonDialogLittleLayer::NO_BUTTON, "OK", nullptr, "");
    box->setMsgInfo("x");
    box->removeDialog();
    EXPECT_FALSE(isOpen(box));
    step();
}
