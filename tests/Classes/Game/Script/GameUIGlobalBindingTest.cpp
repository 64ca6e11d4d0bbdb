/*
 * Checks what Lua reads from GameUIGlobal after C++ has set or cleared its scene, and who keeps
 * the objects alive. The shared holder outlives a test, so each test sets its scene before running
 * a script. Neither the holder nor a script handle keeps a scene alive: the tests own the scenes
 * they create and release them.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Script/QzBindingFixture.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "pf/scene/Node.h"

namespace {

using GameUIGlobalBindingTest = QzBindingFixture;

TEST_F(GameUIGlobalBindingTest, OutsideAMachineThereIsNoSceneNodeOrId) {
    // Clears what an earlier test may have set; without a scene the getters give nil and the id is
    // -1.
    GameUIGlobal::getInstance()->setGameScene(nullptr);
    EXPECT_EQ(run("local g = qz.GameUIGlobal:getInstance()\n"
                  "assert(g == qz.GameUIGlobal:getInstance() and getmetatable(g) == qz.GameUIGlobal)\n"
                  "assert(g:getGameScene() == nil and g:getLittleGameNode() == nil)\n"
                  "assert(g:getGameSceneID() == -1)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
}

TEST_F(GameUIGlobalBindingTest, InAMachineTheSceneAndItsLittleGameNodeArePushedAsEngineTypes) {
    auto* scene = new GameScene();
    scene->setSceneId(7);
    pf::Node* node = pf::Node::create();
    scene->addChild(node);
    scene->setLittleGameNode(node);
    GameUIGlobal::getInstance()->setGameScene(scene);
    // The scene arrives as pf.Scene, not as a type of its own, and pushing it twice gives equal
    // values. It is stored in a global so that C++ can look at the same handle below.
    EXPECT_EQ(run("local g = qz.GameUIGlobal:getInstance()\n"
                  "assert(g:getGameSceneID() == 7)\n"
                  "scene = g:getGameScene()\n"
                  "assert(getmetatable(scene) == pf.Scene and scene == g:getGameScene())\n"
                  "assert(getmetatable(g:getLittleGameNode()) == pf.Node)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    // The handle stays on the stack across the release, so the checks before and after concern one
    // value: the object is gone, the type remains.
    lua_getglobal(state(), "scene");
    EXPECT_EQ(pf::lua::toObject(state(), -1), scene);
    scene->release();  // destroyed: the script's handle finds no object any more
    EXPECT_EQ(pf::lua::toObject(state(), -1), nullptr);
    EXPECT_TRUE(pf::lua::isUserType(state(), -1, "pf.Node"));
    lua_pop(state(), 1);
    // The holder was not told of the destruction, yet it answers nil.
    EXPECT_EQ(run("scene = nil\nassert(qz.GameUIGlobal:getInstance():getGameScene() == nil)"), 0);
}

TEST_F(GameUIGlobalBindingTest, NewMakesASeparateHolderThatTheScriptOwns) {
    auto* scene = new GameScene();
    GameUIGlobal::getInstance()->setGameScene(scene);
    // The new holder starts empty although the shared one has a scene, and collecting it leaves
    // the shared scene in place.
    EXPECT_EQ(run("local own = qz.GameUIGlobal:new()\n"
                  "assert(own ~= qz.GameUIGlobal:getInstance() and getmetatable(own) == qz.GameUIGlobal)\n"
                  "assert(own:getGameScene() == nil and own:getGameSceneID() == -1)\n"
                  "own = nil\ncollectgarbage()\ncollectgarbage()\n"
                  "assert(qz.GameUIGlobal:getInstance():getGameScene() ~= nil)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    scene->release();
}

}  // namespace
