#include "Game/Node/LogoNode.h"

#include "pf/ActionTimeline.h"
#include "pf/LayoutLoader.h"

LogoNode* LogoNode::create() { return pf::createAutoreleased<LogoNode>(); }

void LogoNode::initAfterCreateNode() {
    pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline("LogoNode.csb");
    runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}
