/*
 * Turns the outcome of a bound call into a Lua result count or a Lua error, and registers bound
 * classes. Lua errors do not return to the caller, so they are raised here, after the call's own
 * values are destroyed.
 */
#include "Game/Script/BoundCall.h"

namespace qz {

int finishCall(lua_State* state, const BoundMethod& site, const CallOutcome& outcome) {
    switch (outcome.error) {
        case CallError::None:
            return outcome.results;
        case CallError::Receiver:
            return pf::lua::typeError(state, site.function);
        case CallError::Object:
            // lua_error adds no script position, unlike the luaL_error used for a wrong count.
            lua_pushfstring(state, "invalid 'cobj' in function '%s'", site.function);
            return lua_error(state);
        case CallError::Arguments:
            lua_pushfstring(state, "invalid arguments in function '%s'", site.function);
            return lua_error(state);
        case CallError::Count:
            break;
    }
    // luaL_error puts the script's position before the text.
    return luaL_error(state, "%s has wrong number of arguments: %d, was expecting %d \n", site.method,
                      outcome.given, outcome.expected);
}

void registerBoundClass(lua_State* state, const BoundClass& bound) {
    pf::lua::registerType(state, bound.luaType, bound.baseLuaType, bound.kind);
    // Stops at the row with a null name, so each table must end with one.
    for (const luaL_Reg* method = bound.methods; method->name; ++method)
        pf::lua::addFunction(state, bound.luaType, method->name, method->func);
    pf::lua::mapTypeName(bound.typeName, bound.luaType);
}

}  // namespace qz
