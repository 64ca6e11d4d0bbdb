#pragma once
// A Lua function kept alive from C++ (engine listeners, timers, widget clicks): a
// registry reference to the function, dropped with this object. Calls run on the
// script engine's stack, so an error takes the engine's one error route and the game
// goes on. Main thread only.

#include <functional>
#include <memory>

struct lua_State;

namespace pf::lua {

class LuaFunctionRef {
public:
    // Pushes the arguments of one call; returns how many it pushed.
    using ArgumentPusher = std::function<int(lua_State*)>;

    // References the function at `index` of `state` (the caller has checked its type).
    LuaFunctionRef(lua_State* state, int index);
    ~LuaFunctionRef();
    LuaFunctionRef(const LuaFunctionRef&) = delete;
    LuaFunctionRef& operator=(const LuaFunctionRef&) = delete;

    // Calls the function with the arguments `push` pushes (none when empty); the
    // engine's result code: 0, or 3 after a reported runtime error.
    int call(const ArgumentPusher& push = {}) const;

    // A shared reference to the function argument `index` of a binding call.
    static std::shared_ptr<LuaFunctionRef> fromArgument(lua_State* state, int index);

private:
    lua_State* state_;
    int ref_;
};

}  // namespace pf::lua
