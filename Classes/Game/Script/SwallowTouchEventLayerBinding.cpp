/*
 * Makes the touch-swallowing layer available to Lua as a class derived from pf.Layer. Calls reach
 * the C++ members directly, except the alpha setter, which passes through a helper that narrows
 * the script's number. The binding functions are collected in kMethods, and the register function
 * publishes them in the module table that the caller left on top of the stack.
 */
#include <cstdint>
#include <lua.hpp>
#include <typeinfo>

#include "Game/Popup/SwallowTouchEventDelegate.h"
#include "Game/Popup/SwallowTouchEventLayer.h"
#include "Game/Script/BoundCall.h"
#include "Game/Script/QzLuaBindings.h"

namespace {

// The delegate's getter and setter both use this name; sharing the constant keeps the two bindings
// in step.
constexpr const char* kDelegateType = "SwallowTouchEventDelegate";

// The script's number is read as an unsigned 16-bit value and kept to its low 8 bits.
void setBackgroundAlphaFromScript(SwallowTouchEventLayer* layer, std::uint16_t alpha) {
    // The cast keeps the value modulo 256: 255 stays 255, 256 becomes 0 and 300 becomes 44. Large
    // numbers therefore wrap around and are not clamped to full opacity.
    layer->setBackgroundAlpha(static_cast<std::uint8_t>(alpha));
}

// newAutoreleased goes with the Ref kind used in the registration below.
QZ_STATIC(SwallowTouchEventLayer, new, &qz::newAutoreleased<SwallowTouchEventLayer>, "SwallowTouchEventLayer")
QZ_STATIC(SwallowTouchEventLayer, create, &SwallowTouchEventLayer::create, "SwallowTouchEventLayer")
QZ_METHOD(SwallowTouchEventLayer, init, &SwallowTouchEventLayer::init, nullptr)
QZ_METHOD(SwallowTouchEventLayer, getDefaultAlpha, &SwallowTouchEventLayer::getDefaultAlpha, nullptr)
QZ_METHOD(SwallowTouchEventLayer, getBackgroundAlpha, &SwallowTouchEventLayer::getBackgroundAlpha, nullptr)
QZ_METHOD(SwallowTouchEventLayer, setBackgroundAlpha, &setBackgroundAlphaFromScript, nullptr)
QZ_METHOD(SwallowTouchEventLayer, addBGLayerColor, &SwallowTouchEventLayer::addBGLayerColor, nullptr)
QZ_METHOD(SwallowTouchEventLayer, getSwallowTouchEventDelegate,
          &SwallowTouchEventLayer::getSwallowTouchEventDelegate, kDelegateType)
QZ_METHOD(SwallowTouchEventLayer, setSwallowTouchEventDelegate,
          &SwallowTouchEventLayer::setSwallowTouchEventDelegate, kDelegateType)

constexpr luaL_Reg kMethods[] = {
    {"new", &lua_qz_custom_SwallowTouchEventLayer_new},
    {"create", &lua_qz_custom_SwallowTouchEventLayer_create},
    {"init", &lua_qz_custom_SwallowTouchEventLayer_init},
    {"getDefaultAlpha", &lua_qz_custom_SwallowTouchEventLayer_getDefaultAlpha},
    {"getBackgroundAlpha", &lua_qz_custom_SwallowTouchEventLayer_getBackgroundAlpha},
    {"setBackgroundAlpha", &lua_qz_custom_SwallowTouchEventLayer_setBackgroundAlpha},
    {"addBGLayerColor", &lua_qz_custom_SwallowTouchEventLayer_addBGLayerColor},
    {"getSwallowTouchEventDelegate", &lua_qz_custom_SwallowTouchEventLayer_getSwallowTouchEventDelegate},
    {"setSwallowTouchEventDelegate", &lua_qz_custom_SwallowTouchEventLayer_setSwallowTouchEventDelegate},
    {nullptr, nullptr},
};

}  // namespace

int lua_register_qz_custom_SwallowTouchEventLayer(lua_State* state) {
    // The base is given by its script name, not by a C++ type, so the compiler does not check that
    // it matches the real base class.
    qz::registerBoundClass(state, {"SwallowTouchEventLayer", "pf.Layer", pf::lua::ObjectKind::Ref,
                                   typeid(SwallowTouchEventLayer).name(), kMethods});
    return 1;
}

QZ_FINALIZER(SwallowTouchEventLayer)
