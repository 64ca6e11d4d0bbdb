/*
 * Tests the widget helpers on real buttons, sprites, armatures and nodes: title effects, grey
 * shaders, lookup of named child texts, image and animation loading, JSON properties and a stored
 * position. The fixture writes a button image, and tests about clicking put a button in a running
 * scene and inject taps to see whether its listener fires. Null arguments, missing files and bad
 * JSON must be survived, in some cases with a log entry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/event/TouchInjector.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureDataManager.h"
#include "pf/graphics/ShaderProgram.h"
#include "pf/graphics/SpriteFrame.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "platform/ResourceFixture.h"

using pf::ui::Button;
using pf::ui::Text;

namespace {

class WidgetUtilsTest : public pf::test::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        pf::TouchInjector::reset();
        write("btn.png", pf::test::pngBytes(100, 40));
    }

    // A 100 x 40 button at (200, 200) in a running scene, counting its clicks.
    Button* runningButton() {
        pf::Scene* scene = pf::Scene::create();
        director()->runWithScene(scene);
        step();
        Button* button = Button::create("btn.png", "btn.png", "btn.png");
        button->setPosition(200, 200);
        button->addClickEventListener([this](pf::Ref*) { ++clicks_; });
        scene->addChild(button);
        return button;
    }

    // A sprite without a program gives "", so a comparison fails with a readable message instead
    // of dereferencing null.
    static std::string fragmentOf(pf::Sprite* sprite) {
        return sprite->getShaderProgram() ? sprite->getShaderProgram()->getFragmentFile() : "";
    }

    // GoogleTest makes a new fixture object for each test, so the count starts at 0 each time.
    int clicks_ = 0;
};

TEST_F(WidgetUtilsTest, TitleShadowAndOutlineUseTheCommonLook) {
    Button* button = Button::create();
    addButtonShadow_2755_2(button);
    addButtonOutline_494949_2(button);
    const pf::Label* title = button->getTitleRenderer();
    EXPECT_TRUE(title->isShadowEnabled());
    EXPECT_EQ(title->getShadowColor(), (pf::Color4B{27, 5, 5, 255}));
    EXPECT_EQ(title->getShadowOffset(), pf::Size(0, -2));
    EXPECT_EQ(title->getShadowBlurRadius(), 0);
    EXPECT_TRUE(title->isOutlineEnabled());
    EXPECT_EQ(title->getOutlineColor(), (pf::Color4B{49, 49, 49, 255}));
    EXPECT_EQ(title->getOutlineSize(), 2);
    // A null button must be ignored; the check is that these calls return.
    addButtonShadow_2755_2(nullptr);
    addButtonOutline_494949_2(nullptr);
}

TEST_F(WidgetUtilsTest, DisabledButtonIsGreyInEveryStateAndIgnoresTouches) {
    Button* button = runningButton();
    setButtonDisable(button, true);
    // Each state is drawn by its own sprite, so greying only the normal one would let colour
    // return while the button is pressed.
    for (pf::Sprite* renderer :
         {button->getRendererNormal(), button->getRendererClicked(), button->getRendererDisabled()}) {
        EXPECT_EQ(fragmentOf(renderer), "shader/Gray.fsh");
        EXPECT_EQ(renderer->getShaderProgram()->getVertexFile(), "shader/General.vsh");
    }
    EXPECT_FALSE(button->isTouchEnabled());
    pf::TouchInjector::tap(pf::Vec2(200, 200));
    EXPECT_EQ(clicks_, 0);

    setButtonDisable(button, false);
    for (pf::Sprite* renderer :
         {button->getRendererNormal(), button->getRendererClicked(), button->getRendererDisabled()}) {
        EXPECT_EQ(fragmentOf(renderer), "shader/Normal.fsh");
    }
    EXPECT_TRUE(button->isTouchEnabled());
    // The same tap that was ignored above now counts, which shows that the disabling stopped it
    // and not a wrong position.
    pf::TouchInjector::tap(pf::Vec2(200, 200));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WidgetUtilsTest, ColorStateLeavesTouchAsItIs) {
    Button* button = runningButton();
    setButtonColorState(button, true);
    EXPECT_EQ(fragmentOf(button->getRendererClicked()), "shader/Gray.fsh");
    EXPECT_TRUE(button->isTouchEnabled());
    // Grey is only a look here: the tap still reaches the listener, unlike after setButtonDisable.
    pf::TouchInjector::tap(pf::Vec2(200, 200));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WidgetUtilsTest, SpriteColorStateChangesOnlyTheNodeWithANewProgramEachCall) {
    pf::Sprite* sprite = pf::Sprite::create("btn.png");
    pf::Sprite* child = pf::Sprite::create("btn.png");
    sprite->addChild(child);
    setSpriteColorState(sprite, true);
    pf::ShaderProgram* first = sprite->getShaderProgram();
    setSpriteColorState(sprite, true);
    ASSERT_NE(first, nullptr);
    // Repeating the same state still installs another program, so code must not rely on the
    // pointer from an earlier call. The child keeps none, as the call does not descend.
    EXPECT_NE(sprite->getShaderProgram(), first);
    EXPECT_EQ(child->getShaderProgram(), nullptr);
    setSpriteColorState(nullptr, true);
    setSpriteColorState(pf::Node::create(), true);
    setButtonDisable(nullptr, true);
}

TEST_F(WidgetUtilsTest, ButtonTextsAreFoundAnywhereBelowTheButton) {
    Button* button = Button::create();
    pf::Node* group = pf::Node::create();
    Text* bottom = Text::create("1", "Arial", 20);
    bottom->setName("bottomText");
    group->addChild(bottom);
    button->addChild(group);
    pf::Node* notText = pf::Node::create();
    // This node has the right name but is no Text, so the lookup must return null rather than a
    // wrongly cast pointer.
    notText->setName("topText");
    button->addChild(notText);

    EXPECT_EQ(getButtonBottomText(button), bottom);
    EXPECT_EQ(getButtonTopText(button), nullptr);
    EXPECT_EQ(getButtonStopText(button), nullptr);
    EXPECT_EQ(getButtonBottomText(Button::create()), nullptr);
    EXPECT_EQ(getButtonBottomText(nullptr), nullptr);
}

TEST_F(WidgetUtilsTest, SpriteFrameCoversTheWholeImage) {
    write("whole.png", pf::test::pngBytes(64, 32));
    pf::SpriteFrame* frame = createSpriteFrameByName("whole.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), pf::Rect(0, 0, 64, 32));
    EXPECT_NE(pf::TextureCache::getInstance()->getTextureForKey("whole.png"), nullptr);
    EXPECT_EQ(createSpriteFrameByName("missing.png"), nullptr);
}

TEST_F(WidgetUtilsTest, PreloadedAnimationWithoutParentIsAttachedNowhere) {
    // The directory is passed with its closing slash and the base name without extension, so one
    // name has to serve the XML file, the image and the armature inside.
    write("anim/widgetutils_spark.xml",
          "<armature name=\"widgetutils_spark\" width=\"100\" height=\"80\">"
          "<movement name=\"once\" frames=\"30\" loop=\"0\"/></armature>");
    write("anim/widgetutils_spark.png", pf::test::pngBytes(16, 16));
    pf::Armature* armature = PreloadPlistAnimation(pathOf("anim/"), "widgetutils_spark", nullptr, 0.5f);
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getParent(), nullptr);
    EXPECT_FLOAT_EQ(armature->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(armature->getAnimation()->getSpeedScale(), 1.0f);
    // The armature comes back idle at normal speed; the float argument sets only its scale, and
    // starting a movement is left to the caller.
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(armature->getReferenceCount(), 1);  // only the pending autorelease

    pf::Node* parent = pf::Node::create();
    pf::Armature* attached = PreloadPlistAnimation(pathOf("anim/"), "widgetutils_spark", parent, 2.0f);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->getParent(), parent);
    EXPECT_FLOAT_EQ(attached->getScale(), 2.0f);
    EXPECT_FALSE(pf::LogRecorder::contains("Assert failed"));
}

TEST_F(WidgetUtilsTest, PreloadedAnimationWithoutDataIsNullAndLogged) {
    pf::Node* parent = pf::Node::create();
    EXPECT_EQ(PreloadPlistAnimation(pathOf("anim/"), "widgetutils_absent", parent, 1.0f), nullptr);
    // On failure the parent is left untouched, so a caller need only check for null.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(pf::LogRecorder::contains("function:PreloadPlistAnimation"));
}

TEST_F(WidgetUtilsTest, JsonItemReadsTheEditorData) {
    struct Case {
        const char* customProperty;
        const char* key;
        const char* expected;
    };
    // Only string members of a JSON object are returned: the number 3 and the array root both give
    // "", the same as a missing key.
    const Case cases[] = {
        {"{\"sceneId\":\"12\",\"n\":3}", "sceneId", "12"},
        {"{\"sceneId\":\"12\"}", "other", ""},
        {"{\"n\":3}", "n", ""},
        {"[\"a\"]", "a", ""},
    };
    for (const Case& c : cases) {
        pf::Node* node = pf::Node::create();
        pf::setCustomProperty(node, c.customProperty);
        EXPECT_EQ(getJsonItem(node, c.key), c.expected) << c.customProperty;
    }
    EXPECT_EQ(getJsonItem(pf::Node::create(), "sceneId"), "");
    EXPECT_EQ(getJsonItem(nullptr, "sceneId"), "");
    EXPECT_FALSE(pf::LogRecorder::contains("Assert failed"));
}

TEST_F(WidgetUtilsTest, JsonItemParseErrorLogsAndGivesEmptyText) {
    pf::Node* node = pf::Node::create();
    pf::setCustomProperty(node, "{\"sceneId\":");
    // The caller sees the same "" as for a missing key, so only the log tells a parse error apart.
    EXPECT_EQ(getJsonItem(node, "sceneId"), "");
    EXPECT_TRUE(pf::LogRecorder::contains("解析json出错:3"));  // the value after ":" is missing
    EXPECT_TRUE(pf::LogRecorder::contains("function:getJsonItem"));
}

TEST_F(WidgetUtilsTest, TopNodeGoldPositionStartsAtOriginAndKeepsTheLastValue) {
    EXPECT_EQ(getTopNodeGoldPosition(), pf::Vec2(0, 0));
    setTopNodeGoldPosition(pf::Vec2(930, 610));
    EXPECT_EQ(getTopNodeGoldPosition(), pf::Vec2(930, 610));
    // The position outlives the test, so it goes back to the origin; otherwise the first check
    // above would fail on a repeated run in the same process.
    setTopNodeGoldPosition(pf::Vec2::ZERO);
}

}  // namespace
