/*
 * Opens the web page popup from a layout written to a temporary folder and checks where its web
 * view goes and how it closes. open() repeats the callers' sequence: load the layout, centre it,
 * initialise the root, show it. After that loadUrl() adds the web view as a child, placed by the
 * node top_11 or, failing that, by the top of the window. Search paths and reader registrations
 * are process-wide, so they are changed in SetUp() and put back in TearDown().
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Popup/PopupFixture.h"
#include "Game/Web/WebLayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Reader/LayoutReaderRegistry.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/ImageViewReader.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/loader/ListViewReader.h"
#include "pf/loader/ObjectFactory.h"
#include "pf/ui/Button.h"
#include "pf/ui/WebView.h"
#include "support/TestEnvironment.h"

namespace {

// A web page popup built from a layout of the given title-bar part, with the game's
// readers registered (the stock list and image readers come back afterwards).
class WebLayerTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Saved before the temporary folder is added, so restoring the list drops that folder
        // again. Adding it lets the loader find WebLayer.csb by its bare name.
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        registAllLayoutReaders();
    }
    void TearDown() override {
        // Each name is removed before it is registered again, so that the stock reader takes the
        // place of the game's one instead of meeting an existing entry.
        auto* factory = pf::ObjectFactory::getInstance();
        factory->removeType("ImageViewReader");
        factory->registerType("ImageViewReader", [] { return pf::ImageViewReader::getInstance(); });
        factory->removeType("ListViewReader");
        factory->registerType("ListViewReader", [] { return pf::ListViewReader::getInstance(); });
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        PopupFixture::TearDown();
    }

    // Builds and shows the popup as every caller does; `titleBar` is the JSON of extra
    // children beside the "Close" button.
    WebLayer* open(const std::string& titleBar) {
        // The text stops after the Close button with the array still open. So `titleBar` must be
        // empty or begin with a comma, and the "]}}" added below closes the children, the root and
        // the whole file.
        const std::string head = R"({"layout": 1, "root": {"kind": "Layer", "class": "WebLayer", "children": [
            {"kind": "Button", "name": "Close", "position": [1100, 610], "size": [60, 60],
             "touchEnabled": true, "props": {"scale9": true}})";
        dir_.write("WebLayer.csb", head + titleBar + "]}}");
        auto* layer =
            dynamic_cast<WebLayer*>(pf::LayoutLoader::createNode("WebLayer.csb", csbNodeLoadCallback));
        // Covers both a layout that did not load and a root of another class, since the cast gives
        // null for either; the tests assert on the result.
        if (!layer) return nullptr;
        // The loader does not call initAfterCreateNode() on the root, so it has to be done here,
        // before the popup is shown.
        layer->setAnchorAndPositionCenterForceLayout();
        layer->initAfterCreateNode();
        layer->showUI(false);
        return layer;
    }

    pf::test::TempDir dir_;
    std::vector<std::string> savedPaths_;
};

TEST_F(WebLayerTest, WebViewFillsTheWindowBelowTheTitleBar) {
    WebLayer* layer = open(R"(, {"kind": "Sprite", "name": "top_11", "position": [568, 600]})");
    ASSERT_NE(layer, nullptr);
    const pf::Size window = director()->getWinSize();

    pf::ui::WebView* web = layer->loadUrl("http://pages.example/help.html");
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->getParent(), layer);
    EXPECT_EQ(web->getURL(), "http://pages.example/help.html");
    EXPECT_TRUE(web->getScalesPageToFit());
    // The title bar takes 90 off the height. The anchor is the middle of the view's top edge, so
    // its position is that edge: the sprite's y of 600 less 90 gives the 510 expected below.
    EXPECT_EQ(web->getContentSize().width, window.width);
    EXPECT_EQ(web->getContentSize().height, window.height - 90);
    EXPECT_EQ(web->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(web->getAnchorPoint().y, 1.0f);
    EXPECT_EQ(web->getPosition().x, window.width / 2);
    EXPECT_EQ(web->getPosition().y, 510);
    step();  // the page report is ignored
    EXPECT_EQ(web->getParent(), layer);
}

TEST_F(WebLayerTest, MissingTitleBarIsLoggedAndTheViewHangsFromTheWindowTop) {
    WebLayer* layer = open("");
    ASSERT_NE(layer, nullptr);
    pf::ui::WebView* web = layer->loadUrl("http://pages.example/");
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("WebLayer: the layout has no node top_11"));
    // With no top_11 the window's height stands in for the sprite's y, so in a window 640 high the
    // view's top edge would be at 550.
    EXPECT_EQ(web->getPosition().y, director()->getWinSize().height - 90);
    step();  // the page report, which lets the view go
}

TEST_F(WebLayerTest, CloseButtonClosesThePopup) {
    WebLayer* layer = open("");
    ASSERT_NE(layer, nullptr);
    // Makes sure the popup is on the stack first, otherwise the empty stack at the end would prove
    // nothing.
    ASSERT_TRUE(stack()->hasUILayer(layer));
    auto* close = dynamic_cast<pf::ui::Button*>(layer->getChildByName("Close"));
    ASSERT_NE(close, nullptr);

    // The tap point is the button's centre in its own coordinates, (30, 30) for the 60 × 60 size
    // in the layout, turned into window coordinates because touches are injected there.
    const pf::Size size = close->getContentSize();
    pf::TouchInjector::tap(close->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2)));

    EXPECT_TRUE(stack()->getStack().empty());
    // Leaving the stack is not enough; the popup must also be gone from the scene's children.
    for (pf::Node* child : scene_->getChildren()) EXPECT_EQ(dynamic_cast<WebLayer*>(child), nullptr);
}

}  // namespace
