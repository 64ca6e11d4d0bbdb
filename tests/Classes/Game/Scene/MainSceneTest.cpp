// The layout shells: the main scene needs its layout's root to be a MainLayer, which only a
// registered reader can build; the demo popup lists its widgets.

#include <gtest/gtest.h>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Layer/DemoLayer.h"
#include "Game/Layer/MainLayer.h"
#include "Game/Scene/MainScene.h"
#include "Reader/LayoutClassReader.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/loader/ObjectFactory.h"

namespace {

// Passes itself as the template's first argument, so getInstance() belongs to this reader; it is
// the object the factory hands out below.
class MainLayerTestReader : public LayoutClassReader<MainLayerTestReader, MainLayer> {};

using MainSceneTest = SceneFixture;

TEST_F(MainSceneTest, WithoutAReaderForItsLayerTheSceneIsNotBuilt) {
    // The message has to come from this create() call, not from an earlier test.
    pf::LogRecorder::clear();
    EXPECT_EQ(MainScene::create(), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("MainScene: Tessivo/MainLayer.csb did not build a MainLayer"));
}

TEST_F(MainSceneTest, WithAReaderTheLayerFillsTheWindow) {
    auto* factory = pf::ObjectFactory::getInstance();
    // The lambda returns the shared reader instead of a new object, cast to the base type the
    // factory works with.
    factory->registerType("MainLayerReader",
                          [] { return static_cast<pf::Ref*>(MainLayerTestReader::getInstance()); });
    MainScene* scene = MainScene::create();
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // shared factory would keep the reader, which the test without a reader must not find.
    factory->removeType("MainLayerReader");
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getMainLayer(), nullptr);
    EXPECT_EQ(scene->getMainLayer()->getParent(), scene);
    EXPECT_EQ(scene->getMainLayer()->getContentSize(), director()->getWinSize());
}

TEST_F(MainSceneTest, TheMainLayerTakesItsListenersWithIt) {
    auto* dispatcher = director()->getEventDispatcher();
    // Declared outside the block because the listener captures it by reference and must not
    // outlive it.
    int heard = 0;
    {
        MainLayer* layer = MainLayer::create();
        layer->retain();
        dispatcher->addEventListenerWithSceneGraphPriority(
            pf::EventListenerCustom::create("MAIN_LAYER_TEST", [&heard](pf::EventCustom*) { ++heard; }),
            layer);
        // Balances the retain above, so the test holds no reference to the layer when the event is
        // sent.
        layer->release();
    }
    dispatcher->dispatchCustomEvent("MAIN_LAYER_TEST");
    EXPECT_EQ(heard, 0);
}

TEST_F(MainSceneTest, TheDemoPopupNamesItselfAndListsItsWidgets) {
    DemoLayer* demo = DemoLayer::create();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->getDescription(), "DemoLayer");
    // Cleared after create(), so the logged line can only come from initAfterCreateNode().
    pf::LogRecorder::clear();
    demo->initAfterCreateNode();
    EXPECT_TRUE(pf::LogRecorder::contains("DemoLayer Header Variable"));
}

}  // namespace
