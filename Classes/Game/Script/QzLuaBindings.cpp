/*
 * Registers the classes into one module table, which must stay on top of the stack until the final
 * pop.
 */
#include "Game/Script/QzLuaBindings.h"

#include <lua.hpp>

#include "pf/lua/LuaBinding.h"

int register_all_qz_custom(lua_State* state) {
    pf::lua::openModule(state, "qz");
    lua_register_qz_custom_SwallowTouchEventLayer(state);
    lua_register_qz_custom_BonusRequestManager(state);
    lua_register_qz_custom_GameUIGlobal(state);
    lua_register_qz_custom_SoundManager(state);
    lua_pop(state, 1);
    return 0;
}
