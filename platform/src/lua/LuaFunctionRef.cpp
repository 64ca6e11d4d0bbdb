/*
 * Keeps Lua functions in the registry under integer keys: the constructor takes a key, call pushes
 * the function back by it, and the destructor gives the key up.
 */
#include "LuaFunctionRef.h"

#include <lua.hpp>

#include "pf/lua/LuaEngine.h"

namespace pf::lua {

LuaFunctionRef::LuaFunctionRef(lua_State* state, int index) : state_(state) {
    lua_pushvalue(state, index);
    ref_ = luaL_ref(state, LUA_REGISTRYINDEX);
}

LuaFunctionRef::~LuaFunctionRef() { luaL_unref(state_, LUA_REGISTRYINDEX, ref_); }

int LuaFunctionRef::call(const ArgumentPusher& push) const {
    LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
    lua_State* state = stack->getLuaState();
    // The registry is common to all coroutines of a Lua state, so a key taken on another coroutine
    // works here too.
    lua_rawgeti(state, LUA_REGISTRYINDEX, ref_);
    const int count = push ? push(state) : 0;
    return stack->executeFunction(count, 0);
}

std::shared_ptr<LuaFunctionRef> LuaFunctionRef::fromArgument(lua_State* state, int index) {
    luaL_checktype(state, index, LUA_TFUNCTION);
    return std::make_shared<LuaFunctionRef>(state, index);
}

}  // namespace pf::lua
