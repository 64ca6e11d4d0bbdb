// One card of the double-up: the back and the painted face from the packaged
// "PokerNode.csb", bad colour or suit values, and the two-faced turn of PokerSprite under
// the driven clock.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Double/PokerNode.h"
#include "Game/Double/PokerSprite.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/base/Log.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/Texture2D.h"
#include "pf/loader/LayoutLoader.h"

namespace {

class PokerNodeTest : public SceneFixture {
protected:
    // Loads one card and finishes its set-up before adding it to the scene. Returns null, besides
    // failing the test, when the layout's root is not a PokerNode.
    PokerNode* build() {
        auto* card =
            dynamic_cast<PokerNode*>(pf::LayoutLoader::createNode("PokerNode.csb", csbNodeLoadCallback));
        EXPECT_NE(card, nullptr);
        if (!card) return nullptr;
        card->initAfterCreateNode();
        scene_->addChild(card);
        return card;
    }
    // Cuts the path down to "Double/..." so that the checks do not depend on where the resources
    // lie. A missing sprite or texture gives an empty string.
    static std::string picture(PokerNode* card, int tag) {
        auto* sprite = dynamic_cast<pf::Sprite*>(pf::findDescendantByTag(card, tag));
        if (!sprite || !sprite->getTexture()) return "";
        const std::string& path = sprite->getTexture()->getPath();
        const std::size_t at = path.rfind("Double/");
        return at == std::string::npos ? path : path.substr(at);
    }
    // A missing node counts as not shown, so the hidden checks prove something only together with
    // the later checks that the same tags are visible.
    static bool shown(PokerNode* card, int tag) {
        pf::Node* node = pf::findDescendantByTag(card, tag);
        return node && node->isVisible();
    }
};

TEST_F(PokerNodeTest, TheBackHidesTheFaceAndTheFaceShowsRankAndSuitInBothCorners) {
    PokerNode* card = build();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getDescription(), "PokerNode");
    card->showPokerBack();
    EXPECT_EQ(picture(card, PokerNode::kCardSpriteTag), "Double/01.png");
    for (int tag : {PokerNode::kFirstPanelTag, PokerNode::kSecondPanelTag, PokerNode::kLargeSuitTag})
        EXPECT_FALSE(shown(card, tag)) << tag;
    // The colour picks the letter and the rank the number, giving "r12"; the suit picks its own
    // picture, 13, which both corners and the large suit share.
    card->showPokerFront(PokerNode::Red, PokerNode::Diamond, 12);
    EXPECT_EQ(picture(card, PokerNode::kCardSpriteTag), "Double/03.png");
    for (int tag : {PokerNode::kFirstPanelTag, PokerNode::kSecondPanelTag, PokerNode::kLargeSuitTag})
        EXPECT_TRUE(shown(card, tag)) << tag;
    EXPECT_EQ(picture(card, PokerNode::kFirstRankTag), "Double/r12.png");
    EXPECT_EQ(picture(card, PokerNode::kSecondRankTag), "Double/r12.png");
    for (int tag : {PokerNode::kFirstSuitTag, PokerNode::kSecondSuitTag, PokerNode::kLargeSuitTag})
        EXPECT_EQ(picture(card, tag), "Double/13.png") << tag;
    card->showPokerFront(PokerNode::Black, PokerNode::Club, 1);
    EXPECT_EQ(picture(card, PokerNode::kFirstRankTag), "Double/b1.png");
    EXPECT_EQ(picture(card, PokerNode::kLargeSuitTag), "Double/14.png");
    EXPECT_EQ(card->getHeight(), 170);
}

TEST_F(PokerNodeTest, AColourOrSuitOutOfRangeAssertsAndLeavesThatPictureAsItWas) {
    PokerNode* card = build();
    ASSERT_NE(card, nullptr);
    // Paints a valid card first, so that it is known what the bad call has to leave behind.
    card->showPokerFront(PokerNode::Black, PokerNode::Spade, 5);
    // Drops earlier messages, so that the two found below can only come from the next call.
    pf::LogRecorder::clear();
    // 7 is no colour and Red is no suit, so both checks fire in one call. The rank of 9 is not
    // painted either, as its picture depends on the colour: "b5" stays.
    card->showPokerFront(static_cast<PokerNode::PokerColor>(7), PokerNode::Red, 9);
    EXPECT_TRUE(pf::LogRecorder::contains("a card's colour is black or red"));
    EXPECT_TRUE(pf::LogRecorder::contains("a card's suit is heart, diamond, spade or club"));
    EXPECT_EQ(picture(card, PokerNode::kFirstRankTag), "Double/b5.png");
    EXPECT_EQ(picture(card, PokerNode::kLargeSuitTag), "Double/12.png");
}

TEST_F(PokerNodeTest, OpeningTurnsTheBackAwayThenTheFaceInThenCallsBack) {
    PokerNode* card = build();
    ASSERT_NE(card, nullptr);
    // Fetched before the card opens, because opening moves this same sprite from its place into a
    // new PokerSprite.
    pf::Sprite* face = card->getCardSprite();
    int calls = 0;
    // The half second is split in two: the back turns away in the first 15 steps and the face
    // turns in during the next 15. The checks at 8, 16 and 30 steps fall into the first half, the
    // second half and the end.
    card->openCard(
        PokerNode::Red, PokerNode::Heart, 3, [&calls] { ++calls; }, 0.5f);
    auto* turning = dynamic_cast<PokerSprite*>(face->getParent());
    ASSERT_NE(turning, nullptr);
    EXPECT_EQ(turning->getParent(), card);
    EXPECT_EQ(turning->getFront(), face);
    EXPECT_FALSE(face->isVisible());
    step(8);  // 0.133 s: the back is turning away
    EXPECT_TRUE(turning->getBack()->isVisible());
    EXPECT_LT(turning->getBack()->getOrbitAngleZ(), 0);
    EXPECT_GT(turning->getBack()->getOrbitAngleZ(), -90);
    step(8);  // 0.267 s: the face turns in
    EXPECT_FALSE(turning->getBack()->isVisible());
    EXPECT_TRUE(face->isVisible());
    EXPECT_EQ(calls, 0);
    step(14);  // 0.5 s
    EXPECT_EQ(face->getOrbitAngleZ(), 0);
    EXPECT_EQ(calls, 1);
    // Another half second, to show that the callback does not repeat.
    step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(PokerNodeTest, ACardNeedsBothFaces) {
    // One valid face is not enough: a null front gives no card, and neither does a picture that
    // cannot be found.
    EXPECT_EQ(PokerSprite::create(nullptr, pf::Sprite::create("Double/01.png")), nullptr);
    EXPECT_EQ(PokerSprite::create("Double/03.png", "Double/missing.png"), nullptr);
    PokerSprite* card = PokerSprite::create("Double/03.png", "Double/01.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize().width, 120);
    // The node takes the size of the card, 120 x 170, and both faces sit at its middle, (60, 85),
    // so that they turn about the same axis.
    EXPECT_EQ(card->getFront()->getPosition(), pf::Vec2(60, 85));
    EXPECT_EQ(card->getBack()->getPosition(), pf::Vec2(60, 85));
}

}  // namespace
