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
// Copied, so a restricted chunk cannot change what the full state sees under these names
// (the modules' classes and functions themselves are shared).
constexpr const char* kCopiedLibraries[] = {"string", "table", "math", "qz", "pf"};
constexpr const char* kRestrictedOs[] = {"time", "clock"};

enum class ModuleLoad { Loaded, Missing, Broken };

// Reads `path` through FileUtils and loads it as chunk "@" + path in `mode` (null: text
// or bytecode). Pushes the chunk, or a message saying what went wrong.
ModuleLoad loadModuleFile(lua_State* state, const std::string& path, const char* mode) {
    std::vector<std::uint8_t> data;
    if (!FileUtils::getInstance()->readFile(path, &data)) {
        lua_pushfstring(state, "no file '%s' in the search paths", path.c_str());
        return ModuleLoad::Missing;
    }
    const std::string chunk = "@" + path;
    const char* text = reinterpret_cast<const char*>(data.data());
    return luaL_loadbufferx(state, text, data.size(), chunk.c_str(), mode) == 0 ? ModuleLoad::Loaded
                                                                                : ModuleLoad::Broken;
}

int moduleLoadError(lua_State* state, const char* name, const std::string& path) {
    return luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", name, path.c_str(),
                      lua_tostring(state, -1));
}

// package.loaders entry: "a.b" is read as "a/b.lua" through FileUtils.
int fileUtilsLoader(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    std::string path = name;
    std::replace(path.begin(), path.end(), '.', '/');
    path += ".lua";
    switch (loadModuleFile(state, path, nullptr)) {
        case ModuleLoad::Loaded:
            return 1;
        case ModuleLoad::Missing:
            lua_pushfstring(state, "\n\t%s", lua_tostring(state, -1));
            return 1;
        case ModuleLoad::Broken:
            break;
    }
    return moduleLoadError(state, name, path);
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

// The file a restricted require reads for `name` ("a.b" or "a/b" -> "a/b.lua"), or ""
// when the name is empty, absolute, has a drive prefix, a "\\", a control byte or an
// empty or ".." segment: such a name could leave the search paths.
std::string restrictedModulePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '.') return "";
    for (const char c : name) {
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return "";
    }
    std::string path = name;
    std::replace(path.begin(), path.end(), '.', '/');
    if (path.back() == '/' || path.find("//") != std::string::npos) return "";
    return path + ".lua";
}

int g_loadingMarker = 0;  // its address marks a module whose chunk is still running

// require of a restricted environment (upvalue 1: the environment, upvalue 2: its
// loaded modules): Lua text from the search paths, run in the same environment, run
// once and cached for that environment only.
int restrictedRequire(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    lua_settop(state, 1);
    const int loaded = lua_upvalueindex(2);
    lua_getfield(state, loaded, name);
    if (lua_touserdata(state, -1) == &g_loadingMarker) {
        return luaL_error(state, "module '%s' requires itself while loading", name);
    }
    if (!lua_isnil(state, -1)) return 1;
    lua_pop(state, 1);
    const std::string path = restrictedModulePath(name);
    if (path.empty()) return luaL_error(state, "module name '%s' leaves the search paths", name);
    const ModuleLoad result = loadModuleFile(state, path, "t");
    if (result == ModuleLoad::Missing) {
        return luaL_error(state, "module '%s' not found: %s", name, lua_tostring(state, -1));
    }
    if (result == ModuleLoad::Broken) return moduleLoadError(state, name, path);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_setfenv(state, -2);
    lua_pushlightuserdata(state, &g_loadingMarker);
    lua_setfield(state, loaded, name);
    lua_pushvalue(state, 1);
    if (lua_pcall(state, 1, 1, 0) != 0) {
        lua_pushnil(state);
        lua_setfield(state, loaded, name);  // a later require tries again
        return lua_error(state);
    }
    if (lua_isnil(state, -1)) lua_pushboolean(state, 1);
    lua_pushvalue(state, -1);
    lua_setfield(state, loaded, name);
    return 1;
}

// Loads text as a chunk bound to the environment in upvalue 1: the chunk, or nil and
// the message (bytecode is refused).
int pushTextChunk(lua_State* state, const char* text, std::size_t size, const char* chunk) {
    if (luaL_loadbufferx(state, text, size, chunk, "t") != 0) {
        lua_pushnil(state);
        lua_insert(state, -2);
        return 2;
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_setfenv(state, -2);
    return 1;
}

// loadstring(text [, chunkname]) of a restricted environment.
int restrictedLoadstring(lua_State* state) {
    std::size_t size = 0;
    const char* text = luaL_checklstring(state, 1, &size);
    return pushTextChunk(state, text, size, luaL_optstring(state, 2, text));
}

// load(text or reader [, chunkname]) of a restricted environment; mode and environment
// arguments are ignored: the chunk is always text bound to this environment.
int restrictedLoad(lua_State* state) {
    if (lua_type(state, 1) == LUA_TSTRING) return restrictedLoadstring(state);
    luaL_checktype(state, 1, LUA_TFUNCTION);
    const char* chunk = luaL_optstring(state, 2, "=(load)");
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (;;) {
        lua_pushvalue(state, 1);
        lua_call(state, 0, 1);
        if (lua_isnil(state, -1) || (lua_isstring(state, -1) && lua_objlen(state, -1) == 0)) break;
        if (!lua_isstring(state, -1)) return luaL_error(state, "reader function must return a string");
        luaL_addvalue(&buffer);
    }
    lua_pop(state, 1);
    luaL_pushresult(&buffer);
    std::size_t size = 0;
    const char* text = lua_tolstring(state, -1, &size);
    return pushTextChunk(state, text, size, chunk);
}

// Adds require, load and loadstring bound to the environment at the absolute `env`.
void addRestrictedLoaders(lua_State* state, int env) {
    lua_pushvalue(state, env);
    lua_newtable(state);  // this environment's loaded modules
    lua_pushcclosure(state, &restrictedRequire, 2);
    lua_setfield(state, env, "require");
    lua_pushvalue(state, env);
    lua_pushcclosure(state, &restrictedLoad, 1);
    lua_setfield(state, env, "load");
    lua_pushvalue(state, env);
    lua_pushcclosure(state, &restrictedLoadstring, 1);
    lua_setfield(state, env, "loadstring");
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
        if (lua_istable(state, -1)) {
            pushTableCopy(state, lua_gettop(state));
            lua_setfield(state, env, name);
        }
        lua_pop(state, 1);
    }
    lua_getfield(state, globals, "os");
    lua_newtable(state);
    copyFields(state, lua_gettop(state) - 1, lua_gettop(state), kRestrictedOs, std::size(kRestrictedOs));
    lua_setfield(state, env, "os");
    lua_pop(state, 1);
    lua_pop(state, 1);  // globals
    addRestrictedLoaders(state, env);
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
