// The native pick-game family as a script's layouts build it inside machine 1 (bet 100):
// the intro's start button, the picks of a round, the next round or the result, and the
// result's finish button, which pays the total win x bet.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Bonus/BonusFixture.h"
#include "Game/Bonus/LittleGameIntroLayer.h"
#include "Game/Bonus/LittleGameLayer.h"
#include "Game/Bonus/LittleGameResultLayer.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/Text.h"
#include "support/TestEnvironment.h"

namespace {

// Both buttons are of type Click and use the same picture; the callback name is what tells them
// apart, and the intro test relies on exactly that. They stand 200 units apart so that a tap on
// one does not land on the other.
constexpr const char* kIntro = R"({"layout": 1, "root": {"kind": "Layer", "class": "LittleGameIntroLayer",
    "children": [{"kind": "Button", "name": "_start", "position": [568, 100],
      "callback": {"type": "Click", "name": "startGameButtonPressed"},
      "props": {"normal": "Common/btnGreen.png"}},
     {"kind": "Button", "name": "_other", "position": [568, 300],
      "callback": {"type": "Click", "name": "somethingElse"}, "props": {"normal": "Common/btnGreen.png"}}]}})";
constexpr const char* kRound = R"({"layout": 1, "root": {"kind": "Layer", "class": "LittleGameLayer",
    "children": [{"kind": "Text", "name": "_win", "props": {"text": "0"}}]}})";
// The finish button has a tag but no callback entry, so the layout itself binds nothing to it. The
// test finds it through LittleGameResultLayer::kFinishButtonTag.
constexpr const char* kResult = R"({"layout": 1, "root": {"kind": "Layer", "class": "LittleGameResultLayer",
    "children": [{"kind": "Button", "name": "_finish", "tag": 101, "position": [568, 100],
      "props": {"normal": "Common/btnGreen.png"}}]}})";

class LittleGameLayers : public BonusFixture {
protected:
    // The result layout is written for every test, under the name the game itself loads.
    // "LittleGame1.csb" is left to the test: whether it exists decides between a next round and
    // the result.
    void SetUp() override {
        BonusFixture::SetUp();
        pf::FileUtils::getInstance()->addSearchPath(layouts_.path(), true);
        layouts_.write("LittleGameResultLayer.csb", kResult);
        // Hidden up front, so that finding the reels visible after the finish button proves that
        // leaving the game showed them.
        reels_->setVisible(false);
    }
    // Loads a layout, finishes its set-up and only then puts it into the little game node. Returns
    // null when the root is not a T, so callers assert on the result before using it.
    template <class T>
    T* build(const std::string& file) {
        auto* layer = dynamic_cast<T*>(pf::LayoutLoader::createNode(file, csbNodeLoadCallback));
        if (!layer) return nullptr;
        layer->initAfterCreateNode();
        scene_->getLittleGameNode()->addChild(layer);
        return layer;
    }
    // A round with two pickable sprites whose win text shows `win`.
    LittleGameLayer* round(const std::string& win) {
        layouts_.write("Round.csb", kRound);
        auto* layer = build<LittleGameLayer>("Round.csb");
        if (!layer) return nullptr;
        auto* text = dynamic_cast<pf::ui::Text*>(layer->getChildByName("_win"));
        // The text is how the win reaches the result: a round showing "120" ends in a result whose
        // total win is 120.
        text->setString(win);
        layer->setWinText(text);
        // Two sprites are the fewest that let a test see both a round still in progress and a
        // finished one.
        for (int i = 0; i < 2; ++i) {
            pf::Sprite* sprite = pf::Sprite::create();
            layer->addChild(sprite);
            layer->pickableSprites().push_back(sprite);
        }
        return layer;
    }
    // Null for an empty node as well as for two or more children, so comparing with a layer also
    // checks that nothing else was added beside it.
    pf::Node* onlyChildOfLittleGameNode() const {
        const auto& children = scene_->getLittleGameNode()->getChildren();
        return children.size() == 1 ? children[0] : nullptr;
    }

    pf::test::TempDir layouts_;
};

}  // namespace

TEST_F(LittleGameLayers, TheIntroLeavesOnItsStartButtonOnly) {
    layouts_.write("Intro.csb", kIntro);
    LittleGameIntroLayer* intro = build<LittleGameIntroLayer>("Intro.csb");
    ASSERT_NE(intro, nullptr);
    // The wrong button goes first, because the start button removes the intro and would leave
    // nothing to tap.
    tapOn(intro->getChildByName("_other"));
    EXPECT_EQ(onlyChildOfLittleGameNode(), intro);
    tapOn(intro->getChildByName("_start"));
    EXPECT_EQ(scene_->getLittleGameNode()->getChildrenCount(), 0u);
}

TEST_F(LittleGameLayers, EachSpriteOpensOnceAndTheLastRoundOpensTheResult) {
    LittleGameLayer* layer = round("120");
    ASSERT_NE(layer, nullptr);
    pf::Sprite* first = layer->pickableSprites()[0];
    layer->spritePressed(first, nullptr);
    // The repeated press must not count: openedSprites() stays at 1, and the check that follows
    // must not take the round for finished.
    layer->spritePressed(first, nullptr);
    layer->checkIfAllSpriteOpened();
    EXPECT_EQ(layer->openedSprites().size(), 1u);
    EXPECT_EQ(onlyChildOfLittleGameNode(), layer) << "not every sprite is open yet";
    layer->spritePressed(layer->pickableSprites()[1], nullptr);
    layer->checkIfAllSpriteOpened();
    // No "LittleGame1.csb": the result follows, beside the round.
    ASSERT_EQ(scene_->getLittleGameNode()->getChildrenCount(), 2u);
    auto* result = dynamic_cast<LittleGameResultLayer*>(scene_->getLittleGameNode()->getChildren()[1]);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getTotalWin(), 120);

    tapOn(pf::ui::Helper::seekWidgetByTag(result, LittleGameResultLayer::kFinishButtonTag));
    // 120 x 100 = 12000. Comparing the whole vector also proves that the win was reported once.
    EXPECT_EQ(reported_, (std::vector<long long>{120 * 100}));
    EXPECT_TRUE(reels_->isVisible());
    EXPECT_EQ(scene_->getLittleGameNode()->getChildrenCount(), 0u);
}

TEST_F(LittleGameLayers, AnExistingNextRoundReplacesTheRoundInTheCentre) {
    layouts_.write("LittleGame1.csb", kRound);
    LittleGameLayer* layer = round("40");
    ASSERT_NE(layer, nullptr);
    // Loops over a copy, so the iteration stays valid even if a press changes the layer's own
    // list.
    for (pf::Sprite* sprite : std::vector<pf::Sprite*>(layer->pickableSprites()))
        layer->spritePressed(sprite, nullptr);
    // Keeps the old round alive after it leaves the node, so that its parent can still be read
    // below. The release at the end balances this.
    layer->retain();
    layer->checkIfAllSpriteOpened();
    auto* next = dynamic_cast<LittleGameLayer*>(onlyChildOfLittleGameNode());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, layer);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(next->getAnchorPoint(), pf::Vec2(0.5f, 0.5f));
    const pf::Size window = pf::Director::getInstance()->getWinSize();
    EXPECT_EQ(next->getPosition(), pf::Vec2(window.width / 2, window.height / 2));
    // Moving on to another round pays nothing; the report waits for the result's finish button.
    EXPECT_TRUE(reported_.empty());
    layer->release();
}
