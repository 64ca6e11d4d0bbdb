/*
 * Keeps a player's values apart from the widgets that display them. The setters only store, and
 * reSetOtherPlayer then pushes the values to the widgets in one go. addGold instead changes the
 * coins and has refreshGold animate the difference. The caller sets the busy flag, and refreshGold
 * clears it when the count ends.
 */
#include "Game/OtherPlayer/OtherPlayerNode.h"

#include "Game/Action/ChangeNumberAction.h"
#include "Game/Widget/TaggedWidget.h"
#include "Utils/StringUtil.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/Actions.h"
#include "pf/base/Log.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kArmatureFolder[] = "Particle/";
// The armatures' place on the tile.
const pf::Vec2 kArmaturePosition(0, -50);

}  // namespace

OtherPlayerNode* OtherPlayerNode::create() { return pf::createAutoreleased<OtherPlayerNode>(); }

void OtherPlayerNode::initAfterCreateNode() {
    goldText_ = findTaggedWidget<pf::ui::Text>(this, kGoldTextTag, "OtherPlayerNode");
    nameText_ = findTaggedWidget<pf::ui::Text>(this, kNameTextTag, "OtherPlayerNode");
    sceneText_ = findTaggedWidget<pf::ui::Text>(this, kSceneTextTag, "OtherPlayerNode");
    picture_ = dynamic_cast<pf::ui::ImageView*>(pf::findDescendantByTag(this, kPictureTag));
    addArmature_ = createCoinArmature("add_gold");
    reduceArmature_ = createCoinArmature("reduce_gold");
    busy_ = false;
    goldChanged_ = false;
}

pf::Armature* OtherPlayerNode::createCoinArmature(const std::string& name) {
    pf::Armature* armature = PreloadPlistAnimation(kArmatureFolder, name, this, 1.0f);
    if (!armature) return nullptr;
    armature->setVisible(false);
    armature->setPosition(kArmaturePosition);
    return armature;
}

void OtherPlayerNode::reSetOtherPlayer() {
    // A negative amount is shown as 0; cast directly to unsigned it would become a huge number.
    setText(goldText_, ToEuropeNumberString(static_cast<std::uint64_t>(gold_ > 0 ? gold_ : 0)));
    setText(nameText_, name_);
    setText(sceneText_, sceneName_);
    if (!picture_) {
        pf::log("++++++----------++++++++_otherPlayerPic is null");
        return;
    }
    picture_->loadTexture("headPic/head_pic" + std::to_string(picIndex_) + ".png");
}

void OtherPlayerNode::addGold(long long change) {
    const long long old = gold_;
    const long long gold = old + change;
    // A change that would cross a limit is dropped whole, not clamped: 999,999,500 plus 1,000
    // leaves 999,999,500.
    if (gold < kMinGold || gold > kMaxGold) return;
    // Stored first, because refreshGold compares gold_ with the old amount to choose the armature
    // and counts up or down to it.
    gold_ = gold;
    refreshGold(old);
}

void OtherPlayerNode::refreshGold(long long old) {
    pf::Armature* shown = gold_ > old ? addArmature_ : reduceArmature_;
    if (shown) {
        shown->setVisible(true);
        shown->getAnimation()->play("once");
    }
    if (!goldText_) {
        // With no text there is no count to clear the flag later, and a tile left busy would be
        // passed over by the layer's draws.
        busy_ = false;
        return;
    }
    // This also drops the callback of an unfinished count; the new sequence brings its own to
    // clear the flag.
    goldText_->stopAllActions();
    goldText_->runAction(pf::Sequence::create(ChangeNumberAction::create(kCountSeconds, gold_, old, true),
                                              pf::CallFunc::create([this] { busy_ = false; })));
}

void OtherPlayerNode::onExit() {
    pf::Node::onExit();
    stopAllActions();
}
