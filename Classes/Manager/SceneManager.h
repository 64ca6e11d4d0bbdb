#pragma once
// The one way the game changes scenes. Every change first hides the busy indicator and
// empties the UI stack, so no popup registration and no busy indicator survive into the
// new scene. The requested scene replaces the running one at the scene swap of the next
// step (the caller, often a node of the old scene, finishes its call first); with no scene
// running yet, the engine starts with it. The manager keeps no record of the current
// scene: the engine's running scene is the only one. Main thread only.

#include <functional>
#include <string>

#include "pf/base/Ref.h"

namespace pf {
class Layer;
class Scene;
namespace ui {
class Widget;
}
}  // namespace pf

class SceneManager : public pf::Ref {
public:
    // The process-wide instance, created on first use and kept until the process ends.
    static SceneManager* getInstance();
    // Told of every scene change before the engine is asked (the UI stack, which installs
    // itself at library load); unset, the change is logged and goes on.
    using SceneChangeListener = std::function<void(pf::Scene* scene)>;
    static void setSceneChangeListener(SceneChangeListener listener);

    // Hides the busy indicator (request count back to 0), gives `scene` to the UI stack,
    // then asks the engine to replace the running scene (no transition) or to start with
    // `scene`. Null: logs an error and changes nothing.
    void runScene(pf::Scene* scene);
    // Wraps `layer` in a new scene, gives that scene to the UI stack, hides the busy
    // indicator, then replaces or starts as runScene. Null: logs an error, nothing else.
    void runLayer(pf::Layer* layer);
    // A new, autoreleased scene whose only child is `layer`.
    pf::Scene* wrap(pf::Layer* layer);
    // Hides the busy indicator, gives the transition scene itself to the UI stack and
    // replaces the running scene with it.
    void runSceneByTransition(pf::Scene* transition);

    // Not supported (no scene stack is kept): each logs an assertion and returns.
    void pushSceneByTransition(pf::Scene* transition);
    void pushLayer(pf::Layer* layer);
    void popScene();
    void popToRootScene();

    // A widget for a file of machine `gameId` under "GameRes/Game%d/", cached by the
    // file name alone. A picture (no ".csb" in the name): a widget holding a sprite over
    // the whole image, the cached widget itself on later calls. A layout: a widget holding
    // the built layout (no load callback), a clone of the cached widget on later calls.
    // Logs the cache's size. The cache holds a reference to each widget and only grows.
    pf::ui::Widget* createSlotNode(const std::string& fileName, int gameId);

private:
    SceneManager() = default;
    ~SceneManager() override;
    // Asks the engine to replace the running scene, or to start with `scene`.
    void present(pf::Scene* scene);
    pf::ui::Widget* createSlotPicture(const std::string& path);
    pf::ui::Widget* createSlotLayout(const std::string& path);

    pf::RefMap<std::string, pf::ui::Widget> slotNodeCache_;
};
