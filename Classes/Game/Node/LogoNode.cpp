/*
 * Loads the timeline, attaches it to the node as an action, then starts it looping from frame 0.
 */
#include "Game/Node/LogoNode.h"

#include "pf/action/ActionTimeline.h"
#include "pf/loader/LayoutLoader.h"

LogoNode* LogoNode::create() { return pf::createAutoreleased<LogoNode>(); }

void LogoNode::initAfterCreateNode() {
    pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline("LogoNode.csb");
    runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}
