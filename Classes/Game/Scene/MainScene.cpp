/*
 * Builds its main layer from a layout during init, so a layout that fails makes the whole scene
 * fail.
 */
#include "Game/Scene/MainScene.h"

#include "Game/Layer/MainLayer.h"
#include "pf/base/Log.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/ui/Helper.h"

namespace {

constexpr char kLayout[] = "Tessivo/MainLayer.csb";

}  // namespace

MainScene* MainScene::create() { return pf::createAutoreleased<MainScene>(); }

bool MainScene::init() {
    if (!CommonScene::init()) return false;
    // The cast gives null both for no node and for a root of another class, so one check covers
    // both.
    mainLayer_ = dynamic_cast<MainLayer*>(pf::LayoutLoader::createNode(kLayout, csbNodeLoadCallback));
    if (!mainLayer_) {
        pf::log("MainScene: %s did not build a MainLayer", kLayout);
        return false;
    }
    mainLayer_->initAfterCreateNode();
    addChild(mainLayer_);
    // Must come before doLayout, which works from this size.
    mainLayer_->setContentSize(pf::Director::getInstance()->getWinSize());
    pf::ui::Helper::doLayout(mainLayer_);
    return true;
}
