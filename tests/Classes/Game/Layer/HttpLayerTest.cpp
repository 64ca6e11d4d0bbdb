/*
 * Drives a layer that fetches data and only then opens a popup: joining its parent sends the
 * request, and a good reply makes it build the popup from a layout, feed it, put it on the scene
 * and remove itself. Probe popups note what they receive in one shared journal, which SetUp
 * resets. The layouts are written to a temporary directory, and their class names lead to the
 * probe classes through readers registered with the object factory, so both must be in place
 * before a reply arrives. Failing replies, unsuitable roots and a variant started by a function
 * are covered as well.
 */
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "Classes/Net/HttpFixture.h"
#include "Game/Layer/HttpLayer.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Reader/LayoutClassReader.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/ObjectFactory.h"
#include "pf/scene/Layer.h"
#include "support/TestEnvironment.h"

namespace {

// What the probe popups saw, in order.
struct PopupJournal {
    int initialised = 0;
    std::vector<std::string> replies;  // "<tag> <value JSON>"
    // Kept only to compare addresses; the journal does not own what they point to.
    std::vector<void*> bridgeAnswers;
    // These two are taken at the moment the data arrives, because the popup's state afterwards no
    // longer tells in which order it was centred, fed and shown.
    bool centredWhenFed = false;
    bool shownWhenFed = false;
};
// Shared by all probes because the loader creates them from a class name, leaving the test no
// chance to hand them an object.
PopupJournal popupJournal;

// Writes JSON without whitespace, so replies can be compared as exact strings.
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// A popup that needs its first data from the server, as the shop does.
class ProbePopup : public PopupUILayer, public LayoutNodeProtocol, public HttpMessageHandler {
public:
    static ProbePopup* create() { return pf::createAutoreleased<ProbePopup>(); }
    void initAfterCreateNode() override { ++popupJournal.initialised; }
    void handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value& reply,
                           const std::string& tag) override {
        popupJournal.replies.push_back(tag + " " + compact(reply["value"]));
        // Centred means an anchor in the middle horizontally that is also honoured when the node
        // is positioned.
        popupJournal.centredWhenFed = getAnchorPoint().x == 0.5f && !isIgnoreAnchorPointForPosition();
        // Having no parent yet means the popup is fed before it is put on the scene.
        popupJournal.shownWhenFed = getParent() != nullptr;
    }
    void handleFacebookMessage(void* data) override { popupJournal.bridgeAnswers.push_back(data); }
};

// Roots that lack one of the three bases.
class PlainNode : public pf::Node {
public:
    static PlainNode* create() { return pf::createAutoreleased<PlainNode>(); }
};
// Passes the first base check but is no PopupUILayer.
class ProtocolOnly : public pf::Node, public LayoutNodeProtocol {
public:
    static ProtocolOnly* create() { return pf::createAutoreleased<ProtocolOnly>(); }
    void initAfterCreateNode() override {}
};
// Has the first two bases and lacks only HttpMessageHandler, so it gets as far as the last check.
class PopupWithoutHandler : public PopupUILayer, public LayoutNodeProtocol {
public:
    static PopupWithoutHandler* create() { return pf::createAutoreleased<PopupWithoutHandler>(); }
    void initAfterCreateNode() override {}
};

// Each reader ties one probe class to the loader, and is registered under the class name with
// "Reader" appended.
class ProbePopupReader : public LayoutClassReader<ProbePopupReader, ProbePopup> {};
class PlainNodeReader : public LayoutClassReader<PlainNodeReader, PlainNode> {};
class ProtocolOnlyReader : public LayoutClassReader<ProtocolOnlyReader, ProtocolOnly> {};
class PopupWithoutHandlerReader : public LayoutClassReader<PopupWithoutHandlerReader, PopupWithoutHandler> {};

class HttpLayerTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        popupJournal = PopupJournal();
        // FileUtils is shared by the whole test run, so the search paths are saved here and put
        // back in TearDown.
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        auto* factory = pf::ObjectFactory::getInstance();
        factory->registerType("ProbePopupReader", [] { return ProbePopupReader::getInstance(); });
        factory->registerType("PlainNodeReader", [] { return PlainNodeReader::getInstance(); });
        factory->registerType("ProtocolOnlyReader", [] { return ProtocolOnlyReader::getInstance(); });
        factory->registerType("PopupWithoutHandlerReader",
                              [] { return PopupWithoutHandlerReader::getInstance(); });
        writeLayout("ShopLayer.csb", "Layer", "ProbePopup");
        parent_ = pf::Layer::create();
        scene_->addChild(parent_);
    }
    void TearDown() override {
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        HttpFixture::TearDown();
    }

    // The file holds JSON despite its .csb name. The class given must have a reader registered in
    // SetUp for the loader to build it.
    void writeLayout(const std::string& file, const std::string& kind, const std::string& className) {
        dir_.write(file, R"({"layout": 1, "root": {"kind": ")" + kind + R"(", "class": ")" + className +
                             R"(", "size": [1136, 640]}})");
    }
    // The layers of this kind still in the parent.
    std::size_t httpLayersInParent() const {
        std::size_t count = 0;
        // The comparison adds 1 for each child that is an HttpLayer and 0 for others.
        for (pf::Node* child : parent_->getChildren()) count += dynamic_cast<HttpLayer*>(child) != nullptr;
        return count;
    }
    // Popups are looked for on the scene, not in parent_, since the layer adds them there.
    std::vector<ProbePopup*> popupsOnScene() const {
        std::vector<ProbePopup*> popups;
        for (pf::Node* child : scene_->getChildren())
            if (auto* popup = dynamic_cast<ProbePopup*>(child)) popups.push_back(popup);
        return popups;
    }

    pf::test::TempDir dir_;
    std::vector<std::string> savedPaths_;
    pf::Layer* parent_ = nullptr;
};

TEST_F(HttpLayerTest, TheReplyOpensThePopupWithItsDataAndTheLayerGoes) {
    server_.setReply(commandPath("shopitem"), json(R"({"errorcode":0,"value":{"items":[1,2,3]}})"));
    HttpLayer* layer = HttpLayer::createWithUrl(commandUrl("shopitem"), "", "ShopLayer.csb");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getUrl(), commandUrl("shopitem"));
    EXPECT_EQ(layer->getCsbName(), "ShopLayer.csb");
    parent_->addChild(layer);
    EXPECT_TRUE(indicatorShowing());  // the same frame as the press
    EXPECT_TRUE(popupsOnScene().empty());
    // A single step is enough to deliver the reply and run everything that follows from it.
    step();
    EXPECT_EQ(server_.requestsTo(commandPath("shopitem")).at(0).body, commonPairs());
    const auto popups = popupsOnScene();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popupJournal.initialised, 1);
    // The tag handed to the popup is the full request url, followed here by the reply's value.
    EXPECT_EQ(popupJournal.replies,
              std::vector<std::string>{commandUrl("shopitem") + R"( {"items":[1,2,3]})"});
    EXPECT_TRUE(popupJournal.centredWhenFed);
    EXPECT_FALSE(popupJournal.shownWhenFed);
    EXPECT_TRUE(UIStackManager::getInstance()->hasUILayer(popups[0]));
    EXPECT_EQ(httpLayersInParent(), 0u);
    EXPECT_FALSE(indicatorShowing());
}

TEST_F(HttpLayerTest, ARefusedReplyShowsTheOopsDialogAndLeavesTheEmptyLayer) {
    server_.setReply(commandPath("pig"), json(R"({"errorcode":1,"value":"Piggy bank closed"})"));
    parent_->addChild(HttpLayer::createWithUrl(commandUrl("pig"), "", "ShopLayer.csb"));
    step();
    EXPECT_TRUE(popupsOnScene().empty());
    EXPECT_EQ(openDialogs().size(), 1u);
    // Unlike after a good reply, the layer stays in its parent, while the indicator is gone.
    EXPECT_EQ(httpLayersInParent(), 1u);
    EXPECT_FALSE(indicatorShowing());
}

TEST_F(HttpLayerTest, AReplyWithAnotherTagDoesNothing) {
    auto* layer = HttpLayer::createWithUrl(commandUrl("freecoins"), "", "ShopLayer.csb");
    rapidjson::Document reply;
    reply.Parse(R"({"errorcode":0,"value":{}})");
    // The handler is called directly with a good reply tagged for another url. The layer compares
    // the tag with its own url first and so builds nothing.
    layer->handleHttpMessage(nullptr, nullptr, reply, commandUrl("shopitem"));
    EXPECT_EQ(popupJournal.initialised, 0);
    EXPECT_TRUE(popupsOnScene().empty());
}

TEST_F(HttpLayerTest, ARootWithoutTheThreeBasesIsLoggedAndTheLayerRemovesItself) {
    struct Case {
        std::string className;
        std::string kind;
        std::string message;
        // The source line expected in the log entry; it shifts when lines are added or removed
        // above the check in HttpLayer, and must then be adjusted here.
        int line;
    };
    // Each root has the bases that the cases before it lack, so together they pin the order of the
    // checks.
    const std::vector<Case> cases = {
        {"PlainNode", "Node", "class need extend LayoutNodeProtocol", 53},
        {"ProtocolOnly", "Node", "class need extend PopupUILayer", 57},
        {"PopupWithoutHandler", "Layer", "class need extend HttpMessageHandler", 62},
    };
    server_.setReply(commandPath("enterfreespecialbonus"), json(R"({"errorcode":0,"value":{}})"));
    for (const Case& c : cases) {
        // Emptied per case so that a message from an earlier root cannot satisfy this one.
        pf::LogRecorder::clear();
        writeLayout(c.className + ".csb", c.kind, c.className);
        parent_->addChild(
            HttpLayer::createWithUrl(commandUrl("enterfreespecialbonus"), "", c.className + ".csb"));
        step();
        EXPECT_TRUE(pf::LogRecorder::contains(c.message)) << c.className;
        EXPECT_TRUE(pf::LogRecorder::contains(
            "Classes/Game/Layer/HttpLayer function:handleHttpMessage line:" + std::to_string(c.line)))
            << c.className;
        EXPECT_EQ(httpLayersInParent(), 0u) << c.className;
        EXPECT_EQ(UIStackManager::getInstance()->getStack().size(), 0u) << c.className;
    }
}

TEST_F(HttpLayerTest, ReconnectSendsThroughTheLayerSoTheLaterReplyStillOpensThePopup) {
    // The queued failure is used up by the first request, after which the lasting reply answers
    // the second.
    server_.queueReply(commandPath("shopitem"), {500, ""});
    server_.setReply(commandPath("shopitem"), json(R"({"errorcode":0,"value":{"items":[]}})"));
    parent_->addChild(HttpLayer::createWithUrl(commandUrl("shopitem"), "", "ShopLayer.csb"));
    step();
    const auto dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    step(kPopInSteps);
    // Confirming the dialog resends at once, as the indicator shows. Because the layer is still
    // the receiver, the next reply opens the popup.
    tapOn(dialogs[0]->getConfirmButton());
    EXPECT_TRUE(indicatorShowing());
    step();
    EXPECT_EQ(popupsOnScene().size(), 1u);
    EXPECT_EQ(httpLayersInParent(), 0u);
}

TEST_F(HttpLayerTest, TheFunctionVariantRunsItsEntryAndForwardsTheAnswer) {
    std::vector<HttpLayer*> entered;
    // Built by hand, so autorelease() gives up this reference and the parent's addChild keeps the
    // layer alive.
    auto* layer = new HttpLayer();
    ASSERT_TRUE(
        layer->initWithFunction([&entered](HttpLayer* self) { entered.push_back(self); }, "ShopLayer.csb"));
    layer->autorelease();
    parent_->addChild(layer);
    // The function ran exactly once on joining the parent, with the layer itself as argument, and
    // no request was sent.
    EXPECT_EQ(entered, std::vector<HttpLayer*>{layer});
    EXPECT_FALSE(indicatorShowing());
    EXPECT_TRUE(server_.requests().empty());
    int answer = 42;
    // This answer plays the part of the reply: it opens the popup, passes the pointer on unchanged
    // and removes the layer.
    layer->handleFacebookMessage(&answer);
    EXPECT_EQ(popupJournal.bridgeAnswers, std::vector<void*>{&answer});
    EXPECT_EQ(popupsOnScene().size(), 1u);
    EXPECT_EQ(httpLayersInParent(), 0u);
}

}  // namespace
