/*
 * Makes GameUIGlobal usable from Lua scripts. Each macro line ties one member to a binding
 * function and a result type name, kMethods pairs those functions with their script names, and the
 * register function hands the table to the binding layer.
 */
#include <lua.hpp>
#include <typeinfo>

#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Script/BoundCall.h"
#include "Game/Script/QzLuaBindings.h"

namespace {

// The class is registered as Plain with no base, so "new" goes through newOwned where the Ref
// classes use newAutoreleased.
QZ_STATIC(GameUIGlobal, new, &qz::newOwned<GameUIGlobal>, "GameUIGlobal")
QZ_STATIC(GameUIGlobal, getInstance, &GameUIGlobal::getInstance, "GameUIGlobal")
QZ_METHOD(GameUIGlobal, getLittleGameNode, &GameUIGlobal::getLittleGameNode, "pf.Node")
QZ_METHOD(GameUIGlobal, getGameSceneID, &GameUIGlobal::getGameSceneID, nullptr)
QZ_METHOD(GameUIGlobal, getGameScene, &GameUIGlobal::getGameScene, "pf.Scene")

constexpr luaL_Reg kMethods[] = {
    {"new", &lua_qz_custom_GameUIGlobal_new},
    {"getInstance", &lua_qz_custom_GameUIGlobal_getInstance},
    {"getLittleGameNode", &lua_qz_custom_GameUIGlobal_getLittleGameNode},
    {"getGameSceneID", &lua_qz_custom_GameUIGlobal_getGameSceneID},
    {"getGameScene", &lua_qz_custom_GameUIGlobal_getGameScene},
    {nullptr, nullptr},
};

}  // namespace

int lua_register_qz_custom_GameUIGlobal(lua_State* state) {
    qz::registerBoundClass(
        state, {"GameUIGlobal", nullptr, pf::lua::ObjectKind::Plain, typeid(GameUIGlobal).name(), kMethods});
    return 1;
}

QZ_FINALIZER(GameUIGlobal)
