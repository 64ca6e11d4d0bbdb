// pf.decodeJson: reply bodies as Lua values, parsed by the engine's bounded routine.

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <lua.hpp>

#include "LuaEngineModules.h"
#include "pf/base/JsonParse.h"

namespace pf::lua {
namespace {

void pushValue(lua_State* state, const rapidjson::Value& value);

void pushObject(lua_State* state, const rapidjson::Value& value) {
    lua_createtable(state, 0, static_cast<int>(value.MemberCount()));
    // Among members with the same name the last non-null one wins: {"a":1,"a":null} leaves a = 1.
    for (const auto& member : value.GetObject()) {
        if (member.value.IsNull()) continue;  // a nil field is an absent one
        lua_pushlstring(state, member.name.GetString(), member.name.GetStringLength());
        pushValue(state, member.value);
        lua_rawset(state, -3);
    }
}

void pushArray(lua_State* state, const rapidjson::Value& value) {
    lua_createtable(state, static_cast<int>(value.Size()), 0);
    int index = 0;
    for (const rapidjson::Value& element : value.GetArray()) {
        pushValue(state, element);
        // A null element still uses up its index: [1,null,3] fills 1 and 3 and leaves a hole at 2,
        // so # is not a reliable length for such a table.
        lua_rawseti(state, -2, ++index);
    }
}

// Objects become tables by name, arrays tables from 1; null becomes nil.
void pushValue(lua_State* state, const rapidjson::Value& value) {
    // Each level of nesting leaves its table, and in an object also the key, on the stack during
    // the recursion, so every level has to ask for room.
    luaL_checkstack(state, 4, "JSON nested too deep");
    if (value.IsObject()) return pushObject(state, value);
    if (value.IsArray()) return pushArray(state, value);
    if (value.IsString()) return lua_pushlstring(state, value.GetString(), value.GetStringLength());
    if (value.IsBool()) return lua_pushboolean(state, value.GetBool());
    // Integers pass through double as well, so those beyond 2^53 can be rounded: 9007199254740993
    // arrives as 9007199254740992.
    if (value.IsNumber()) return lua_pushnumber(state, value.GetDouble());
    lua_pushnil(state);
}

// pf.decodeJson(text) -> value, or nil and the parser's message.
int decodeJson(lua_State* state) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = parseJson(&document, text, length);
    if (parsed.IsError()) {
        lua_pushnil(state);
        lua_pushfstring(state, "JSON error at %d: %s", static_cast<int>(parsed.Offset()),
                        rapidjson::GetParseError_En(parsed.Code()));
        // The text "null" also decodes to nil but returns one value, so only the message tells a
        // failure from a null document.
        return 2;
    }
    pushValue(state, document);
    return 1;
}

constexpr luaL_Reg kFunctions[] = {
    {"decodeJson", &decodeJson},
    {nullptr, nullptr},
};

}  // namespace

void registerJsonModule(lua_State* state) { luaL_register(state, nullptr, kFunctions); }

}  // namespace pf::lua
