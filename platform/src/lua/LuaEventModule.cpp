// pf.addEventListener / pf.removeEventListener: custom events by name for scripts.

#include <lua.hpp>
#include <string>
#include <unordered_map>

#include "LuaEngineModules.h"
#include "LuaFunctionRef.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/scene/Director.h"

namespace pf::lua {
namespace {

// The listeners scripts added, by handle; each retained here so that a handle stays
// safe to remove even after the dispatcher let go of its listener.
std::unordered_map<lua_Integer, EventListenerCustom*>& listeners() {
    static auto* const byHandle = new std::unordered_map<lua_Integer, EventListenerCustom*>();
    return *byHandle;
}

lua_Integer g_nextHandle = 0;

// pf.addEventListener(name, fn) -> handle: fn() runs at every post of the custom event
// `name` (fixed priority 1) until pf.removeEventListener(handle).
int addEventListener(lua_State* state) {
    const std::string name = luaL_checkstring(state, 1);
    std::shared_ptr<LuaFunctionRef> function = LuaFunctionRef::fromArgument(state, 2);
    EventListenerCustom* listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        name, [function](EventCustom*) { function->call(); });
    listener->retain();
    const lua_Integer handle = ++g_nextHandle;
    listeners()[handle] = listener;
    lua_pushinteger(state, handle);
    return 1;
}

// pf.removeEventListener(handle): ends that listener; an unknown handle does nothing.
int removeEventListener(lua_State* state) {
    const lua_Integer handle = luaL_checkinteger(state, 1);
    const auto found = listeners().find(handle);
    if (found == listeners().end()) return 0;
    EventListenerCustom* listener = found->second;
    listeners().erase(found);
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener->release();
    return 0;
}

constexpr luaL_Reg kFunctions[] = {
    {"addEventListener", &addEventListener},
    {"removeEventListener", &removeEventListener},
    {nullptr, nullptr},
};

}  // namespace

void registerEventModule(lua_State* state) { luaL_register(state, nullptr, kFunctions); }

}  // namespace pf::lua
