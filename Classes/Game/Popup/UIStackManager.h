#pragma once
// The process-wide record of the popups open on the running scene, oldest first, and of
// the scene they belong to. It keeps only the newest dimmed popup dimming the screen:
// showing a dimmed popup makes every stacked backdrop transparent; closing it gives the
// popup beneath its default alpha back. Popups are not owned (each belongs to the scene
// it was added to). Main thread only.

#include <vector>

#include "Utils/Singleton.h"

namespace pf {
class Scene;
}

class PopupUILayer;

class UIStackManager : public Singleton<UIStackManager> {
public:
    // Called by PopupUILayer::showUI. When the stack already belongs to another scene,
    // logs the assertion and pushes nothing. Otherwise, when `popup`'s backdrop is not
    // transparent, makes every stacked backdrop transparent; then records `scene` and
    // appends `popup` as the new top.
    void pushUILayer(PopupUILayer* popup, pf::Scene* scene);
    // Called by PopupUILayer::removeUI (and by its exit hook for a popup still stacked).
    // Logs a line when `popup` is not the top; erases its first occurrence; when one was
    // erased and its backdrop was not transparent, restores the default alpha of the new top.
    void popUILayer(PopupUILayer* popup);
    // True when `popup` is in the stack.
    bool hasUILayer(const PopupUILayer* popup) const;
    // Called by the scene manager before every scene change: the stack now belongs to
    // `scene` and is emptied (the popups are left to the old scene, which releases them).
    void changeScene(pf::Scene* scene);

    // The stack, oldest first; the last one is the top.
    const std::vector<PopupUILayer*>& getStack() const { return stack_; }
    // The scene all stacked popups belong to; null at start. Compared, never used.
    pf::Scene* getScene() const { return scene_; }

private:
    friend class Singleton<UIStackManager>;
    UIStackManager() = default;

    std::vector<PopupUILayer*> stack_;
    pf::Scene* scene_ = nullptr;
};
