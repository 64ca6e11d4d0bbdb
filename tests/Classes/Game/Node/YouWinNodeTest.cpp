// The HUD's small win counter from its packaged layout: each win counts from 0 over 1 s.

#include <gtest/gtest.h>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Node/YouWinNode.h"
#include "Utils/StringUtil.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/TextBMFont.h"

namespace {

using YouWinNodeTest = SceneFixture;

TEST_F(YouWinNodeTest, EachWinCountsFromZeroOverOneSecond) {
    auto* node =
        dynamic_cast<YouWinNode*>(pf::LayoutLoader::createNode("YouWinNode.csb", csbNodeLoadCallback));
    ASSERT_NE(node, nullptr);
    node->initAfterCreateNode();
    scene_->addChild(node);
    ASSERT_NE(node->getWinText(), nullptr);
    EXPECT_EQ(node->getDescription(), "YouWinNode");
    node->setGold(1000);
    step(59);
    EXPECT_NE(node->getWinText()->getString(), "1,000");
    step(1);
    EXPECT_EQ(node->getWinText()->getString(), "1,000");
    node->setGold(900);  // from 0 again, not from the 1,000 shown
    step(1);
    EXPECT_LT(EuropeStringToNum(node->getWinText()->getString()), 100u);
    step(59);
    EXPECT_EQ(node->getWinText()->getString(), "900");
}

}  // namespace
