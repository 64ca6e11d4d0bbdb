#pragma once
// Helpers for exposing C++ to Lua: modules, user types with their bases and methods, the
// conversion of objects to Lua values and back, and the argument readers of bound
// functions. Main thread only.
//
// A user type is a class table kept in the registry under its Lua name ("pf.Node",
// "SoundManager"); it is the metatable of its objects' userdata and looks up what it
// lacks in its base's class table. The engine's own types are "pf.Ref", "pf.Node"
// (base "pf.Ref"), "pf.Layer" and "pf.Scene" (base "pf.Node").
//
// Ownership: a pushed object's userdata does not own it, except one pushed with
// pushOwnedObject, which is deleted when Lua collects its userdata. A reference-counted
// object (pf::Ref, also reached through another base) that is destroyed nulls its
// userdata, so later calls find no object. No class gets a collector of its own.

#include <cstdint>
#include <lua.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "pf/base/Geometry.h"
#include "pf/base/Ref.h"

namespace pf::lua {

// How objects of a user type live: engine reference counting, or plain C++ objects.
enum class ObjectKind { Ref, Plain };

// Pushes the global table `name`, creating it when missing (an existing non-table
// value is replaced by a table).
void openModule(lua_State* state, const char* name);

// Registers the engine's own Lua module "pf" and its user types: pf.log(text) prints text to the engine log;
// custom events by name, timers, JSON decoding, layouts and nodes as listed in
// src/lua/LuaEngineModules.h. Calling it again leaves one module. Leaves the stack as it
// was.
void registerEngineModules(lua_State* state);

// Registers the user type `luaName` with base `baseLuaName` (null: none; a base not yet
// registered is created empty) and stores its class table in the module table on top of
// the stack, under the part of `luaName` after its last '.'. A type registered again
// keeps its methods. Leaves the stack as it was.
void registerType(lua_State* state, const char* luaName, const char* baseLuaName, ObjectKind kind);
// Sets `method` of the class table of `luaName` (registered first when needed) to `function`.
void addFunction(lua_State* state, const char* luaName, const char* method, lua_CFunction function);
// Records that C++ objects whose run-time type name is `typeName` (typeid(T).name()) are
// pushed with the Lua type `luaName`.
void mapTypeName(const char* typeName, const char* luaName);

// True when the value at `index` is a userdata of `luaName` or of a type derived from it.
bool isUserType(lua_State* state, int index, const char* luaName);
// True when the value at `index` is the class table of exactly `luaName`.
bool isClassTable(lua_State* state, int index, const char* luaName);
// The object of the userdata at `index`; null for anything else and for a destroyed object.
void* toObject(lua_State* state, int index);

// Raises the Lua error "#ferror in function '<function>'." as it stands, without the
// script position (never returns).
int typeError(lua_State* state, const char* function);

// Argument readers: true with *out set when the value at `index` converts.
// A string, or a number (as Lua prints it).
bool readString(lua_State* state, int index, std::string* out);
// A number, or a string holding one.
bool readNumber(lua_State* state, int index, double* out);
// A finite number within 64 bits, cut to its integer part.
bool readInteger(lua_State* state, int index, long long* out);
// A boolean, nothing else.
bool readBoolean(lua_State* state, int index, bool* out);
// A table whose r, g, b and a are numbers; each is clamped to 0..255.
bool readColor4B(lua_State* state, int index, Color4B* out);
// nil (a null object) or a userdata of `luaName` (its object, null when destroyed).
bool readObject(lua_State* state, int index, const char* luaName, void** out);

namespace detail {

// Pushes the one userdata of `object` (creating it with the Lua type mapped for
// `typeName`, else `staticLuaName`); `ref` is its reference-counted base or null;
// `deleter` (or null) deletes an object that Lua owns.
void pushObject(lua_State* state, void* object, Ref* ref, const char* typeName, const char* staticLuaName,
                void (*deleter)(void*));

template <class T>
Ref* refOf(T* object) {
    if constexpr (std::is_base_of_v<Ref, T>) {
        return object;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<Ref*>(object);
    } else {
        return nullptr;
    }
}

}  // namespace detail

// Pushes `object` as a userdata (nil when null): with the Lua type mapped for its run-time
// type, else `staticLuaName`. One object always yields the same userdata while Lua keeps it.
template <class T>
void pushObject(lua_State* state, T* object, const char* staticLuaName) {
    if (!object) {
        lua_pushnil(state);
        return;
    }
    detail::pushObject(state, object, detail::refOf(object), typeid(*object).name(), staticLuaName, nullptr);
}

// As pushObject, for a new plain object that Lua owns: it is deleted when Lua collects
// its userdata.
template <class T>
void pushOwnedObject(lua_State* state, T* object, const char* staticLuaName) {
    detail::pushObject(state, object, nullptr, typeid(*object).name(), staticLuaName,
                       [](void* owned) { delete static_cast<T*>(owned); });
}

}  // namespace pf::lua
