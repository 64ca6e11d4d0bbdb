/*
 * Checks that Label sizes itself by a fixed metric on text and font size, applies explicit
 * dimensions over it, and records fonts, alignment and effects. Sizes are read back directly after
 * a change, without stepping a frame. Font files are looked up, but their contents need not be
 * real fonts.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "pf/graphics/Label.h"

namespace {

using pf::Color4B;
using pf::Label;
using pf::Size;

class LabelTest : public pf::test::ResourceFixture {};

TEST_F(LabelTest, MetricFollowsCodePointsAndLines) {
    struct Case {
        const char* text;
        float size;
        Size expected;
    };
    // An ASCII code point is half the font size wide, a longer UTF-8 sequence the full size; the
    // widest line sets the width and the line count the height. "caf\xC3\xA9" at 10 gives 3 * 5 +
    // 10 = 25. A trailing newline adds a line, while empty text has none.
    const Case cases[] = {
        {"abc", 20, Size(30, 20)},
        {"\xE4\xB8\xAD\xE6\x96\x87", 20, Size(40, 20)},  // two CJK code points
        {"caf\xC3\xA9", 10, Size(25, 10)},               // three ASCII + one two-byte
        {"ab\nabcd", 10, Size(20, 20)},
        {"a\n", 10, Size(5, 20)},
        {"\xF0\x9F\x8E\xB0 x", 10, Size(20, 10)},  // four-byte code point, space, x
        {"", 10, Size(0, 0)},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "Arial", c.size);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.text;
        EXPECT_EQ(Label::measure(c.text, c.size), c.expected) << c.text;
    }
}

TEST_F(LabelTest, DimensionsOverrideTheMetric) {
    Label* both = Label::createWithSystemFont("abcdef", "Arial", 10, Size(100, 50));
    EXPECT_EQ(both->getContentSize(), Size(100, 50));
    // A zero dimension falls back to the metric: the width is the given 100, the height two lines
    // of 10.
    Label* width = Label::createWithSystemFont("ab\ncd", "Arial", 10, Size(100, 0));
    EXPECT_EQ(width->getContentSize(), Size(100, 20));
    // Zero for both returns the label to its measured size, 2 * 5 by 2 * 10.
    width->setDimensions(0, 0);
    EXPECT_EQ(width->getContentSize(), Size(10, 20));
}

TEST_F(LabelTest, SetStringResizesAtOnce) {
    Label* label = Label::createWithSystemFont("1", "Arial", 30);
    EXPECT_EQ(label->getAnchorPoint(), pf::Vec2(0.5f, 0.5f));
    label->setString("12345");
    EXPECT_EQ(label->getString(), "12345");
    // Five digits at half of 30 make 75.
    EXPECT_EQ(label->getContentSize(), Size(75, 30));
    EXPECT_EQ(label->getStringNumLines(), 1);
    label->setSystemFontSize(10);
    EXPECT_EQ(label->getContentSize(), Size(25, 10));
}

TEST_F(LabelTest, TtfFontMustResolve) {
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 20), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("label: cannot find font fonts/missing.ttf"));
    // Any bytes will do, because creation only needs the path to resolve.
    write("fonts/round.ttf", "not really a font");
    Label* label = Label::createWithTTF("xy", "fonts/round.ttf", 20, Size::ZERO, pf::TextHAlignment::CENTER,
                                        pf::TextVAlignment::BOTTOM);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isSystemFont());
    EXPECT_EQ(label->getFontName(), "fonts/round.ttf");
    EXPECT_EQ(label->getHorizontalAlignment(), pf::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), pf::TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
}

TEST_F(LabelTest, EffectsAreRecorded) {
    Label* label = Label::createWithSystemFont("win", "Arial", 24);
    label->setTextColor(Color4B{255, 200, 0, 255});
    label->enableShadow(Color4B{0, 0, 0, 128}, Size(3, -3), 2);
    label->enableOutline(Color4B{90, 20, 0, 255}, 4);
    EXPECT_EQ(label->getTextColor(), (Color4B{255, 200, 0, 255}));
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowColor(), (Color4B{0, 0, 0, 128}));
    EXPECT_EQ(label->getShadowOffset(), Size(3, -3));
    EXPECT_EQ(label->getShadowBlurRadius(), 2);
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineColor(), (Color4B{90, 20, 0, 255}));
    EXPECT_EQ(label->getOutlineSize(), 4);
    // One call clears shadow and outline together.
    label->disableEffect();
    EXPECT_FALSE(label->isShadowEnabled());
    EXPECT_FALSE(label->isOutlineEnabled());
}

}  // namespace
