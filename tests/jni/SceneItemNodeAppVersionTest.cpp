// The machine tile asks for an app update only when the app's version, read from the Java
// part, is older than the machine needs, comparing the versions field by field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Node/SceneItemNode.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "JavaCalls.h"
#include "JavaSceneFixture.h"
#include "Model/User.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

using pf::jni::JavaStandIn;

namespace {

class SceneItemNodeAppVersionTest : public JavaSceneFixture {
protected:
    void SetUp() override {
        JavaSceneFixture::SetUp();
        User::getInstance()->setCurrentLevel(1);
        AppInfo info;
        info.updateUrl = "https://store.example/brannoch";
        User::getInstance()->setAppInfo(info);
    }
    void TearDown() override {
        User::getInstance()->setAppInfo(AppInfo());
        JavaSceneFixture::TearDown();
    }
    SceneItemNode* tileNeeding(const std::string& version) {
        auto* tile = dynamic_cast<SceneItemNode*>(
            pf::LayoutLoader::createNode("SceneItemNode.csb", csbNodeLoadCallback));
        // The tile is initialised and in the scene before it gets its data, and the app version
        // answer is set before the tile is made.
        tile->initAfterCreateNode();
        tile->setPosition(pf::Vec2(568, 320));
        scene_->addChild(tile);
        SceneInfo info;
        info.sceneId = -1;  // no package state: the version check alone decides
        info.open = true;
        info.requireMinAppVersion = version;
        tile->setData(info, 0);
        return tile;
    }
    static pf::ui::Button* icon(SceneItemNode* tile) {
        return dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(tile, SceneItemNode::kIconButtonTag));
    }
};

TEST_F(SceneItemNodeAppVersionTest, TheUpdateIsAskedOnlyOfAnOlderAppAndItsButtonOpensTheStore) {
    struct Case {
        const char* app;
        const char* needed;
        bool update;
    };
    // Fields compare as numbers: 10 is more than 9, so "1.10" satisfies "1.9", although plain text
    // order would put it first. "2.0" against "10.0" checks the same in the first field, and equal
    // versions ask for nothing.
    const Case cases[] = {
        {"1.10", "1.9", false},
        {"1.9", "1.10", true},
        {"1.0.0", "1.0.0", false},
        {"2.0", "10.0", true},
    };
    for (const Case& c : cases) {
        JavaStandIn::setAnswer("getAppVersionName", c.app);
        SceneItemNode* tile = tileNeeding(c.needed);
        tapOn(icon(tile));
        step();
        // The emptiness test must come first, as back() on an empty list is undefined.
        const bool asked =
            !openDialogs().empty() && openDialogs().back()->getTitleText()->getString() == "NEED UPDATE";
        EXPECT_EQ(asked, c.update) << c.app << " needing " << c.needed;
        for (CommonDialogLayer* dialog : openDialogs()) dialog->removeDialog();
        tile->removeFromParent();
        step();
    }

    JavaStandIn::setAnswer("getAppVersionName", "1.9");
    tapOn(icon(tileNeeding("1.10")));
    step(21);
    // Leaves only the calls made by the confirm button.
    JavaStandIn::takeCalls();
    tapOn(openDialogs().back()->getConfirmButton());
    EXPECT_EQ(
        takeCallsOf("openUrlString"),
        std::vector<std::string>{R"({"method":"openUrlString","args":["https://store.example/brannoch"]})"});
}

}  // namespace
