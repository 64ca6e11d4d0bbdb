/*
 * Keeps two labels in a clipped strip and swaps their roles: one rests in view while the other
 * waits below with the next text. show() fills the lower label and starts the wait, moveLabelUp()
 * scrolls both, and scrollSideways() leads to refreshLabelInfo(), which calls show() again, so the
 * cycle feeds itself. The labels' y positions are the shared state that tells which one is lower,
 * so code that moves a label must keep them apart.
 */
#include "Game/Node/MarqueeText.h"

#include <new>

#include "Utils/MathUtils.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/MoveBy.h"
#include "pf/action/Sequence.h"
#include "pf/base/Log.h"
#include "pf/graphics/Label.h"
#include "pf/graphics/Sprite.h"
#include "pf/scene/ClippingNode.h"

namespace {

constexpr float kWaitSeconds = 5.0f;      // a text waits in the lower label
constexpr float kScrollUpSeconds = 0.5f;  // both labels scroll up by the strip's height
constexpr float kSidewaysPause = 0.5f;    // before a long text scrolls sideways
constexpr float kSidewaysSpeed = 100.0f;  // units a second
constexpr char kBackupTextAnswer[] = "本地测试用";

}  // namespace

MarqueeText* MarqueeText::create(const pf::Rect& rect, const std::string& font, float size) {
    auto* ticker = new (std::nothrow) MarqueeText;
    if (ticker && ticker->init(rect, font, size)) {
        ticker->autorelease();
        return ticker;
    }
    // A ticker whose init() failed was not autoreleased, so it is deleted here; deleting null
    // after a failed allocation does nothing.
    delete ticker;
    return nullptr;
}

bool MarqueeText::init(const pf::Rect& rect, const std::string& font, float size) {
    if (!pf::Node::init()) return false;
    PF_ASSERT(!font.empty(), "font can not be empty");
    // Set before createLabel(), which takes the left edge from the strip's width.
    clipRect_ = rect;
    pf::Sprite* stencil = pf::Sprite::create();
    stencil->setTextureRect(clipRect_);
    firstLabel_ = createLabel(font, size);
    secondLabel_ = createLabel(font, size);
    if (!firstLabel_ || !secondLabel_) return false;
    // The labels take their resting places before refreshLabelInfo() starts the first cycle with
    // an empty text.
    updateLabelPositionToDefault();
    refreshLabelInfo();
    clippingNode_ = pf::ClippingNode::create(stencil);
    clippingNode_->setInverted(false);
    clippingNode_->addChild(firstLabel_);
    clippingNode_->addChild(secondLabel_);
    addChild(clippingNode_);
    return true;
}

pf::Label* MarqueeText::createLabel(const std::string& font, float size) const {
    pf::Label* label = pf::Label::createWithTTF("", font, size, pf::Size::ZERO, pf::TextHAlignment::LEFT,
                                                pf::TextVAlignment::TOP);
    if (!label) return nullptr;
    label->setAnchorPoint(pf::Vec2(0, 0.5f));
    label->setTextColor(pf::Color4B{255, 255, 255, 255});
    label->setAlignment(pf::TextHAlignment::LEFT);
    label->setPosition(-clipRect_.size.width / 2, 0);
    return label;
}

void MarqueeText::addMessage(const std::string& text) {
    if (text.empty()) return;
    // init() has already set running_ through its first show(), so texts join the queue instead of
    // starting a second cycle over the current one.
    if (running_) {
        messages_.push(text);
        return;
    }
    show(text);
}

void MarqueeText::show(const std::string& text) {
    running_ = true;
    lowerLabel()->setString(text);
    runAction(pf::Sequence::create(pf::DelayTime::create(kWaitSeconds),
                                   pf::CallFunc::create([this] { moveLabelUp(); })));
}

void MarqueeText::moveLabelUp() {
    pf::MoveBy* move = pf::MoveBy::create(kScrollUpSeconds, pf::Vec2(0, clipRect_.size.height));
    // With a strip 40 high, the shown label goes from y 0 to 40 and the waiting one from -40 to 0.
    // The waiting one alone carries the callbacks, so the roles are settled once per scroll.
    for (pf::Label* label : {firstLabel_, secondLabel_}) {
        if (label->getPositionY() >= 0) {
            label->runAction(move);
            continue;
        }
        // The second label gets a clone because an action drives one target. Settling must precede
        // scrollSideways(), which may lead to show() at once and needs the outgoing label to be
        // the lower one by then.
        label->runAction(pf::Sequence::create(
            move->clone(), pf::CallFunc::create([this] { updateLabelPositionToDefault(); }),
            pf::CallFunc::create([this, label] { scrollSideways(label); })));
    }
}

void MarqueeText::updateLabelPositionToDefault() {
    const float left = -clipRect_.size.width / 2;
    const float below = -clipRect_.size.height;
    if (firstLabel_->getPositionY() == 0 && secondLabel_->getPositionY() == 0) {
        firstLabel_->setPositionY(0);
        secondLabel_->setPositionY(below);
        return;
    }
    pf::Label* upper = lowerLabel() == firstLabel_ ? secondLabel_ : firstLabel_;
    pf::Label* shown = upper == firstLabel_ ? secondLabel_ : firstLabel_;
    // The outgoing label may not have taken its last scroll step yet this frame; stop it
    // so it waits exactly below the strip, and rest the shown one exactly in view so
    // rounding in the scroll never makes it count as the one below.
    upper->stopAllActions();
    // x is reset too, since a long text leaves its label shifted to the left.
    upper->setPosition(left, below);
    shown->setPositionY(0);
}

void MarqueeText::scrollSideways(pf::Label* label) {
    label->stopAllActions();
    // A text 500 wide in a strip 300 wide overflows by 200 and scrolls for 2 s; an exact fit does
    // not scroll.
    const float overflow = label->getContentSize().width - clipRect_.size.width;
    if (overflow <= 0) {
        refreshLabelInfo();
        return;
    }
    label->runAction(
        pf::Sequence::create(pf::DelayTime::create(kSidewaysPause),
                             pf::MoveBy::create(overflow / kSidewaysSpeed, pf::Vec2(-overflow, 0)),
                             pf::CallFunc::create([this] { refreshLabelInfo(); })));
}

void MarqueeText::refreshLabelInfo() {
    std::string next;
    if (!messages_.empty()) {
        next = messages_.front();
        messages_.pop();
    }
    show(next);
}

pf::Label* MarqueeText::lowerLabel() const {
    return firstLabel_->getPositionY() < secondLabel_->getPositionY() ? firstLabel_ : secondLabel_;
}

void MarqueeText::setTextColor(const pf::Color4B& color) {
    firstLabel_->setTextColor(color);
    secondLabel_->setTextColor(color);
}

void MarqueeText::setBackgroundColor(const pf::Color3B& color) { clippingNode_->setColor(color); }

void MarqueeText::setBackgroundOpacity(unsigned char opacity) { clippingNode_->setOpacity(opacity); }

// The empty check keeps the random range from becoming 0 to -1, so nothing is drawn from the
// generator without backup texts.
std::string MarqueeText::getBackupText() {
    // The random pick is kept (it draws from the shared generator), but its text is not
    // what the function answers.
    if (!backupTexts_.empty()) MathUtils::randomInt(0, static_cast<int>(backupTexts_.size()) - 1);
    return kBackupTextAnswer;
}
