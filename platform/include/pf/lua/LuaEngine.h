#pragma once
// The script engine (LuaJIT, Lua 5.1 API): one Lua state for the whole process, a
// module loader over FileUtils, and script runs that report errors instead of
// stopping the game. Main thread only.
//
// Result codes of every run: 0 success, 1 missing file, 2 syntax error, 3 runtime
// error. Each failure logs "[LUA ERROR] %s" and reaches the exception handler.

#include <lua.hpp>
#include <string>

#include "pf/lua/LuaBinding.h"
#include "pf/lua/LuaStack.h"

namespace pf::lua {

// Where a chunk run by executeString finds its globals.
enum class Env {
    Global,      // the state's global table
    Restricted,  // a fresh table per run: base functions without loadfile, dofile,
                 // getfenv/setfenv, collectgarbage or _G, and a getmetatable that hides the
                 // shared string metatable; copies of string, table and math; os.time and
                 // os.clock only; copies of the modules qz and pf when registered; a load and
                 // loadstring of text only, and a require of Lua text from the search paths
                 // (no absolute name, no ".."), both bound to the same table; require caches
                 // its modules in that table's run only
};

class LuaEngine {
public:
    // The process-wide engine, created on first use (state opened, module loader
    // installed); never destroyed.
    static LuaEngine* getInstance();
    // The engine registered by setAsScriptEngine(), or null before that.
    static LuaEngine* getScriptEngine();

    // Makes this engine the one the rest of the engine hands Lua callbacks to.
    void setAsScriptEngine();
    LuaStack* getLuaStack() { return &stack_; }

    // Reads path through FileUtils (packs, search paths), loads it with chunk name
    // "@" + path and runs it. Missing file logs "[LUA ERROR] cannot open <path>".
    int executeScriptFile(const std::string& path);
    // Loads code as text only (no bytecode) under the chunk name and runs it.
    int executeString(const std::string& code, const std::string& chunk = "[string]", Env env = Env::Global);
    // Every later Lua error is also passed to handler (the crash reporter installs one).
    void setExceptionHandler(ExceptionHandler handler) { stack_.setExceptionHandler(std::move(handler)); }

private:
    LuaEngine();
    // Runs the chunk on top of the stack (or reports its load error): the 0/2/3 codes.
    int runLoaded(int loadStatus);

    LuaStack stack_;
};

}  // namespace pf::lua
