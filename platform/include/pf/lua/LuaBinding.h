#pragma once
// Helpers for exposing C++ to Lua. Main thread only.

struct lua_State;

namespace pf::lua {

// Pushes the global table `name`, creating it when missing (an existing non-table
// value is replaced by a table).
void openModule(lua_State* state, const char* name);

// Registers the engine's own Lua module "pf": pf.log(text) prints text to the engine log;
// custom events by name, timers, JSON decoding, layouts and nodes as listed in
// src/lua/LuaEngineModules.h. Calling it again leaves one module. Leaves the stack as it
// was.
void registerEngineModules(lua_State* state);

}  // namespace pf::lua
