#pragma once
// Crash-reporter stand-in's Lua hook: routes the script engine's errors to the records.

namespace pf {

namespace lua {
class LuaEngine;
}

class BuglyLuaAgent {
public:
    // Records {"registerLuaExceptionHandler", []} and installs the engine's exception
    // handler: from now on every Lua error that reaches `engine` is recorded as
    // {"lua", [message, traceback]}. A null engine is recorded and installs nothing.
    static void registerLuaExceptionHandler(lua::LuaEngine* engine);
};

}  // namespace pf
