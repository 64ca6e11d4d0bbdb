#pragma once
// The game's classes exposed to Lua in the module "qz", in registration order:
// SwallowTouchEventLayer (base pf.Layer), BonusRequestManager (base HttpMessageHandler),
// GameUIGlobal (no base) and SoundManager (base pf.Ref). Scripts reach them as
// qz.SoundManager and so on: instance methods with ':' on an object, static ones (new,
// getInstance, create) with ':' on the class table. The errors they raise are listed in
// Game/Script/BoundCall.h. Registered once per Lua state; no class has a collector.

struct lua_State;

// Opens the binding layer, creates the module "qz" and registers the four classes in
// order. Returns 0; leaves the stack as it was.
int register_all_qz_custom(lua_State* state);

// Each registers its class in the module table on top of the stack; returns 1.
int lua_register_qz_custom_SwallowTouchEventLayer(lua_State* state);
int lua_register_qz_custom_BonusRequestManager(lua_State* state);
int lua_register_qz_custom_GameUIGlobal(lua_State* state);
int lua_register_qz_custom_SoundManager(lua_State* state);

// Finalizers, never registered (no class has a collector): each logs "luabindings:
// finalizing LUA object (<Class>)" and returns 0.
int lua_qz_custom_SwallowTouchEventLayer_finalize(lua_State* state);
int lua_qz_custom_BonusRequestManager_finalize(lua_State* state);
int lua_qz_custom_GameUIGlobal_finalize(lua_State* state);
int lua_qz_custom_SoundManager_finalize(lua_State* state);
