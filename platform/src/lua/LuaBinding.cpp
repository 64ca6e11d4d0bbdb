#include "pf/lua/LuaBinding.h"

#include <lua.hpp>

#include "LuaEngineModules.h"
#include "pf/base/Log.h"

namespace pf::lua {
namespace {

// pf.log(text): one line in the engine log.
int pfLog(lua_State* state) {
    pf::log("%s", luaL_checkstring(state, 1));
    return 0;
}

constexpr luaL_Reg kPfFunctions[] = {
    {"log", &pfLog},
    {nullptr, nullptr},
};

}  // namespace

void openModule(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    if (lua_istable(state, -1)) return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_setglobal(state, name);
}

void registerEngineModules(lua_State* state) {
    openModule(state, "pf");
    luaL_register(state, nullptr, kPfFunctions);
    registerEventModule(state);
    registerTimerModule(state);
    registerJsonModule(state);
    lua_pop(state, 1);
}

}  // namespace pf::lua
