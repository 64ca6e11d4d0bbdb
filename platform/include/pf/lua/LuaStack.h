#pragma once
// The script engine's Lua state and the one route every Lua error takes: logged as
// "[LUA ERROR] %s" and handed to the exception handler with its traceback, after
// which the game goes on. Main thread only.

#include <functional>
#include <map>
#include <string>

struct lua_State;

namespace pf::lua {

// Receives every Lua error: the message and the traceback ("" when there is none).
using ExceptionHandler = std::function<void(const std::string& message, const std::string& traceback)>;
// Told of every Lua error's message, after the exception handler.
using ErrorObserver = std::function<void(const std::string& message)>;

class LuaStack {
public:
    // Opens a state with the standard libraries; the stack owns it and never closes it.
    LuaStack();
    LuaStack(const LuaStack&) = delete;
    LuaStack& operator=(const LuaStack&) = delete;

    lua_State* getLuaState() const { return state_; }

    // Calls the function lying below numArgs arguments on top of the stack under a
    // traceback handler. Returns 0 with numResults results pushed, or 3 after a
    // runtime error, which is reported and leaves nothing pushed.
    int executeFunction(int numArgs, int numResults = 0);
    // Logs "[LUA ERROR] <message>", passes message and traceback to the handler, then the
    // message to each observer registered when the report began, in registration order.
    void reportError(const std::string& message, const std::string& traceback) const;
    // Adds an observer of every later error; returns its id (> 0) for removeErrorObserver.
    int addErrorObserver(ErrorObserver observer);
    // Ends that observer, at once (also during a report); an unknown id does nothing.
    void removeErrorObserver(int id) { observers_.erase(id); }
    // Replaces the exception handler (an empty function removes it). Takes effect for
    // the next error.
    void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }

    // The text of the value at `index`: a string or number as is, otherwise a note of
    // its type (error objects need not be strings).
    static std::string describe(lua_State* state, int index);

private:
    static int tracebackHandler(lua_State* state);

    lua_State* state_;
    ExceptionHandler handler_;
    std::map<int, ErrorObserver> observers_;
    int lastObserverId_ = 0;
    std::string lastTraceback_;  // filled by tracebackHandler during executeFunction
};

}  // namespace pf::lua
