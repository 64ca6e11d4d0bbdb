#pragma once
// The parts of the engine's Lua module "pf" beyond pf.log, each registered into the
// module table on top of the stack (left there). Main thread only.
//
//   events:    pf.addEventListener(name, fn) -> handle, pf.removeEventListener(handle)
//   timers:    pf.schedule(fn, interval) -> id, pf.scheduleOnce(fn, delay) -> id,
//              pf.unschedule(id)
//   JSON:      pf.decodeJson(text) -> value | nil, message
//   nodes:     pf.loadLayout(file) -> node; node:addChild(child), node:getChildByName(name);
//              widget:addClickEventListener(fn); button:setTitleText(text);
//              text:setString(text) (the engine types must be registered first)

struct lua_State;

namespace pf::lua {

void registerEventModule(lua_State* state);
void registerTimerModule(lua_State* state);
void registerJsonModule(lua_State* state);
void registerNodeModule(lua_State* state);

}  // namespace pf::lua
