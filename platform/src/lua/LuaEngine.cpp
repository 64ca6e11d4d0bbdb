#include "pf/lua/LuaEngine.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pf/files/FileUtils.h"

namespace pf::lua {
namespace {

LuaEngine* g_scriptEngine = nullptr;

constexpr const char* kRestrictedBase[] = {
    "assert", "error",  "ipairs",   "next",     "pairs", "pcall",  "print",  "rawequal",     "rawget",
    "rawset", "select", "tonumber", "tostring", "type",  "unpack", "xpcall", "setmetatable", "_VERSION",
};
constexpr const char* kCopiedLibraries[] = {"string", "table", "math"};
constexpr const char* kRestrictedOs[] = {"time", "clock", "date"};
constexpr const char* kSharedModules[] = {"qz", "pf"};

// package.loaders entry: "a.b" is read as "a/b.lua" through FileUtils.
int fileUtilsLoader(lua_State* state) {
    std::string path = luaL_checkstring(state, 1);
    std::replace(path.begin(), path.end(), '.', '/');
    path += ".lua";
    std::vector<std::uint8_t> data;
    if (!FileUtils::getInstance()->readFile(path, &data)) {
        lua_pushfstring(state, "\n\tno file '%s' in the search paths", path.c_str());
        return 1;
    }
    const std::string chunk = "@" + path;
    if (luaL_loadbuffer(state, reinterpret_cast<const char*>(data.data()), data.size(), chunk.c_str()) != 0) {
        return luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", lua_tostring(state, 1),
                          path.c_str(), lua_tostring(state, -1));
    }
    return 1;
}

void installLoader(lua_State* state) {
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "loaders");
    const int count = static_cast<int>(lua_objlen(state, -1));
    for (int i = count; i >= 1; --i) {
        lua_rawgeti(state, -1, i);
        lua_rawseti(state, -2, i + 1);
    }
    lua_pushcfunction(state, &fileUtilsLoader);
    lua_rawseti(state, -2, 1);
    lua_pop(state, 2);
}

// getmetatable that hides the shared string metatable, so a restricted chunk cannot
// reach (and change) the global string library through it.
int restrictedGetmetatable(lua_State* state) {
    luaL_checkany(state, 1);
    if (lua_type(state, 1) == LUA_TSTRING || !lua_getmetatable(state, 1)) {
        lua_pushnil(state);
        return 1;
    }
    luaL_getmetafield(state, 1, "__metatable");  // a protected metatable answers its field
    return 1;
}

// Copies the fields `names` of the table at `from` into the table at `to`.
void copyFields(lua_State* state, int from, int to, const char* const* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        lua_getfield(state, from, names[i]);
        lua_setfield(state, to, names[i]);
    }
}

// Pushes a shallow copy of the table at the absolute `index` (an empty table when it is none).
void pushTableCopy(lua_State* state, int index) {
    lua_newtable(state);
    if (!lua_istable(state, index)) return;
    lua_pushnil(state);
    while (lua_next(state, index) != 0) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, -4);
    }
}

void pushRestrictedEnvironment(lua_State* state) {
    lua_newtable(state);
    const int env = lua_gettop(state);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    const int globals = lua_gettop(state);
    copyFields(state, globals, env, kRestrictedBase, std::size(kRestrictedBase));
    lua_pushcfunction(state, &restrictedGetmetatable);
    lua_setfield(state, env, "getmetatable");
    for (const char* name : kCopiedLibraries) {
        lua_getfield(state, globals, name);
        pushTableCopy(state, lua_gettop(state));
        lua_setfield(state, env, name);
        lua_pop(state, 1);
    }
    lua_getfield(state, globals, "os");
    lua_newtable(state);
    copyFields(state, lua_gettop(state) - 1, lua_gettop(state), kRestrictedOs, std::size(kRestrictedOs));
    lua_setfield(state, env, "os");
    lua_pop(state, 1);
    copyFields(state, globals, env, kSharedModules, std::size(kSharedModules));
    lua_pop(state, 1);  // globals
}

}  // namespace

LuaEngine* LuaEngine::getInstance() {
    static LuaEngine* instance = new LuaEngine;  // never destroyed: the state stays open
    return instance;
}

LuaEngine* LuaEngine::getScriptEngine() { return g_scriptEngine; }

LuaEngine::LuaEngine() { installLoader(stack_.getLuaState()); }

void LuaEngine::setAsScriptEngine() { g_scriptEngine = this; }

int LuaEngine::executeScriptFile(const std::string& path) {
    std::vector<std::uint8_t> data;
    if (!FileUtils::getInstance()->readFile(path, &data)) {
        stack_.reportError("cannot open " + path, "");
        return 1;
    }
    const std::string chunk = "@" + path;
    lua_State* state = stack_.getLuaState();
    return runLoaded(
        luaL_loadbuffer(state, reinterpret_cast<const char*>(data.data()), data.size(), chunk.c_str()));
}

int LuaEngine::executeString(const std::string& code, const std::string& chunk, Env env) {
    lua_State* state = stack_.getLuaState();
    const int status = luaL_loadbufferx(state, code.data(), code.size(), chunk.c_str(), "t");
    if (status == 0 && env == Env::Restricted) {
        pushRestrictedEnvironment(state);
        lua_setfenv(state, -2);
    }
    return runLoaded(status);
}

int LuaEngine::runLoaded(int loadStatus) {
    lua_State* state = stack_.getLuaState();
    if (loadStatus != 0) {
        const std::string message = LuaStack::describe(state, -1);
        lua_pop(state, 1);
        stack_.reportError(message, "");
        return 2;
    }
    return stack_.executeFunction(0, 0);
}

}  // namespace pf::lua
