#include "Game/Node/TopNode.h"

#include "pf/base/Log.h"

TopNode* TopNode::create() { return pf::createAutoreleased<TopNode>(); }

void TopNode::setIsInGame() { pf::log("TopNode::setIsInGame: top bar not built yet"); }

void TopNode::showFreeSpin(int count) { pf::log("TopNode::showFreeSpin: top bar not built yet (%d)", count); }

void TopNode::hideFreeSpin() { pf::log("TopNode::hideFreeSpin: top bar not built yet"); }

void TopNode::setFreeCount(int count) { pf::log("TopNode::setFreeCount: top bar not built yet (%d)", count); }
