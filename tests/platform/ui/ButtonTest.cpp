/*
 * Checks buttons and a check box built from small generated images: which state sprite shows, how
 * size follows the texture, what the file getters report, and what a title or a clone keeps. Tests
 * either set states directly or inject touches at world positions, which requires the widget to be
 * in the scene first. record() makes a widget's touch and click events land in `events_`, and the
 * check box test pushes its own entries into the same list to verify their relative order.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "pf/graphics/SpriteFrame.h"
#include "pf/ui/Button.h"
#include "pf/ui/CheckBox.h"

namespace {

using pf::Size;
using pf::TouchInjector;
using pf::Vec2;
using pf::ui::Button;
using pf::ui::CheckBox;
using pf::ui::Widget;
using Strings = std::vector<std::string>;

// The three images differ in size (60 × 30, 62 × 32 and 64 × 34), so a content size tells which
// texture it came from.
class ButtonTest : public pf::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        write("btn_n.png", pf::test::pngBytes(60, 30));
        write("btn_p.png", pf::test::pngBytes(62, 32));
        write("btn_d.png", pf::test::pngBytes(64, 34));
    }
    // Which of the three state sprites are visible: "N", "P", "D" concatenated.
    static std::string visibleSprites(const Button* button) {
        // Letters are added in a fixed order, so a one-letter result also proves that the other
        // two sprites are hidden; "NP" would mean two states drawn over each other.
        std::string shown;
        if (button->getRendererNormal()->isVisible()) shown += "N";
        if (button->getRendererClicked()->isVisible()) shown += "P";
        if (button->getRendererDisabled()->isVisible()) shown += "D";
        return shown;
    }
};

TEST_F(ButtonTest, OnlyTheCurrentStateSpriteIsVisible) {
    Button* button = Button::create("btn_n.png", "btn_p.png", "btn_d.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(visibleSprites(button), "N");
    button->setHighlighted(true);
    EXPECT_EQ(button->getState(), Widget::State::PRESSED);
    EXPECT_EQ(visibleSprites(button), "P");
    // The highlight is removed before disabling, so the disabled state is reached from the normal
    // one.
    button->setHighlighted(false);
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), Widget::State::DISABLED);
    EXPECT_EQ(visibleSprites(button), "D");
    button->setEnabled(true);
    // The button is enabled again here, yet turning brightness off alone brings back the disabled
    // sprite: looks and enabled state are set separately.
    button->setBright(false);
    EXPECT_EQ(visibleSprites(button), "D");
}

// With no pressed texture loaded, switching sprites blindly would leave nothing on screen. The
// normal sprite has to stay visible instead.
TEST_F(ButtonTest, StateWithoutItsTextureShowsTheNormalSprite) {
    Button* button = Button::create("btn_n.png");
    button->setHighlighted(true);
    EXPECT_EQ(visibleSprites(button), "N");
}

TEST_F(ButtonTest, PressShowsThePressedSpriteWhileTheFingerIsInside) {
    Button* button = Button::create("btn_n.png", "btn_p.png");
    button->setPosition(200, 200);
    scene_->addChild(button);
    record(button);
    TouchInjector::began(Vec2(200, 200));
    EXPECT_EQ(visibleSprites(button), "P");
    // This point is 200 away from the button's position and the button is 60 wide, so the finger
    // is outside and the pressed look is dropped while the touch goes on.
    TouchInjector::moved(Vec2(400, 200));
    EXPECT_EQ(visibleSprites(button), "N");
    // The click depends on where the finger is lifted: (205, 200) is inside again, so leaving in
    // between doesn't cancel it.
    TouchInjector::ended(Vec2(205, 200));
    EXPECT_EQ(visibleSprites(button), "N");
    EXPECT_EQ(events_, (Strings{"BEGAN", "MOVED", "ENDED", "click"}));
}

TEST_F(ButtonTest, FilesReadBackAsRequestedEvenWhenTheLoadFailed) {
    Button* button = Button::create();
    button->loadTextures("btn_n.png", "missing.png", "no_frame.png", Widget::TextureResType::LOCAL);
    // Loads the same name again as a sprite frame. The getter must then report PLIST, the latest
    // request, and not the LOCAL type passed one line earlier; the two kinds of failure are told
    // apart by their log messages.
    button->loadTextureDisabled("no_frame.png", Widget::TextureResType::PLIST);
    EXPECT_EQ(button->getNormalFile().file, "btn_n.png");
    EXPECT_EQ(button->getPressedFile().file, "missing.png");
    EXPECT_EQ(button->getPressedFile().type, Widget::TextureResType::LOCAL);
    EXPECT_EQ(button->getDisabledFile().file, "no_frame.png");
    EXPECT_EQ(button->getDisabledFile().type, Widget::TextureResType::PLIST);
    EXPECT_TRUE(pf::LogRecorder::contains("texture: cannot load missing.png"));
    EXPECT_TRUE(pf::LogRecorder::contains("sprite: no frame named no_frame.png"));
    // A button that was never given a texture reports an empty name.
    EXPECT_EQ(Button::create()->getNormalFile().file, "");
}

TEST_F(ButtonTest, FramesLoadFromTheSpriteFrameCache) {
    pf::Texture2D* texture = pf::TextureCache::getInstance()->addImage("btn_n.png");
    // Registers a 20 × 10 region of the 60 × 30 image under its own name. The button's size must
    // then be that of the region, which shows that the name was looked up in the frame cache and
    // the whole texture wasn't used.
    pf::SpriteFrameCache::getInstance()->addSpriteFrame(
        pf::SpriteFrame::createWithTexture(texture, pf::Rect(0, 0, 20, 10)), "btn_frame.png");
    Button* button = Button::create("btn_frame.png", "", "", Widget::TextureResType::PLIST);
    EXPECT_EQ(button->getContentSize(), Size(20, 10));
}

TEST_F(ButtonTest, SizeFollowsTheNormalTextureUnlessScale9OrAdaptationIsOff) {
    Button* button = Button::create("btn_n.png");
    EXPECT_EQ(button->getContentSize(), Size(60, 30));
    // By default the texture dictates the size, so this request has no effect: the size stays 60 ×
    // 30 and changes only when another texture is loaded.
    button->setContentSize(Size(200, 80));
    EXPECT_EQ(button->getContentSize(), Size(60, 30));
    button->loadTextureNormal("btn_d.png");
    EXPECT_EQ(button->getContentSize(), Size(64, 34));

    Button* fixed = Button::create("btn_n.png");
    // With adaptation off the requested size wins, even over a later texture, and the sprite is
    // scaled to fill it: 120 / 64 = 1.875 horizontally.
    fixed->ignoreContentAdaptWithSize(false);
    fixed->setContentSize(Size(120, 60));
    fixed->loadTextureNormal("btn_d.png");
    EXPECT_EQ(fixed->getContentSize(), Size(120, 60));
    EXPECT_FLOAT_EQ(fixed->getRendererNormal()->getScaleX(), 120.0f / 64);

    Button* nine = Button::create("btn_n.png");
    // Scale-9 also keeps a requested size, but here the renderer's own content size becomes 300 ×
    // 50, where the fixed button above scales its sprite.
    nine->setScale9Enabled(true);
    EXPECT_EQ(nine->getContentSize(), Size(60, 30));
    nine->setContentSize(Size(300, 50));
    EXPECT_EQ(nine->getContentSize(), Size(300, 50));
    EXPECT_EQ(nine->getRendererNormal()->getContentSize(), Size(300, 50));
}

TEST_F(ButtonTest, TitleLabelIsAlwaysPresentAndCarriesTheTitle) {
    Button* button = Button::create("btn_n.png");
    // The label exists before a title is set, so callers can style it without a null check.
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    button->setTitleText("OK");
    button->setTitleFontSize(30);
    button->setTitleColor(pf::Color3B{10, 20, 30});
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleRenderer()->getString(), "OK");
    EXPECT_EQ(button->getTitleFontSize(), 30);
    EXPECT_EQ(button->getTitleColor(), (pf::Color3B{10, 20, 30}));
    // Half of the 60 × 30 button: the title sits in its middle.
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(30, 15));
    // The shadow is set on the label directly, without going through the button. The font change
    // that follows must not lose it, nor the text or the label's parent, even though the font file
    // is missing; the requested name still reads back.
    button->getTitleRenderer()->enableShadow(pf::Color4B{27, 5, 5, 255}, Size(0, -2), 0);
    button->setTitleFontName("fonts/missing.ttf");
    EXPECT_EQ(button->getTitleFontName(), "fonts/missing.ttf");
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_TRUE(button->getTitleRenderer()->isShadowEnabled());
    EXPECT_EQ(button->getTitleRenderer()->getParent(), button);
}

TEST_F(ButtonTest, CloneLoadsTheSameTexturesAndTitleWithoutListeners) {
    Button* model = Button::create("btn_n.png", "btn_p.png");
    model->setTitleText("GO");
    bool clicked = false;
    model->addClickEventListener([&clicked](pf::Ref*) { clicked = true; });
    // The cast checks that clone() produced a real Button and not just a plain widget.
    auto* copy = dynamic_cast<Button*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNormalFile().file, "btn_n.png");
    EXPECT_EQ(copy->getPressedFile().file, "btn_p.png");
    EXPECT_EQ(copy->getTitleText(), "GO");
    EXPECT_EQ(copy->getContentSize(), Size(60, 30));
    EXPECT_EQ(copy->getDescription(), "Button");
    copy->setPosition(100, 100);
    // Only the copy is put in the scene, so the tap can reach nothing but the copy. If cloning had
    // carried the listener over, `clicked` would turn true.
    scene_->addChild(copy);
    TouchInjector::tap(Vec2(100, 100));
    EXPECT_FALSE(clicked);
}

TEST_F(ButtonTest, CheckBoxSendsItsEventOnlyAfterAUserToggle) {
    CheckBox* box = CheckBox::create("btn_n.png", "btn_p.png", "btn_d.png", "btn_d.png", "btn_d.png");
    ASSERT_NE(box, nullptr);
    box->setPosition(100, 100);
    scene_->addChild(box);
    record(box);
    box->addEventListener([this](pf::Ref* sender, CheckBox::EventType type) {
        // The state is read inside the listener to show that the box has already changed when the
        // event arrives: SELECTED goes with "is selected".
        const bool selected = static_cast<CheckBox*>(sender)->isSelected();
        events_.push_back(type == CheckBox::EventType::SELECTED ? "SELECTED" : "UNSELECTED");
        events_.push_back(selected ? "is selected" : "is not selected");
    });
    // Setting the state from code is silent. Going on and off again also leaves the box
    // unselected, so the first tap below has to select it.
    box->setSelected(true);
    box->setSelected(false);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    TouchInjector::tap(Vec2(100, 100));
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    TouchInjector::tap(Vec2(100, 100));
    // The order is part of the contract: touch events first, then the click, then the toggle
    // event.
    EXPECT_EQ(events_, (Strings{"BEGAN", "ENDED", "click", "SELECTED", "is selected", "BEGAN", "ENDED",
                                "click", "UNSELECTED", "is not selected"}));
    EXPECT_EQ(box->getContentSize(), Size(60, 30));
}

}  // namespace
