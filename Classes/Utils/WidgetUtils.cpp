/*
 * Styles buttons, sprites and texts, loads frames and skeletal animations, reads editor data and
 * places layout roots. Disabling a button goes through its colour state to the shader of each of
 * its three state sprites, then switches touch. Most setters ignore null so that callers can pass
 * on the result of a failed widget lookup, but the window placement functions need a real node.
 * The remembered gold position is the one piece of state kept here between calls.
 */
#include "Utils/WidgetUtils.h"

#include <rapidjson/document.h>

#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureDataManager.h"
#include "pf/graphics/ShaderProgram.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/SpriteFrame.h"
#include "pf/graphics/TextureCache.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kVertexShader[] = "shader/General.vsh";
constexpr char kGreyShader[] = "shader/Gray.fsh";
constexpr char kNormalShader[] = "shader/Normal.fsh";

// Holds a copy of the last position set; it does not follow the display if that moves later, so
// the setter must be called again.
pf::Vec2 topNodeGoldPosition;

// The first text widget named `name` in pre-order below `button` (the button excluded).
pf::ui::Text* findTextBelow(pf::ui::Button* button, const char* name) {
    if (!button) return nullptr;
    for (pf::Node* child : button->getChildren()) {
        // Each child's subtree supplies one match by name. If that match is not a text widget, the
        // cast gives null and the search moves on to the next child.
        if (auto* text = dynamic_cast<pf::ui::Text*>(pf::findDescendantByName(child, name))) return text;
    }
    return nullptr;
}

}  // namespace

void addButtonShadow_2755_2(pf::ui::Button* button) {
    if (!button) return;
    button->getTitleRenderer()->enableShadow(pf::Color4B{27, 5, 5, 255}, pf::Size(0, -2), 0);
}

void addButtonOutline_494949_2(pf::ui::Button* button) {
    if (!button) return;
    button->getTitleRenderer()->enableOutline(pf::Color4B{49, 49, 49, 255}, 2);
}

void setSpriteColorState(pf::Node* node, bool grey) {
    // The cast gives null both for a null node and for a node of another type, so one test covers
    // both.
    auto* sprite = dynamic_cast<pf::Sprite*>(node);
    if (!sprite) return;
    pf::ShaderProgram* program =
        pf::ShaderProgram::createWithFilenames(kVertexShader, grey ? kGreyShader : kNormalShader);
    if (!program) return;
    sprite->setShaderProgram(program);
}

void setButtonColorState(pf::ui::Button* button, bool grey) {
    if (!button) return;
    // Each state has its own sprite, and colouring just the visible one would bring back the old
    // look when the button changes state.
    setSpriteColorState(button->getRendererNormal(), grey);
    setSpriteColorState(button->getRendererClicked(), grey);
    setSpriteColorState(button->getRendererDisabled(), grey);
}

void setButtonDisable(pf::ui::Button* button, bool disabled) {
    if (!button) return;
    setButtonColorState(button, disabled);
    // Colour and touch are set together here; calling setButtonColorState alone leaves a grey
    // button that still reacts.
    button->setTouchEnabled(!disabled);
}

void setText(pf::ui::Text* text, const std::string& value) {
    if (text) text->setString(value);
}

void showIf(pf::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

pf::ui::Text* getButtonTopText(pf::ui::Button* button) { return findTextBelow(button, "topText"); }

pf::ui::Text* getButtonBottomText(pf::ui::Button* button) { return findTextBelow(button, "bottomText"); }

pf::ui::Text* getButtonStopText(pf::ui::Button* button) { return findTextBelow(button, "stopText"); }

pf::SpriteFrame* createSpriteFrameByName(const std::string& path) {
    pf::Texture2D* texture = pf::TextureCache::getInstance()->addImage(path);
    if (!texture) return nullptr;
    // The frame's rectangle comes from the texture's content size, so it must be read after the
    // image has loaded.
    const pf::Size& size = texture->getContentSize();
    return pf::SpriteFrame::createWithTexture(texture, pf::Rect(0, 0, size.width, size.height));
}

pf::Armature* PreloadPlistAnimation(const std::string& dir, const std::string& name, pf::Node* parent,
                                    float scale) {
    pf::ArmatureDataManager* manager = pf::ArmatureDataManager::getInstance();
    // The name serves as file stem and as lookup key: dir "anim/" and name "fire" load
    // "anim/fire.xml", which must describe an animation called "fire". Registration has to come
    // before the lookup and the creation below.
    manager->addArmatureFileInfo(dir + name + ".png", dir + name + ".plist", dir + name + ".xml");
    PF_ASSERT(manager->getAnimationData(name) != nullptr, "");
    pf::Armature* armature = pf::Armature::create(name);
    PF_ASSERT(armature != nullptr, "");
    // The assertion logs without ending the function, so this return keeps the calls below from
    // using null.
    if (!armature) return nullptr;
    armature->setScale(scale);
    armature->getAnimation()->setSpeedScale(1.0f);
    // With no parent nothing here holds the armature, so the caller must attach or retain it
    // before the autorelease takes effect.
    if (parent) parent->addChild(armature);
    return armature;
}

std::string getJsonItem(pf::Node* node, const std::string& key) {
    const pf::ComExtensionData* data = pf::getComponent(node, pf::ComExtensionData::NAME);
    if (!data) return "";
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = pf::parseJson(&document, data->getCustomProperty());
    // A ParseResult converts to true on success, so the negation selects the error case.
    if (!parsed) {
        pf::log("解析json出错:%d", static_cast<int>(parsed.Code()));
        PF_ASSERT(false, "");
        return "";
    }
    // Valid JSON may also be an array or a plain value, and FindMember may be called on an object
    // only.
    if (!document.IsObject()) return "";
    const auto member = document.FindMember(key.c_str());
    // The end test comes first because the end iterator has no value to inspect.
    if (member == document.MemberEnd() || !member->value.IsString()) return "";
    // The characters belong to the local document, so they are copied into the returned string
    // before it is destroyed.
    return member->value.GetString();
}

void setTopNodeGoldPosition(const pf::Vec2& position) { topNodeGoldPosition = position; }

pf::Vec2 getTopNodeGoldPosition() { return topNodeGoldPosition; }

void fitToWindow(pf::Node* node, const pf::Vec2& anchor) {
    const pf::Size win = pf::Director::getInstance()->getWinSize();
    // The size is set before the layout runs, so that the children are arranged for the window's
    // size and not for the one designed in the editor.
    node->setContentSize(win);
    pf::ui::Helper::doLayout(node);
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(anchor);
    // The anchor scales both the window point and the node's own offset, so an unscaled node
    // covers the window whatever the anchor: in a 1280 by 720 window, (0.5, 0.5) places its middle
    // at (640, 360).
    node->setPosition(pf::Vec2(win.width * anchor.x, win.height * anchor.y));
}

void fitToWindowCentred(pf::Node* node) { fitToWindow(node, pf::Vec2(0.5f, 0.5f)); }

void addNodeEventListener(pf::Node* node, const std::string& name,
                          std::function<void(pf::EventCustom*)> handler) {
    // The handler moves into the listener and lives as long as the node's registration, so objects
    // it captures by pointer must last that long too.
    pf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        pf::EventListenerCustom::create(name, std::move(handler)), node);
}
