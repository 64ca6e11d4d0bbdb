// Cost of the "qz" bindings to a script: 1000 calls of a bound getter on a kept object,
// and 1000 fetches of a bound singleton (its one userdata found again each time). A bonus
// script calls a handful per frame, so each call should stay well under a microsecond.

#include <benchmark/benchmark.h>

#include "Game/Script/QzLuaBindings.h"
#include "pf/lua/LuaEngine.h"

namespace {

constexpr int kCalls = 1000;

void runEach(benchmark::State& state, const char* loop) {
    auto* engine = pf::lua::LuaEngine::getInstance();
    lua_State* L = engine->getLuaStack()->getLuaState();
    pf::lua::registerEngineModules(L);
    register_all_qz_custom(L);
    luaL_loadstring(L, loop);
    const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        lua_pushinteger(L, kCalls);
        if (lua_pcall(L, 1, 0, 0) != 0) {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    luaL_unref(L, LUA_REGISTRYINDEX, chunk);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_BoundGetter(benchmark::State& state) {
    runEach(state,
            "local n = ... local sound = qz.SoundManager:getInstance()\n"
            "for i = 1, n do sound:getMusic() end");
}
BENCHMARK(BM_BoundGetter);

void BM_BoundSingleton(benchmark::State& state) {
    runEach(state, "local n = ... for i = 1, n do qz.GameUIGlobal:getInstance() end");
}
BENCHMARK(BM_BoundSingleton);

}  // namespace
