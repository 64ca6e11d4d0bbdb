/*
 * Opens the module "qz" and pops one entry, keeping the Lua stack level.
 */
#include "Utils/QzLuaBindings.h"

#include <lua.hpp>

#include "pf/lua/LuaEngine.h"

int register_all_qz_custom(lua_State* state) {
    pf::lua::openModule(state, "qz");
    lua_pop(state, 1);
    return 0;
}
