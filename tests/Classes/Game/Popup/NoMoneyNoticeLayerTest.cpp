// The not-enough-gold notice from its packaged layout: its go button asks the loopback
// server for the shop's items through a fetch layer that outlives the closed notice.

#include <gtest/gtest.h>

#include "Classes/Net/HttpFixture.h"
#include "Game/Layer/HttpLayer.h"
#include "Game/Popup/NoMoneyNoticeLayer.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"

namespace {

using NoMoneyNoticeLayerTest = HttpFixture;

TEST_F(NoMoneyNoticeLayerTest, GoButtonClosesTheNoticeAndTheShopIsStillAskedFor) {
    server_.setReply(commandPath("shopitem"), json(R"({"errorcode": 0, "value": []})"));
    auto* notice = dynamic_cast<NoMoneyNoticeLayer*>(
        pf::LayoutLoader::createNode("NoMoneyNoticeLayer.csb", csbNodeLoadCallback));
    ASSERT_NE(notice, nullptr);
    notice->setAnchorAndPositionCenterForceLayout();
    notice->initAfterCreateNode();
    notice->showUI(true);
    ASSERT_NE(notice->getGoButton(), nullptr);
    step(kPopInSteps);
    tapOn(notice->getGoButton());
    EXPECT_TRUE(UIStackManager::getInstance()->getStack().empty());
    HttpLayer* fetch = nullptr;
    for (pf::Node* child : scene_->getChildren())
        if (auto* layer = dynamic_cast<HttpLayer*>(child)) fetch = layer;
    ASSERT_NE(fetch, nullptr);  // on the notice's parent, the running scene
    for (int i = 0; i < 120 && server_.requestsTo(commandPath("shopitem")).empty(); ++i) step();
    ASSERT_EQ(server_.requestsTo(commandPath("shopitem")).size(), 1u);
    EXPECT_EQ(server_.requestsTo(commandPath("shopitem"))[0].body, commonPairs());
}

}  // namespace
