/*
 * Follows a ticker that shows queued messages one after another with two labels: one rests in view
 * while the other waits below with the next text, then the two change places. Tests queue
 * messages, step to a fixed offset from the ticker's creation and read texts, positions and queue
 * length. Offsets are in steps of a sixtieth of a second, so 5 seconds are 300 steps. They must
 * rise within a test, as time cannot be turned back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Node/MarqueeText.h"
#include "pf/base/Log.h"
#include "pf/graphics/Label.h"
#include "pf/scene/Scene.h"
#include "platform/ResourceFixture.h"

namespace {

// Strip 400 x 30; ASCII glyphs of the size-20 font advance 10 units.
constexpr float kWidth = 400;
constexpr float kHeight = 30;

class MarqueeTextTest : public pf::test::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        write("fonts/ticker.ttf", "font");
        pf::Scene* scene = pf::Scene::create();
        director()->runWithScene(scene);
        step();
        ticker_ = MarqueeText::create(pf::Rect(0, 0, kWidth, kHeight), "fonts/ticker.ttf", 20);
        ASSERT_NE(ticker_, nullptr);
        scene->addChild(ticker_);
        // Taken right after creation with no step in between, so offset 0 is the moment the ticker
        // starts its first wait.
        start_ = frame();
    }

    // Steps until `offset` steps after the ticker was created.
    void stepTo(std::uint64_t offset) {
        // An offset that has already passed is reported here; without this the loop would do
        // nothing and the checks would run at the wrong time.
        ASSERT_LE(frame(), start_ + offset);
        while (frame() < start_ + offset) step();
    }
    std::vector<pf::Label*> labels() const { return {ticker_->getFirstLabel(), ticker_->getSecondLabel()}; }
    // The two labels swap roles with each message, so tests look a label up by its text and not as
    // first or second. nullptr means that neither holds the text.
    pf::Label* labelWith(const std::string& text) const {
        for (pf::Label* label : labels()) {
            if (label->getString() == text) return label;
        }
        return nullptr;
    }
    // The text of the label resting in view (y exactly 0), or "<none>" while scrolling.
    std::string shownText() const {
        // The comparison is exact on purpose: a label counts as shown once its scroll has
        // finished, not when it is merely close to 0.
        for (pf::Label* label : labels()) {
            if (label->getPositionY() == 0) return label->getString();
        }
        return "<none>";
    }

    MarqueeText* ticker_ = nullptr;
    std::uint64_t start_ = 0;
};

TEST_F(MarqueeTextTest, StartsWithOneLabelShownAndOneWaitingBelow) {
    pf::Label* first = ticker_->getFirstLabel();
    pf::Label* second = ticker_->getSecondLabel();
    // With the anchor at the left edge, x = -200 puts the start of the text at the left end of a
    // 400 wide strip centred on 0. The waiting label is one strip height lower.
    EXPECT_EQ(first->getPosition(), pf::Vec2(-kWidth / 2, 0));
    EXPECT_EQ(second->getPosition(), pf::Vec2(-kWidth / 2, -kHeight));
    for (pf::Label* label : labels()) {
        EXPECT_EQ(label->getAnchorPoint(), pf::Vec2(0, 0.5f));
        EXPECT_EQ(label->getTextColor(), (pf::Color4B{255, 255, 255, 255}));
        EXPECT_EQ(label->getString(), "");
    }
}

TEST_F(MarqueeTextTest, MessagesComeIntoViewInOrderEveryFiveAndAHalfSeconds) {
    ticker_->addMessage("first");
    ticker_->addMessage("second");
    ticker_->addMessage("third");
    // An empty message is not queued, so the count stays at 3.
    ticker_->addMessage("");
    EXPECT_EQ(ticker_->getQueuedCount(), 3u);

    struct Expectation {
        std::uint64_t offset;
        const char* shown;
        std::size_t queued;
    };
    // The empty start text scrolls in at 330; each message is taken at the end of the
    // previous scroll, waits 5 s below, then scrolls in over 30 steps.
    const Expectation timeline[] = {
        {300, "", 3},        {329, "<none>", 3}, {330, "", 2},      {630, "", 2},       {631, "<none>", 2},
        {659, "<none>", 2},  {660, "first", 1},  {960, "first", 1}, {961, "<none>", 1}, {990, "second", 0},
        {1290, "second", 0}, {1320, "third", 0}, {1650, "", 0},
    };
    // One round takes 300 steps of rest and 30 of scrolling, so texts arrive at 330, 660, 990 and
    // 1320. A message leaves the queue one round before it is shown: "first" is taken at 330 and
    // seen at 660. With the queue empty, 1650 brings in an empty text and does not repeat "third".
    for (const Expectation& e : timeline) {
        stepTo(e.offset);
        EXPECT_EQ(shownText(), e.shown) << "step " << e.offset;
        EXPECT_EQ(ticker_->getQueuedCount(), e.queued) << "step " << e.offset;
    }
}

TEST_F(MarqueeTextTest, NextMessageWaitsBelowWhileTheShownOneStays) {
    ticker_->addMessage("first");
    ticker_->addMessage("second");
    stepTo(330);
    ASSERT_NE(labelWith("first"), nullptr);
    EXPECT_EQ(labelWith("first")->getPosition(), pf::Vec2(-kWidth / 2, -kHeight));
    // The scroll runs from 630 to 660, so 645 is its middle and the label is half a strip height
    // below its place.
    stepTo(645);
    EXPECT_NEAR(labelWith("first")->getPositionY(), -kHeight / 2, 1e-3);
    stepTo(660);
    EXPECT_EQ(labelWith("first")->getPosition(), pf::Vec2(-kWidth / 2, 0));
    ASSERT_NE(labelWith("second"), nullptr);
    EXPECT_EQ(labelWith("second")->getPosition(), pf::Vec2(-kWidth / 2, -kHeight));
}

TEST_F(MarqueeTextTest, LongMessageScrollsSidewaysUntilItsEndIsInView) {
    const std::string longText(70, 'x');  // 700 wide: 300 more than the strip
    ticker_->addMessage(longText);
    ticker_->addMessage("next");
    stepTo(660);
    pf::Label* label = labelWith(longText);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 700);
    EXPECT_EQ(label->getPosition(), pf::Vec2(-kWidth / 2, 0));

    struct Expectation {
        std::uint64_t offset;
        float x;
    };
    // 0.5 s pause, then 300 units at 100 a second: 180 steps.
    const Expectation scroll[] = {{690, -200}, {691, -200 - 300.0f / 180}, {780, -350}, {870, -500}};
    // The sideways scroll starts at 690, after 30 steps of pause, and ends at 870. One step moves
    // the text by 300 / 180 units, the middle at 780 gives -200 - 150 = -350, and the end at -500
    // puts the last glyph at the right edge of the strip.
    for (const Expectation& e : scroll) {
        stepTo(e.offset);
        EXPECT_NEAR(label->getPositionX(), e.x, 1e-3) << "step " << e.offset;
        EXPECT_EQ(label->getPositionY(), 0) << "step " << e.offset;
    }
    // The next text is taken when the sideways scroll ends, not before.
    EXPECT_EQ(ticker_->getQueuedCount(), 0u);
    // The usual round starts only after the sideways scroll: 870 + 300 + 30 = 1200.
    stepTo(1199);
    EXPECT_EQ(shownText(), "<none>");
    stepTo(1200);
    EXPECT_EQ(shownText(), "next");
    // The label that scrolled sideways is back at the left edge and waiting below, ready for the
    // next text.
    EXPECT_EQ(label->getPosition(), pf::Vec2(-kWidth / 2, -kHeight));
}

TEST_F(MarqueeTextTest, LongMessageIsNotFollowedBeforeItsScrollEnds) {
    ticker_->addMessage(std::string(70, 'x'));
    ticker_->addMessage("next");
    // Step 869 is the last one of the sideways scroll. "next" is still queued there and is taken
    // one step later.
    stepTo(869);
    EXPECT_EQ(ticker_->getQueuedCount(), 1u);
    stepTo(870);
    EXPECT_EQ(ticker_->getQueuedCount(), 0u);
}

TEST_F(MarqueeTextTest, EmptyFontFailsCreationWithTheAssertion) {
    // A failed init yields nullptr from create, so a caller gets no half-built ticker.
    EXPECT_EQ(MarqueeText::create(pf::Rect(0, 0, kWidth, kHeight), "", 22), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: font can not be empty"));
}

TEST_F(MarqueeTextTest, BackupTextsAreKeptAndTheBackupTextIsFixed) {
    // The list can be set and read back, but getBackupText does not draw from it: the answer is
    // the same for two texts and for none.
    ticker_->setBackupTexts({"a", "b"});
    EXPECT_EQ(ticker_->getBackupTexts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ticker_->getBackupText(), "本地测试用");
    ticker_->setBackupTexts({});
    EXPECT_EQ(ticker_->getBackupText(), "本地测试用");
}

TEST_F(MarqueeTextTest, TextColourReachesBothLabels) {
    ticker_->setTextColor(pf::Color4B{10, 20, 30, 255});
    for (pf::Label* label : labels()) EXPECT_EQ(label->getTextColor(), (pf::Color4B{10, 20, 30, 255}));
}

}  // namespace
