/*
 * Opens a Lua state with the standard libraries and runs functions in it under lua_pcall. On a
 * runtime error tracebackHandler stores the call stack in lastTraceback_ before it unwinds, then
 * executeFunction hands message and traceback to reportError, which logs, calls the handler and
 * then the observers.
 */
#include "pf/lua/LuaStack.h"

#include <lua.hpp>
#include <vector>

#include "pf/base/Log.h"

namespace pf::lua {

LuaStack::LuaStack() : state_(luaL_newstate()) { luaL_openlibs(state_); }

int LuaStack::executeFunction(int numArgs, int numResults) {
    // With the function at 3 and two arguments above it the top is 5, so this gives 3; the handler
    // goes in there and the function moves to 4.
    const int functionIndex = lua_gettop(state_) - numArgs;
    lua_pushlightuserdata(state_, this);
    lua_pushcclosure(state_, &LuaStack::tracebackHandler, 1);
    lua_insert(state_, functionIndex);
    // An out-of-memory error skips the message handler, and would otherwise be reported with an
    // older traceback.
    lastTraceback_.clear();
    const int status = lua_pcall(state_, numArgs, numResults, functionIndex);
    lua_remove(state_, functionIndex);
    if (status == 0) return 0;
    const std::string message = describe(state_, -1);
    lua_pop(state_, 1);
    reportError(message, lastTraceback_);
    return 3;
}

void LuaStack::reportError(const std::string& message, const std::string& traceback) const {
    log("[LUA ERROR] %s", message.c_str());
    if (handler_) handler_(message, traceback);
    // Observers may add or remove entries while they run, so the loop walks a copy of the ids.
    std::vector<int> ids;
    for (const auto& entry : observers_) ids.push_back(entry.first);
    for (const int id : ids) {
        const auto found = observers_.find(id);
        if (found == observers_.end()) continue;  // removed by an earlier observer
        // Copied so that an observer which removes itself does not destroy the function being run.
        const ErrorObserver observer = found->second;
        observer(message);
    }
}

int LuaStack::addErrorObserver(ErrorObserver observer) {
    observers_[++lastObserverId_] = std::move(observer);
    return lastObserverId_;
}

std::string LuaStack::describe(lua_State* state, int index) {
    if (lua_type(state, index) == LUA_TSTRING || lua_type(state, index) == LUA_TNUMBER) {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return std::string(text, length);
    }
    return std::string("(error object is a ") + luaL_typename(state, index) + " value)";
}

int LuaStack::tracebackHandler(lua_State* state) {
    auto* stack = static_cast<LuaStack*>(lua_touserdata(state, lua_upvalueindex(1)));
    luaL_traceback(state, state, nullptr, 1);
    stack->lastTraceback_ = describe(state, -1);
    lua_pop(state, 1);
    return 1;  // the original error object
}

}  // namespace pf::lua
