/*
 * Looks up the win label once when the layout node is initialised and animates it on setGold,
 * which does nothing without the label.
 */
#include "Game/Node/YouWinNode.h"

#include <typeinfo>

#include "Game/Action/ChangeNumberAction.h"
#include "pf/base/Log.h"
#include "pf/ui/Helper.h"
#include "pf/ui/TextBMFont.h"

namespace {

constexpr int kWinTextTag = 700;

}  // namespace

YouWinNode* YouWinNode::create() { return pf::createAutoreleased<YouWinNode>(); }

std::string YouWinNode::getDescription() const { return parseClassName(typeid(*this).name()); }

void YouWinNode::initAfterCreateNode() {
    winText_ = dynamic_cast<pf::ui::TextBMFont*>(pf::ui::Helper::seekWidgetByTag(this, kWinTextTag));
    if (!winText_) pf::log("YouWinNode: no win label with tag %d", kWinTextTag);
}

void YouWinNode::setGold(long long win) {
    if (!winText_) return;
    // Ends a count still running, so that two counts do not write the label in turn.
    winText_->stopAllActions();
    winText_->runAction(ChangeNumberAction::create(kCountSeconds, win, 0, true));
}
