/*
 * Makes BonusRequestManager usable from Lua scripts. Each macro line generates one C function that
 * checks the receiver, converts the arguments and calls the C++ operation; kMethods pairs those
 * functions with the names scripts use, and the registration function hands the table to Lua. A
 * new operation needs both a macro line and a row above the closing null row, or scripts will not
 * find it.
 */
#include <lua.hpp>
#include <typeinfo>

#include "Game/Script/BoundCall.h"
#include "Game/Script/QzLuaBindings.h"
#include "Manager/BonusRequestManager.h"

namespace {

// Lua owns the object that new returns, while getInstance pushes a pointer that Lua does not own.
// Both name the Lua type of their result; the methods below pass nullptr because they neither take
// nor return a bound object.
QZ_STATIC(BonusRequestManager, new, &qz::newOwned<BonusRequestManager>, "BonusRequestManager")
QZ_STATIC(BonusRequestManager, getInstance, &BonusRequestManager::getInstance, "BonusRequestManager")
QZ_METHOD(BonusRequestManager, getURL_BONUSCLICKITEM, &BonusRequestManager::getURL_BONUSCLICKITEM, nullptr)
QZ_METHOD(BonusRequestManager, getURL_BONUSFAILEDCOUNT, &BonusRequestManager::getURL_BONUSFAILEDCOUNT,
          nullptr)
QZ_METHOD(BonusRequestManager, setURL_BONUSCLICKITEM, &BonusRequestManager::setURL_BONUSCLICKITEM, nullptr)
QZ_METHOD(BonusRequestManager, setURL_BONUSFAILEDCOUNT, &BonusRequestManager::setURL_BONUSFAILEDCOUNT,
          nullptr)
QZ_METHOD(BonusRequestManager, requestClickBonusItem, &BonusRequestManager::requestClickBonusItem, nullptr)
QZ_METHOD(BonusRequestManager, requestBonusFailedCount, &BonusRequestManager::requestBonusFailedCount,
          nullptr)
QZ_METHOD(BonusRequestManager, getCurrentMsg, &BonusRequestManager::getCurrentMsg, nullptr)
QZ_METHOD(BonusRequestManager, showBonusResultLayer, &BonusRequestManager::showBonusResultLayer, nullptr)

constexpr luaL_Reg kMethods[] = {
    {"new", &lua_qz_custom_BonusRequestManager_new},
    {"getInstance", &lua_qz_custom_BonusRequestManager_getInstance},
    {"getURL_BONUSCLICKITEM", &lua_qz_custom_BonusRequestManager_getURL_BONUSCLICKITEM},
    {"getURL_BONUSFAILEDCOUNT", &lua_qz_custom_BonusRequestManager_getURL_BONUSFAILEDCOUNT},
    {"setURL_BONUSCLICKITEM", &lua_qz_custom_BonusRequestManager_setURL_BONUSCLICKITEM},
    {"setURL_BONUSFAILEDCOUNT", &lua_qz_custom_BonusRequestManager_setURL_BONUSFAILEDCOUNT},
    {"requestClickBonusItem", &lua_qz_custom_BonusRequestManager_requestClickBonusItem},
    {"requestBonusFailedCount", &lua_qz_custom_BonusRequestManager_requestBonusFailedCount},
    {"getCurrentMsg", &lua_qz_custom_BonusRequestManager_getCurrentMsg},
    {"showBonusResultLayer", &lua_qz_custom_BonusRequestManager_showBonusResultLayer},
    {nullptr, nullptr},
};

}  // namespace

// Expects the module table on top of the stack. The typeid name ties the C++ run-time type to the
// Lua type.
int lua_register_qz_custom_BonusRequestManager(lua_State* state) {
    qz::registerBoundClass(state, {"BonusRequestManager", "HttpMessageHandler", pf::lua::ObjectKind::Plain,
                                   typeid(BonusRequestManager).name(), kMethods});
    return 1;
}

QZ_FINALIZER(BonusRequestManager)
