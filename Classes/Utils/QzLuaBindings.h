#pragma once
// The game's classes exposed to Lua in the module "qz".

struct lua_State;

// Creates the module "qz" and registers the game's bound classes in it. Returns 0.
int register_all_qz_custom(lua_State* state);
