/*
 * Exposes engine objects and classes to Lua. A class is a Lua table that serves as both metatable
 * and method table, with its base class as its own metatable. An object is a userdata holding an
 * ObjectBox, cached by address so that one object keeps one userdata. registerType and addFunction
 * build the classes, pushObject wraps objects, and the read functions check arguments coming back.
 * When a reference-counted object is destroyed, a hook clears its boxes, so scripts that still
 * hold the userdata get null.
 */
#include "pf/lua/LuaBinding.h"

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "LuaEngineModules.h"
#include "pf/base/Log.h"
#include "pf/scene/Layer.h"
#include "pf/scene/Node.h"
#include "pf/scene/Scene.h"

namespace pf::lua {
namespace {

// The userdata of a pushed object.
struct ObjectBox {
    void* object;            // null once a reference-counted object was destroyed
    Ref* ref;                // its reference-counted base, or null
    void (*deleter)(void*);  // deletes an object Lua owns, else null
};

// Registry keys: the class tables by Lua name, and the userdata by object (weak values).
char g_typesKey = 0;
// Only the addresses of these two variables matter, as unique light userdata keys. Weak values let
// Lua collect a userdata even though the cache lists it.
char g_objectsKey = 0;
constexpr const char* kNameField = ".name";  // marks a class table, holds its Lua name
constexpr int kMaxBaseDepth = 64;            // a script may have made the base chain a cycle

std::unordered_map<std::string, std::string>& luaTypeNames() {
    static auto* names = new std::unordered_map<std::string, std::string>;  // lives for the process
    return *names;
}

// Reference-counted objects with a userdata: the state and object pointer to null.
std::unordered_multimap<Ref*, std::pair<lua_State*, void*>>& boundRefs() {
    static auto* refs = new std::unordered_multimap<Ref*, std::pair<lua_State*, void*>>;
    return *refs;
}

// Pushes the registry table under `key`, creating it (with `mode` as its __mode) when missing.
void pushRegistryTable(lua_State* state, char* key, const char* mode) {
    lua_pushlightuserdata(state, key);
    lua_rawget(state, LUA_REGISTRYINDEX);
    // An existing table is returned as it is and `mode` counts only at creation, so each use of a
    // key must pass the same mode.
    if (lua_istable(state, -1)) return;
    lua_pop(state, 1);
    lua_newtable(state);
    if (mode) {
        lua_newtable(state);
        lua_pushstring(state, mode);
        lua_setfield(state, -2, "__mode");
        lua_setmetatable(state, -2);
    }
    lua_pushlightuserdata(state, key);
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

// Pushes the class table of `luaName`, or nil when it is not registered.
void pushExistingClass(lua_State* state, const char* luaName) {
    pushRegistryTable(state, &g_typesKey, nullptr);
    lua_getfield(state, -1, luaName);
    lua_remove(state, -2);
}

// Pushes the class table of `luaName`, creating an empty one when missing.
void pushClass(lua_State* state, const char* luaName) {
    pushExistingClass(state, luaName);
    if (lua_istable(state, -1)) return;
    lua_pop(state, 1);
    lua_newtable(state);
    // Pointing __index at the table itself makes lookups on a userdata find methods here. A
    // missing key then continues to the base through this table's own metatable.
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    lua_pushstring(state, luaName);
    lua_setfield(state, -2, kNameField);
    pushRegistryTable(state, &g_typesKey, nullptr);
    lua_pushvalue(state, -2);
    lua_setfield(state, -2, luaName);
    lua_pop(state, 1);
}

// True when the table at `index` is a class table.
bool isClass(lua_State* state, int index) {
    if (!lua_istable(state, index)) return false;
    lua_pushstring(state, kNameField);
    // The key just pushed shifts relative indexes by one, so -1 becomes -2. The raw read keeps a
    // name inherited from a base class from counting.
    lua_rawget(state, index < 0 ? index - 1 : index);
    const bool named = lua_type(state, -1) == LUA_TSTRING;
    lua_pop(state, 1);
    return named;
}

// The box of the userdata at `index` when it is one of ours, else null.
ObjectBox* toBox(lua_State* state, int index) {
    // Light userdata is a separate Lua type and is turned away here, so the cast below is applied
    // only to full userdata.
    if (lua_type(state, index) != LUA_TUSERDATA || !lua_getmetatable(state, index)) return nullptr;
    const bool ours = isClass(state, -1);
    lua_pop(state, 1);
    return ours ? static_cast<ObjectBox*>(lua_touserdata(state, index)) : nullptr;
}

// __gc of plain types: deletes the object of a userdata that Lua owns.
int collectOwned(lua_State* state) {
    ObjectBox* box = toBox(state, 1);
    if (box && box->deleter && box->object) box->deleter(box->object);
    // Cleared so that a second call, for example from a script that reaches __gc, finds nothing to
    // delete.
    if (box) box->object = nullptr;
    return 0;
}

// Ref's destroy hook: nulls the userdata of the object in every state that got it.
void forgetRef(Ref* ref) {
    auto& refs = boundRefs();
    const auto range = refs.equal_range(ref);
    for (auto it = range.first; it != range.second; ++it) {
        lua_State* state = it->second.first;
        pushRegistryTable(state, &g_objectsKey, "v");
        lua_pushlightuserdata(state, it->second.second);
        lua_rawget(state, -2);
        // Gives null when Lua has already collected the userdata and the weak entry is gone.
        auto* box = static_cast<ObjectBox*>(lua_touserdata(state, -1));
        lua_pop(state, 1);
        // The address may since have been reused and cached for another object, so the box is
        // cleared only if it still belongs to this Ref.
        if (box && box->ref == ref) {
            box->object = nullptr;
            box->ref = nullptr;
            // Dropping the cache entry keeps a new object at the same address from being handed
            // the dead userdata.
            lua_pushlightuserdata(state, it->second.second);
            lua_pushnil(state);
            lua_rawset(state, -3);
        }
        lua_pop(state, 1);
    }
    refs.erase(range.first, range.second);
}

void rememberRef(lua_State* state, Ref* ref, void* object) {
    // The static makes this run once, on the first reference-counted object pushed.
    static const bool hooked = (Ref::setScriptDestroyHook(&forgetRef), true);
    (void)hooked;
    auto& refs = boundRefs();
    const auto range = refs.equal_range(ref);
    // An object can be pushed again after its userdata was collected, while its record stays until
    // destruction. Skipping the known pair keeps one record per state and pointer.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == std::make_pair(state, object)) return;
    refs.emplace(ref, std::make_pair(state, object));
    ref->markScriptBound();
}

// pf.log(text): one line in the engine log.
int pfLog(lua_State* state) {
    pf::log("%s", luaL_checkstring(state, 1));
    return 0;
}

constexpr luaL_Reg kPfFunctions[] = {
    {"log", &pfLog},
    {nullptr, nullptr},
};

// The engine's own user types, with the run-time types pushed as them.
void registerEngineTypes(lua_State* state) {
    // Each call stores its class in the table on top of the stack, which registerEngineModules has
    // left there as `pf`.
    registerType(state, "pf.Ref", nullptr, ObjectKind::Ref);
    registerType(state, "pf.Node", "pf.Ref", ObjectKind::Ref);
    registerType(state, "pf.Layer", "pf.Node", ObjectKind::Ref);
    registerType(state, "pf.Scene", "pf.Node", ObjectKind::Ref);
    mapTypeName(typeid(Node).name(), "pf.Node");
    mapTypeName(typeid(Layer).name(), "pf.Layer");
    mapTypeName(typeid(Scene).name(), "pf.Scene");
}

}  // namespace

// Leaves the module table on the stack for the caller to fill and pop. A global of that name that
// is not a table is replaced.
void openModule(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    if (lua_istable(state, -1)) return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_setglobal(state, name);
}

void registerEngineModules(lua_State* state) {
    openModule(state, "pf");
    // With a null name, luaL_register adds the functions to the table on top of the stack and
    // leaves it there.
    luaL_register(state, nullptr, kPfFunctions);
    registerEngineTypes(state);
    registerEventModule(state);
    registerTimerModule(state);
    registerJsonModule(state);
    registerNodeModule(state);
    lua_pop(state, 1);
}

// Expects the module table on top of the stack and leaves the stack as it was. Registering a name
// again works on the same class table, and a base that is not registered yet is created empty, to
// be filled in later.
void registerType(lua_State* state, const char* luaName, const char* baseLuaName, ObjectKind kind) {
    const int module = lua_gettop(state);
    pushClass(state, luaName);
    if (baseLuaName) {
        pushClass(state, baseLuaName);
        lua_setmetatable(state, -2);
    }
    // Ref classes get no __gc here, so collecting their userdata leaves the object alone.
    if (kind == ObjectKind::Plain) {
        lua_pushcfunction(state, &collectOwned);
        lua_setfield(state, -2, "__gc");
    }
    // The module gets the part after the last dot, so "pf.Node" is stored as `Node`. A name
    // without a dot is used whole.
    const char* dot = std::strrchr(luaName, '.');
    lua_setfield(state, module, dot ? dot + 1 : luaName);
}

// Creates the class table when it is missing, so methods may be added before the type is
// registered. Adding the same method name again replaces the earlier function.
void addFunction(lua_State* state, const char* luaName, const char* method, lua_CFunction function) {
    pushClass(state, luaName);
    lua_pushcfunction(state, function);
    lua_setfield(state, -2, method);
    lua_pop(state, 1);
}

void mapTypeName(const char* typeName, const char* luaName) { luaTypeNames()[typeName] = luaName; }

bool isUserType(lua_State* state, int index, const char* luaName) {
    if (!toBox(state, index)) return false;
    const int top = lua_gettop(state);
    // Made absolute before anything is pushed: with five values on the stack, -1 becomes 5.
    if (index < 0) index += top + 1;
    pushExistingClass(state, luaName);
    const int wanted = lua_gettop(state);
    lua_getmetatable(state, index);
    bool found = false;
    // Starts at the userdata's class and climbs from metatable to metatable. An unregistered
    // luaName leaves nil in `wanted`, which matches no table, so the result is false.
    for (int depth = 0; depth < kMaxBaseDepth && lua_istable(state, -1); ++depth) {
        found = lua_rawequal(state, -1, wanted) != 0;
        if (found || !lua_getmetatable(state, -1)) break;
    }
    // Drops whatever the walk pushed, however far it got.
    lua_settop(state, top);
    return found;
}

bool isClassTable(lua_State* state, int index, const char* luaName) {
    if (!lua_istable(state, index)) return false;
    pushExistingClass(state, luaName);
    const bool same = lua_rawequal(state, -1, index < 0 ? index - 1 : index) != 0;
    lua_pop(state, 1);
    return same;
}

// Null means either that the value is not one of our userdata or that its object is gone. It does
// not check the class, so use isUserType first when that matters.
void* toObject(lua_State* state, int index) {
    ObjectBox* box = toBox(state, index);
    return box ? box->object : nullptr;
}

int typeError(lua_State* state, const char* function) {
    lua_pushfstring(state, "#ferror in function '%s'.", function);
    // lua_error does not return. The int result only lets a binding function write `return
    // typeError(...)`.
    return lua_error(state);
}

bool readString(lua_State* state, int index, std::string* out) {
    // Numbers pass this test too, and lua_tolstring then turns the stack value itself into a
    // string. Do not use this on a key during lua_next.
    if (!lua_isstring(state, index)) return false;
    std::size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    // The explicit length keeps zero bytes inside the string.
    out->assign(text, length);
    return true;
}

bool readNumber(lua_State* state, int index, double* out) {
    // Lua also accepts strings that convert to a number, so "10" reads as 10.
    if (!lua_isnumber(state, index)) return false;
    *out = lua_tonumber(state, index);
    return true;
}

bool readInteger(lua_State* state, int index, long long* out) {
    double number = 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (!readNumber(state, index, &number) || !std::isfinite(number)) return false;
    number = std::trunc(number);
    // Truncation goes towards zero, so -3.9 gives -3. The lower bound is inclusive because -2^63
    // fits, while 2^63 is one more than the largest long long and must be refused before the cast.
    if (number < -kLimit || number >= kLimit) return false;
    *out = static_cast<long long>(number);
    return true;
}

bool readBoolean(lua_State* state, int index, bool* out) {
    // Takes only true and false. Lua's truthiness, by which 0 and "" count as true, is not
    // applied.
    if (!lua_isboolean(state, index)) return false;
    *out = lua_toboolean(state, index) != 0;
    return true;
}

bool readColor4B(lua_State* state, int index, Color4B* out) {
    if (!lua_istable(state, index)) return false;
    // The field reads below push values, which would shift a relative index.
    const int table = index < 0 ? lua_gettop(state) + index + 1 : index;
    std::uint8_t* channels[] = {&out->r, &out->g, &out->b, &out->a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        lua_getfield(state, table, names[i]);
        double value = 0;
        const bool read = readNumber(state, -1, &value) && !std::isnan(value);
        lua_pop(state, 1);
        // Each of the four channels is required. Those read before a failure have already been
        // written: {r = 10, g = 20} sets r and g and then returns false.
        if (!read) return false;
        *channels[i] = static_cast<std::uint8_t>(value <= 0 ? 0 : value >= 255 ? 255 : value);
    }
    return true;
}

bool readObject(lua_State* state, int index, const char* luaName, void** out) {
    // Nil is accepted as a null object, so a true result does not promise a usable pointer. The
    // same holds for a userdata whose object was destroyed: its class still matches, but its
    // pointer is null.
    if (lua_isnil(state, index)) {
        *out = nullptr;
        return true;
    }
    if (!isUserType(state, index, luaName)) return false;
    *out = toObject(state, index);
    return true;
}

namespace detail {

// Leaves exactly one value on the stack, the object's userdata. A cached userdata is reused, so
// pushing an object twice gives values that compare equal in Lua and share one box.
void pushObject(lua_State* state, void* object, Ref* ref, const char* typeName, const char* staticLuaName,
                void (*deleter)(void*)) {
    pushRegistryTable(state, &g_objectsKey, "v");
    lua_pushlightuserdata(state, object);
    lua_rawget(state, -2);
    if (lua_isuserdata(state, -1)) {
        lua_remove(state, -2);
        return;
    }
    lua_pop(state, 1);
    auto* box = static_cast<ObjectBox*>(lua_newuserdata(state, sizeof(ObjectBox)));
    *box = ObjectBox{object, ref, deleter};
    const auto& names = luaTypeNames();
    const auto mapped = names.find(typeName);
    // The run-time type decides the class when it is mapped: the type name of Layer gives
    // "pf.Layer" even if staticLuaName is "pf.Node". An unmapped type falls back to staticLuaName.
    pushClass(state, mapped != names.end() ? mapped->second.c_str() : staticLuaName);
    lua_setmetatable(state, -2);
    lua_pushlightuserdata(state, object);
    lua_pushvalue(state, -2);
    // At this point the stack holds the cache table, the userdata, the key and a copy of the
    // userdata, so the table is at -4.
    lua_rawset(state, -4);
    lua_remove(state, -2);
    // Only reference-counted objects are recorded, since the destroy hook reports nothing about
    // plain ones.
    if (ref) rememberRef(state, ref, object);
}

}  // namespace detail

}  // namespace pf::lua
