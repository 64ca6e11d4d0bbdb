// pf.schedule / pf.scheduleOnce / pf.unschedule: timers for scripts on the director's
// scheduler, under the rules of Scheduler (driven time, never paused).

#include <lua.hpp>
#include <string>

#include "LuaEngineModules.h"
#include "LuaFunctionRef.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scheduler.h"

namespace pf::lua {
namespace {

char g_timerTarget = 0;  // the scheduler target of every script timer
lua_Integer g_nextTimer = 0;

std::string timerKey(lua_Integer id) { return "pf.lua.timer." + std::to_string(id); }

float checkSeconds(lua_State* state, int index) {
    const lua_Number seconds = luaL_checknumber(state, index);
    luaL_argcheck(state, seconds >= 0, index, "seconds must not be negative");
    return static_cast<float>(seconds);
}

// pf.schedule(fn, interval) -> id: fn(dt) every `interval` seconds until pf.unschedule(id).
int schedule(lua_State* state) {
    const float interval = checkSeconds(state, 2);
    std::shared_ptr<LuaFunctionRef> function = LuaFunctionRef::fromArgument(state, 1);
    const lua_Integer id = ++g_nextTimer;
    Director::getInstance()->getScheduler()->schedule(
        [function](float dt) {
            function->call([dt](lua_State* s) {
                lua_pushnumber(s, dt);
                return 1;
            });
        },
        &g_timerTarget, interval, false, timerKey(id));
    lua_pushinteger(state, id);
    return 1;
}

// pf.scheduleOnce(fn, delay) -> id: fn() once, `delay` seconds later, unless unscheduled.
int scheduleOnce(lua_State* state) {
    const float delay = checkSeconds(state, 2);
    std::shared_ptr<LuaFunctionRef> function = LuaFunctionRef::fromArgument(state, 1);
    const lua_Integer id = ++g_nextTimer;
    Director::getInstance()->getScheduler()->scheduleOnce([function](float) { function->call(); },
                                                          &g_timerTarget, delay, timerKey(id));
    lua_pushinteger(state, id);
    return 1;
}

// pf.unschedule(id): the timer never fires again; an unknown id does nothing.
int unschedule(lua_State* state) {
    Director::getInstance()->getScheduler()->unschedule(timerKey(luaL_checkinteger(state, 1)),
                                                        &g_timerTarget);
    return 0;
}

constexpr luaL_Reg kFunctions[] = {
    {"schedule", &schedule},
    {"scheduleOnce", &scheduleOnce},
    {"unschedule", &unschedule},
    {nullptr, nullptr},
};

}  // namespace

void registerTimerModule(lua_State* state) { luaL_register(state, nullptr, kFunctions); }

}  // namespace pf::lua
