/*
 * Presents scenes and builds the widgets for slot machine files. Before a new scene reaches the
 * director, the busy indicator is hidden and the scene change listener is told; a layer is first
 * wrapped in a scene of its own. createSlotNode is separate from that path: it loads a file on
 * first use and afterwards answers from slotNodeCache_, keyed by file name.
 */
#include "Manager/SceneManager.h"

#include "Net/BusyIndicator.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/scene/Layer.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Widget.h"

namespace {

constexpr char kLayoutExtension[] = ".csb";

SceneManager::SceneChangeListener& sceneChangeListener() {
    // A function-local static is built on first use, so a listener can be installed at any point
    // of start-up.
    static SceneManager::SceneChangeListener listener;
    return listener;
}

// The UI stack's turn in a scene change.
void tellSceneChange(pf::Scene* scene) {
    if (sceneChangeListener())
        sceneChangeListener()(scene);
    else
        pf::log("SceneManager: no scene change listener installed");
}

std::string slotFilePath(const std::string& fileName, int gameId) {
    return "GameRes/Game" + std::to_string(gameId) + "/" + fileName;
}

}  // namespace

SceneManager* SceneManager::getInstance() {
    // Never deleted, so the cached widgets are not released during static destruction at process
    // exit.
    static SceneManager* const instance = new SceneManager();
    return instance;
}

SceneManager::~SceneManager() = default;

void SceneManager::setSceneChangeListener(SceneChangeListener listener) {
    sceneChangeListener() = std::move(listener);
}

void SceneManager::runScene(pf::Scene* scene) {
    if (!scene) {
        pf::log("SceneManager::runScene: null scene ignored");
        return;
    }
    BusyIndicator::get()->forceHiddenHud();
    // Told before present, while the director does not yet have the new scene.
    tellSceneChange(scene);
    present(scene);
}

void SceneManager::runLayer(pf::Layer* layer) {
    if (!layer) {
        pf::log("SceneManager::runLayer: null layer ignored");
        return;
    }
    pf::Scene* scene = wrap(layer);
    // The listener receives the wrapping scene, not the layer, and here it runs before the
    // indicator is hidden.
    tellSceneChange(scene);
    BusyIndicator::get()->forceHiddenHud();
    present(scene);
}

pf::Scene* SceneManager::wrap(pf::Layer* layer) {
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(layer);
    return scene;
}

void SceneManager::runSceneByTransition(pf::Scene* transition) {
    if (!transition) {
        pf::log("SceneManager::runSceneByTransition: null scene ignored");
        return;
    }
    BusyIndicator::get()->forceHiddenHud();
    tellSceneChange(transition);
    present(transition);
}

void SceneManager::pushSceneByTransition(pf::Scene* transition) {
    (void)transition;
    // Scenes are replaced, not stacked, so this call and the three below fail an assertion.
    PF_ASSERT(false, "");
}

void SceneManager::pushLayer(pf::Layer* layer) {
    (void)layer;
    PF_ASSERT(false, "");
}

void SceneManager::popScene() { PF_ASSERT(false, ""); }

void SceneManager::popToRootScene() { PF_ASSERT(false, ""); }

void SceneManager::present(pf::Scene* scene) {
    auto* director = pf::Director::getInstance();
    // replaceScene needs a running scene to replace; the first scene of the process has to go
    // through runWithScene.
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

pf::ui::Widget* SceneManager::createSlotNode(const std::string& fileName, int gameId) {
    const bool layout = fileName.find(kLayoutExtension) != std::string::npos;
    // Relies on at() giving null for a name that is not cached.
    pf::ui::Widget* cached = slotNodeCache_.at(fileName);
    pf::ui::Widget* result = cached;
    if (cached && layout) {
        // A repeated layout request gets its own copy, while a repeated picture request returns
        // the cached widget itself.
        result = cached->clone();
    } else if (!cached) {
        const std::string path = slotFilePath(fileName, gameId);
        result = layout ? createSlotLayout(path) : createSlotPicture(path);
        slotNodeCache_.insert(fileName, result);
    }
    pf::log("**__________** mapsize = %d", static_cast<int>(slotNodeCache_.size()));
    return result;
}

pf::ui::Widget* SceneManager::createSlotPicture(const std::string& path) {
    pf::ui::Widget* widget = pf::ui::Widget::create();
    // A missing frame gives an empty widget, not null. createSlotNode caches that too, so the
    // picture is not looked up again while the entry stays.
    pf::SpriteFrame* frame = createSpriteFrameByName(path);
    if (frame) widget->addChild(pf::Sprite::createWithSpriteFrame(frame));
    return widget;
}

pf::ui::Widget* SceneManager::createSlotLayout(const std::string& path) {
    pf::ui::Widget* widget = pf::ui::Widget::create();
    pf::Node* node = pf::LayoutLoader::createNode(path);
    // As with pictures, a layout that fails to load leaves an empty widget, and callers need no
    // null check.
    if (node) widget->addChild(node);
    return widget;
}
