/*
 * Checks how PageDot turns a page count into either a row of dots or an "n/m" text. Each test
 * creates its own widget, then reads back the type, dots, text and content size, which must agree
 * after creation, selection and a change of count. The fixture registers the two 20 × 20 dot
 * frames before each test and clears the sprite frame cache afterwards, so widgets have to be
 * created inside the test body.
 */
#include <gtest/gtest.h>

#include "FakeImages.h"
#include "Game/Widget/PageDot.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"
#include "platform/FrameFixture.h"

namespace {

constexpr float kDotSize = 20;

class PageDotTest : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Both names must match the ones the widget asks for, because pictures() compares these
        // strings to tell the highlighted dot from the plain ones.
        game_test::addSpriteFrame("CommonDot.png", 20, 20);
        game_test::addSpriteFrame("CommonPurpleBean.png", 20, 20);
    }
    void TearDown() override {
        // Frames are dropped while the base fixture is still up, and none carry over into the next
        // test.
        pf::SpriteFrameCache::getInstance()->removeSpriteFrames();
        FrameFixture::TearDown();
    }

    // The picture each dot shows, in order.
    static std::vector<std::string> pictures(const PageDot* pageDot) {
        std::vector<std::string> shown;
        for (pf::ui::ImageView* dot : pageDot->getDots()) shown.push_back(dot->getRenderFile().file);
        return shown;
    }
};

TEST_F(PageDotTest, FivePagesShowFiveDots24Apart) {
    PageDot* pageDot = PageDot::create(5);
    ASSERT_NE(pageDot, nullptr);
    EXPECT_EQ(pageDot->getPageDotType(), PageDot::PageDotType::DOT);
    ASSERT_EQ(pageDot->getDots().size(), 5u);
    // Dots are 24 apart centre to centre, so five of them span four gaps plus one dot: 4 × 24 + 20
    // = 116.
    EXPECT_FLOAT_EQ(pageDot->getContentSize().width, 4 * 24 + kDotSize);
    EXPECT_FLOAT_EQ(pageDot->getContentSize().height, kDotSize);
    EXPECT_EQ(pageDot->getAnchorPoint(), pf::Vec2(0.5f, 0.5f));
    for (std::size_t i = 0; i < 5; ++i) {
        const pf::ui::ImageView* dot = pageDot->getDots()[i];
        EXPECT_TRUE(dot->isVisible());
        // Centres start half a dot in: x is 10, 34, 58, 82 and 106, and the last dot ends at 116,
        // the content width.
        EXPECT_EQ(dot->getPosition(), pf::Vec2(static_cast<float>(i) * 24 + kDotSize / 2, kDotSize / 2));
    }
    EXPECT_EQ(pageDot->getSelectedIndex(), 0);
    EXPECT_EQ(pictures(pageDot),
              (std::vector<std::string>{"CommonPurpleBean.png", "CommonDot.png", "CommonDot.png",
                                        "CommonDot.png", "CommonDot.png"}));
    EXPECT_FALSE(pageDot->getText()->isVisible());
    // The text is kept up to date even while hidden, counting from 1 where the index counts from
    // 0.
    EXPECT_EQ(pageDot->getText()->getString(), "1/5");
}

TEST_F(PageDotTest, SelectingMovesTheHighlightAndIgnoresIndexesWithoutDots) {
    PageDot* pageDot = PageDot::create(5);
    pageDot->setSelectedIndex(3);
    EXPECT_EQ(pageDot->getSelectedIndex(), 3);
    EXPECT_EQ(pictures(pageDot), (std::vector<std::string>{"CommonDot.png", "CommonDot.png", "CommonDot.png",
                                                           "CommonPurpleBean.png", "CommonDot.png"}));
    EXPECT_EQ(pageDot->getText()->getString(), "4/5");
    // Just below, just past and well past the valid range 0 to 4; each call must leave the earlier
    // selection alone.
    for (int index : {-1, 5, 12}) {
        pageDot->setSelectedIndex(index);
        EXPECT_EQ(pageDot->getSelectedIndex(), 3);
    }
}

TEST_F(PageDotTest, MoreThanTenPagesShowTheText) {
    PageDot* pageDot = PageDot::create(11);
    EXPECT_EQ(pageDot->getPageDotType(), PageDot::PageDotType::TEXT);
    pf::ui::Text* text = pageDot->getText();
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getString(), "1/11");
    EXPECT_EQ(pageDot->getContentSize(), text->getContentSize());
    EXPECT_EQ(text->getPosition(),
              pf::Vec2(text->getContentSize().width / 2, text->getContentSize().height / 2));
    // Dots may still exist in text mode, but none may be drawn over the text.
    for (pf::ui::ImageView* dot : pageDot->getDots()) EXPECT_FALSE(dot->isVisible());
    EXPECT_GT(text->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(text->getFontSize(), 30);
    // The widget follows the text as it changes.
    pageDot->setSelectedIndex(9);
    EXPECT_EQ(text->getString(), "10/11");
    EXPECT_EQ(pageDot->getContentSize(), text->getContentSize());
    pageDot->setTextSize(24);
    EXPECT_FLOAT_EQ(text->getFontSize(), 24);
    EXPECT_EQ(pageDot->getContentSize(), text->getContentSize());
}

TEST_F(PageDotTest, NoPagesShowOneDotAndZeroOfZero) {
    PageDot* pageDot = PageDot::create(0);
    // Zero pages still give one dot, so the width is 0 × 24 + 20 instead of going negative.
    ASSERT_EQ(pageDot->getDots().size(), 1u);
    EXPECT_EQ(pageDot->getText()->getString(), "0/0");
    EXPECT_FLOAT_EQ(pageDot->getContentSize().width, kDotSize);
}

TEST_F(PageDotTest, SetMaxCountRebuildsTheDots) {
    PageDot* pageDot = PageDot::create(11);
    pageDot->setSelectedIndex(2);
    pageDot->setMaxCount(4);
    EXPECT_EQ(pageDot->getPageDotType(), PageDot::PageDotType::DOT);
    ASSERT_EQ(pageDot->getDots().size(), 4u);
    // Counting the real children catches old dots that left getDots() but stayed attached to the
    // widget.
    std::size_t dotChildren = 0;
    for (pf::Node* child : pageDot->getChildren())
        dotChildren += dynamic_cast<pf::ui::ImageView*>(child) ? 1 : 0;
    EXPECT_EQ(dotChildren, 4u);
    // The selection made in text mode survives the switch to dots, since index 2 is still below
    // the new count of 4.
    EXPECT_EQ(pictures(pageDot)[2], "CommonPurpleBean.png");
    EXPECT_EQ(pageDot->getText()->getString(), "3/4");
}

}  // namespace
