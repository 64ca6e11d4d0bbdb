// The bonus replies a bonus script reads: any body through pf.decodeJson, and the value
// walked the way the development template walks it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pf/lua/LuaEngine.h"

namespace {

constexpr const char* kReader =
    "local reply = pf.decodeJson(...)\n"
    "if type(reply) == 'table' and type(reply.value) == 'table' then\n"
    "  local _ = tonumber(reply.value.Win), tonumber(reply.value.FailedCount), reply.value.Special\n"
    "end";

lua_State* preparedState() {
    static lua_State* const state = [] {
        lua_State* s = pf::lua::LuaEngine::getInstance()->getLuaStack()->getLuaState();
        pf::lua::registerEngineModules(s);
        return s;
    }();
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lua_State* state = preparedState();
    const int top = lua_gettop(state);
    luaL_loadstring(state, kReader);
    lua_pushlstring(state, reinterpret_cast<const char*>(data), size);
    lua_pcall(state, 1, 0, 0);
    lua_settop(state, top);
    return 0;
}
