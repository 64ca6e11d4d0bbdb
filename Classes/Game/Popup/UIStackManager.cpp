/*
 * Keeps raw popup pointers in opening order and adjusts their backdrops as popups come and go. A
 * push fixes the scene, and popping the last popup does not forget it: only changeScene allows
 * popups of another scene again. It also drops the pointers before the old scene's popups can
 * dangle.
 */
#include "Game/Popup/UIStackManager.h"

#include <algorithm>

#include "Game/Popup/PopupUILayer.h"
#include "Manager/SceneManager.h"
#include "pf/base/Log.h"

namespace {

// Runs during static initialization; the singleton is first fetched when a scene change calls the
// listener.
[[maybe_unused]] const bool sceneChangeListenerInstalled = [] {
    SceneManager::setSceneChangeListener(
        [](pf::Scene* scene) { UIStackManager::getInstance()->changeScene(scene); });
    return true;
}();

}  // namespace

void UIStackManager::pushUILayer(PopupUILayer* popup, pf::Scene* scene) {
    if (scene_ && scene_ != scene) {
        PF_ASSERT(false, "新弹出页面的父类scene和管理器中旧节点的父类scene不统一");
        return;
    }
    if (!popup->getBackTouchLayerIsTransparent()) {
        for (PopupUILayer* stacked : stack_) stacked->setBackTouchLayerAlpha(true);
    }
    scene_ = scene;
    stack_.push_back(popup);
}

void UIStackManager::popUILayer(PopupUILayer* popup) {
    if (!stack_.empty() && stack_.back() != popup) pf::log("当前弹出的页面并不在stack的最后面，请确认");
    auto it = std::find(stack_.begin(), stack_.end(), popup);
    if (it == stack_.end()) return;
    stack_.erase(it);
    // The popup is already erased, so back() is the new top.
    if (!popup->getBackTouchLayerIsTransparent() && !stack_.empty()) {
        stack_.back()->setBackTouchLayerAlpha(false);
    }
}

bool UIStackManager::hasUILayer(const PopupUILayer* popup) const {
    return std::find(stack_.begin(), stack_.end(), popup) != stack_.end();
}

void UIStackManager::changeScene(pf::Scene* scene) {
    scene_ = scene;
    stack_.clear();
}
