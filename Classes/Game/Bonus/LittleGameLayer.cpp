/*
 * Records the picks of one round and decides what follows it. spritePressed notes each sprite
 * once; checkIfAllSpriteOpened compares the number noted with the number to pick and, when they
 * match, opens either the next numbered layout or the result layer. Either one goes into the
 * little-game node and is handed the number read from this round's win text.
 */
#include "Game/Bonus/LittleGameLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Game/Bonus/LittleGameResultLayer.h"
#include "Game/Scene/GameUIGlobal.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/ui/Text.h"

LittleGameLayer* LittleGameLayer::create() { return pf::createAutoreleased<LittleGameLayer>(); }

pf::ui::Widget::ClickCallback LittleGameLayer::onLocateClickCallback(const std::string&) { return nullptr; }

void LittleGameLayer::spritePressed(pf::Sprite* sprite, pf::Node* node) {
    // Noting a sprite twice would let opened_ reach the size of pickable_ too early.
    if (std::find(opened_.begin(), opened_.end(), sprite) != opened_.end()) return;
    opened_.push_back(sprite);
    selectSuccess(kPickWin, sprite, node);
}

void LittleGameLayer::checkIfAllSpriteOpened() {
    // Only the counts are compared, so pickable_ must be filled beforehand: two empty lists match
    // as well.
    if (opened_.size() != pickable_.size()) return;
    const int next = roundIndex_ + 1;
    char layout[64];
    std::snprintf(layout, sizeof layout, kRoundLayout, next);
    if (pf::FileUtils::getInstance()->isFileExist(layout)) {
        openNextRound(layout, next);
        return;
    }
    openResult();
}

// atoi stops at the first character after the digits, so a text of "1,250" would give 1.
int LittleGameLayer::shownWin() const { return winText_ ? std::atoi(winText_->getString().c_str()) : 0; }

void LittleGameLayer::openNextRound(const std::string& layout, int next) {
    pf::Node* node = GameUIGlobal::getInstance()->getLittleGameNode();
    auto* round = dynamic_cast<LittleGameLayer*>(pf::LayoutLoader::createNode(layout, csbNodeLoadCallback));
    if (!round || !node) {
        pf::log("LittleGameLayer: round %s cannot be opened", layout.c_str());
        return;
    }
    round->initAfterCreateNode();
    round->ignoreAnchorPointForPosition(false);
    round->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    const pf::Size window = pf::Director::getInstance()->getWinSize();
    round->setPosition(pf::Vec2(window.width / 2, window.height / 2));
    round->setLittleGameRoundIndex(next, shownWin());
    node->addChild(round);
    // Comes last, since leaving the parent may destroy this layer.
    removeFromParentAndCleanup(true);
}

void LittleGameLayer::openResult() {
    pf::Node* node = GameUIGlobal::getInstance()->getLittleGameNode();
    auto* result = dynamic_cast<LittleGameResultLayer*>(
        pf::LayoutLoader::createNode(kResultLayout, csbNodeLoadCallback));
    if (!result || !node) {
        pf::log("LittleGameLayer: %s cannot be opened", kResultLayout);
        return;
    }
    result->initAfterCreateNode();
    result->setTotalWin(shownWin());
    node->addChild(result);
}
