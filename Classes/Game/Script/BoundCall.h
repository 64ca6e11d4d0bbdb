#pragma once
// The common work of every "qz" binding: checks the receiver, counts and converts the
// arguments, calls the operation, pushes its result, and raises the binding errors:
//   "#ferror in function '<function>'."            the receiver is not of the class
//                                                   (for static operations: not the class table)
//   "invalid 'cobj' in function '<function>'"      the receiver's object is gone
//   "invalid arguments in function '<function>'"   an argument does not convert
//   "<Class:method> has wrong number of arguments: <given>, was expecting <expected> \n",
//                                                   after the script position (luaL_error)
// Errors are raised only after every C++ value of the call is gone. Main thread only.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "pf/base/Geometry.h"
#include "pf/base/Log.h"
#include "pf/lua/LuaBinding.h"

namespace qz {

// The names of one bound operation.
struct BoundMethod {
    const char* luaType;     // the class's Lua type, e.g. "SoundManager"
    const char* function;    // e.g. "lua_qz_custom_SoundManager_playButtonPressed"
    const char* method;      // e.g. "SoundManager:playButtonPressed"
    const char* objectType;  // the Lua type of an object argument or result, or null
};

// The names of `Class`'s bound `method`, with the Lua type of its object argument or
// result when it has one.
#define QZ_BOUND(Class, method, ...) \
    ::qz::BoundMethod { #Class, "lua_qz_custom_" #Class "_" #method, #Class ":" #method, __VA_ARGS__ }

// Defines the binding lua_qz_custom_<Class>_<method> of an instance operation (see
// callMethod) or a static one (see callStatic); objectType is the Lua type of its object
// argument or result, or nullptr.
#define QZ_METHOD(Class, method, operation, objectType)                                 \
    int lua_qz_custom_##Class##_##method(lua_State* state) {                            \
        return ::qz::callMethod<operation>(state, QZ_BOUND(Class, method, objectType)); \
    }
#define QZ_STATIC(Class, method, operation, objectType)                                 \
    int lua_qz_custom_##Class##_##method(lua_State* state) {                            \
        return ::qz::callStatic<operation>(state, QZ_BOUND(Class, method, objectType)); \
    }
// Defines lua_qz_custom_<Class>_finalize: logs "luabindings: finalizing LUA object
// (<Class>)" and returns 0.
#define QZ_FINALIZER(Class)                                           \
    int lua_qz_custom_##Class##_finalize(lua_State*) {                \
        ::pf::log("luabindings: finalizing LUA object (" #Class ")"); \
        return 0;                                                     \
    }

// A new plain object that Lua owns once pushed.
template <class T>
struct Owned {
    T* object;
};

// A new plain object owned by Lua: a script's "new" of a class that is not reference-counted.
template <class T>
Owned<T> newOwned() {
    return {new T()};
}

// A new reference-counted object, autoreleased and not initialised: a script's "new".
template <class T>
T* newAutoreleased() {
    auto* object = new T();
    object->autorelease();
    return object;
}

enum class CallError { None, Receiver, Object, Arguments, Count };

struct CallOutcome {
    CallError error = CallError::None;
    int results = 0;
    int given = 0;
    int expected = 0;
};

// Raises the error of `outcome` for `site`, or returns its result count.
int finishCall(lua_State* state, const BoundMethod& site, const CallOutcome& outcome);

// One bound class: its Lua type with its base, its C++ run-time type and its methods.
struct BoundClass {
    const char* luaType;
    const char* baseLuaType;  // null: none
    pf::lua::ObjectKind kind;
    const char* typeName;     // typeid(Class).name()
    const luaL_Reg* methods;  // ends with {nullptr, nullptr}
};

// Registers `bound` in the module table on top of the stack and records its run-time type.
void registerBoundClass(lua_State* state, const BoundClass& bound);

namespace detail {

inline bool readArgument(lua_State* state, int index, const BoundMethod&, std::string* out) {
    return pf::lua::readString(state, index, out);
}
inline bool readArgument(lua_State* state, int index, const BoundMethod&, float* out) {
    double number = 0;
    if (!pf::lua::readNumber(state, index, &number)) return false;
    *out = static_cast<float>(number);
    return true;
}
inline bool readArgument(lua_State* state, int index, const BoundMethod&, bool* out) {
    return pf::lua::readBoolean(state, index, out);
}
// An integer that fits in an int: the integer part.
inline bool readArgument(lua_State* state, int index, const BoundMethod&, int* out) {
    long long value = 0;
    if (!pf::lua::readInteger(state, index, &value) || value < INT_MIN || value > INT_MAX) return false;
    *out = static_cast<int>(value);
    return true;
}
// An unsigned 16-bit value: the integer part, modulo 2^16.
inline bool readArgument(lua_State* state, int index, const BoundMethod&, std::uint16_t* out) {
    long long value = 0;
    if (!pf::lua::readInteger(state, index, &value)) return false;
    *out = static_cast<std::uint16_t>(value);
    return true;
}
inline bool readArgument(lua_State* state, int index, const BoundMethod&, pf::Color4B* out) {
    return pf::lua::readColor4B(state, index, out);
}
template <class T>
bool readArgument(lua_State* state, int index, const BoundMethod& site, T** out) {
    void* object = nullptr;
    if (!pf::lua::readObject(state, index, site.objectType, &object)) return false;
    *out = static_cast<T*>(object);
    return true;
}

inline void pushResult(lua_State* state, const BoundMethod&, const std::string& value) {
    lua_pushlstring(state, value.data(), value.size());
}
inline void pushResult(lua_State* state, const BoundMethod&, bool value) { lua_pushboolean(state, value); }
template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
void pushResult(lua_State* state, const BoundMethod&, T value) {
    lua_pushnumber(state, static_cast<lua_Number>(value));
}
template <class T>
void pushResult(lua_State* state, const BoundMethod& site, T* object) {
    pf::lua::pushObject(state, object, site.objectType);
}
template <class T>
void pushResult(lua_State* state, const BoundMethod& site, Owned<T> owned) {
    pf::lua::pushOwnedObject(state, owned.object, site.objectType);
}

// An operation's receiver, result and arguments: a member function, a free function
// taking the receiver first (an adaptor), or a free function of no arguments (static).
template <class F>
struct Operation;
template <class C, class R, class... A>
struct Operation<R (C::*)(A...)> {
    using Receiver = C;
    using Result = R;
    using Arguments = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct Operation<R (C::*)(A...) const> : Operation<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Operation<R (*)(C*, A...)> : Operation<R (C::*)(A...)> {};
template <class R>
struct Operation<R (*)()> {
    using Receiver = void;
    using Result = R;
    using Arguments = std::tuple<>;
};

template <auto F, class C, class Tuple, std::size_t... I>
decltype(auto) invoke(C* receiver, Tuple& arguments, std::index_sequence<I...>) {
    if constexpr (std::is_member_function_pointer_v<decltype(F)>) {
        return (receiver->*F)(std::get<I>(arguments)...);
    } else if constexpr (std::is_void_v<C>) {
        (void)receiver;
        return F(std::get<I>(arguments)...);
    } else {
        return F(receiver, std::get<I>(arguments)...);
    }
}

// Converts the arguments after the receiver slot, calls F and pushes its result.
template <auto F, class C>
CallOutcome callWith(lua_State* state, const BoundMethod& site, C* receiver) {
    using Op = Operation<decltype(F)>;
    typename Op::Arguments arguments;
    constexpr std::size_t count = std::tuple_size_v<typename Op::Arguments>;
    CallOutcome outcome;
    outcome.given = lua_gettop(state) - 1;
    outcome.expected = static_cast<int>(count);
    if (outcome.given != outcome.expected) {
        outcome.error = CallError::Count;
        return outcome;
    }
    const bool read = std::apply(
        [&](auto&... argument) {
            int index = 2;
            return (readArgument(state, index++, site, &argument) && ...);
        },
        arguments);
    if (!read) {
        outcome.error = CallError::Arguments;
        return outcome;
    }
    if constexpr (std::is_void_v<typename Op::Result>) {
        invoke<F>(receiver, arguments, std::make_index_sequence<count>());
    } else {
        pushResult(state, site, invoke<F>(receiver, arguments, std::make_index_sequence<count>()));
        outcome.results = 1;
    }
    return outcome;
}

template <auto F>
CallOutcome callMethodOutcome(lua_State* state, const BoundMethod& site) {
    using C = typename Operation<decltype(F)>::Receiver;
    CallOutcome outcome;
    if (!pf::lua::isUserType(state, 1, site.luaType)) {
        outcome.error = CallError::Receiver;
        return outcome;
    }
    auto* receiver = static_cast<C*>(pf::lua::toObject(state, 1));
    if (!receiver) {
        outcome.error = CallError::Object;
        return outcome;
    }
    return callWith<F>(state, site, receiver);
}

template <auto F>
CallOutcome callStaticOutcome(lua_State* state, const BoundMethod& site) {
    if (!pf::lua::isClassTable(state, 1, site.luaType)) return CallOutcome{CallError::Receiver};
    return callWith<F, void>(state, site, nullptr);
}

}  // namespace detail

// An instance operation: F is a member function of the class, or a free function taking
// the object first.
template <auto F>
int callMethod(lua_State* state, const BoundMethod& site) {
    return finishCall(state, site, detail::callMethodOutcome<F>(state, site));
}

// A static operation, called on the class table: F is a free function of no arguments.
template <auto F>
int callStatic(lua_State* state, const BoundMethod& site) {
    return finishCall(state, site, detail::callStaticOutcome<F>(state, site));
}

}  // namespace qz
