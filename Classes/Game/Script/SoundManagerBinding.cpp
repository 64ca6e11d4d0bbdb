/*
 * Makes SoundManager callable from Lua. Most entries bind a member function directly, while three
 * small free functions fix the argument list where the script's call differs from the C++ one.
 * playSoundeffect is written by hand because it chooses between two of those functions by argument
 * count. All binding functions meet in kMethods, which the register function passes on together
 * with the base class and the C++ type name.
 */
#include <lua.hpp>
#include <string>
#include <typeinfo>

#include "Game/Script/BoundCall.h"
#include "Game/Script/QzLuaBindings.h"
#include "Manager/SoundManager.h"

namespace {

// Scripts pass no argument; the 0 is supplied here, so the bound signature holds only the object.
void playCommonButtonSound(SoundManager* manager) { manager->playButtonPressed(0); }

// Gives the one-argument form a signature of its own, from which callMethod is instantiated; the
// object comes first, then the script's arguments in order.
void playEffect(SoundManager* manager, const std::string& name) { manager->playSoundeffect(name); }

// The three-parameter counterpart of playEffect, chosen when the script also passes the seconds.
void playThrottledEffect(SoundManager* manager, const std::string& name, float minSeconds) {
    manager->playSoundeffect(name, minSeconds);
}

// SoundManager is registered with kind Ref, hence newAutoreleased; the helper and the kind given
// at registration have to agree.
QZ_STATIC(SoundManager, new, &qz::newAutoreleased<SoundManager>, "SoundManager")
QZ_STATIC(SoundManager, getInstance, &SoundManager::getInstance, "SoundManager")
QZ_METHOD(SoundManager, preloadMusic, &SoundManager::preloadMusic, nullptr)
QZ_METHOD(SoundManager, unloadMusic, &SoundManager::unloadMusic, nullptr)
QZ_METHOD(SoundManager, getMusic, &SoundManager::getMusic, nullptr)
QZ_METHOD(SoundManager, playButtonPressed, &playCommonButtonSound, nullptr)
QZ_METHOD(SoundManager, playBackground, &SoundManager::playBackground, nullptr)
QZ_METHOD(SoundManager, getCurrentPlayingBackgroundName, &SoundManager::getCurrentPlayingBackgroundName,
          nullptr)
QZ_METHOD(SoundManager, releaseSimpleAudioEngine, &SoundManager::releaseSimpleAudioEngine, nullptr)
QZ_METHOD(SoundManager, getSoundeffect, &SoundManager::getSoundeffect, nullptr)
QZ_METHOD(SoundManager, stopBackgroundMusic, &SoundManager::stopBackgroundMusic, nullptr)
// One argument: always plays; two: at most once per the given seconds. Any other count
// reports the one-argument form.
int lua_qz_custom_SoundManager_playSoundeffect(lua_State* state) {
    // One site describes both forms, so the script name is the same whichever is called. The
    // result type is null because both helpers return void.
    const qz::BoundMethod site = QZ_BOUND(SoundManager, playSoundeffect, nullptr);
    // The count includes the object, which a ':' call puts at index 1.
    // manager:playSoundeffect("a", 0.5) gives 3 and takes the throttled form;
    // manager:playSoundeffect("a") gives 2 and falls through, as does any wrong count.
    if (lua_gettop(state) == 3) return qz::callMethod<&playThrottledEffect>(state, site);
    return qz::callMethod<&playEffect>(state, site);
}
QZ_METHOD(SoundManager, setSoundeffect, &SoundManager::setSoundeffect, nullptr)
QZ_METHOD(SoundManager, restoreBackgroundAndEffectMusicVolume,
          &SoundManager::restoreBackgroundAndEffectMusicVolume, nullptr)
QZ_METHOD(SoundManager, setSilence, &SoundManager::setSilence, nullptr)
QZ_METHOD(SoundManager, vibrate, &SoundManager::vibrate, nullptr)
QZ_METHOD(SoundManager, setMusic, &SoundManager::setMusic, nullptr)
QZ_METHOD(SoundManager, saveBackgroundAndEffectMusicVolume, &SoundManager::saveBackgroundAndEffectMusicVolume,
          nullptr)
QZ_METHOD(SoundManager, stopAllEffect, &SoundManager::stopAllEffect, nullptr)
QZ_METHOD(SoundManager, setCurrentPlayingBackgroundName, &SoundManager::setCurrentPlayingBackgroundName,
          nullptr)

constexpr luaL_Reg kMethods[] = {
    {"new", &lua_qz_custom_SoundManager_new},
    {"getInstance", &lua_qz_custom_SoundManager_getInstance},
    {"preloadMusic", &lua_qz_custom_SoundManager_preloadMusic},
    {"unloadMusic", &lua_qz_custom_SoundManager_unloadMusic},
    {"getMusic", &lua_qz_custom_SoundManager_getMusic},
    {"playButtonPressed", &lua_qz_custom_SoundManager_playButtonPressed},
    {"playBackground", &lua_qz_custom_SoundManager_playBackground},
    {"getCurrentPlayingBackgroundName", &lua_qz_custom_SoundManager_getCurrentPlayingBackgroundName},
    {"releaseSimpleAudioEngine", &lua_qz_custom_SoundManager_releaseSimpleAudioEngine},
    {"getSoundeffect", &lua_qz_custom_SoundManager_getSoundeffect},
    {"stopBackgroundMusic", &lua_qz_custom_SoundManager_stopBackgroundMusic},
    {"playSoundeffect", &lua_qz_custom_SoundManager_playSoundeffect},
    {"setSoundeffect", &lua_qz_custom_SoundManager_setSoundeffect},
    {"restoreBackgroundAndEffectMusicVolume",
     &lua_qz_custom_SoundManager_restoreBackgroundAndEffectMusicVolume},
    {"setSilence", &lua_qz_custom_SoundManager_setSilence},
    {"vibrate", &lua_qz_custom_SoundManager_vibrate},
    {"setMusic", &lua_qz_custom_SoundManager_setMusic},
    {"saveBackgroundAndEffectMusicVolume", &lua_qz_custom_SoundManager_saveBackgroundAndEffectMusicVolume},
    {"stopAllEffect", &lua_qz_custom_SoundManager_stopAllEffect},
    {"setCurrentPlayingBackgroundName", &lua_qz_custom_SoundManager_setCurrentPlayingBackgroundName},
    {nullptr, nullptr},
};

}  // namespace

int lua_register_qz_custom_SoundManager(lua_State* state) {
    // A new method needs both a binding function above and a row in kMethods; the closing null
    // pair marks the end of the table and must stay last.
    qz::registerBoundClass(
        state, {"SoundManager", "pf.Ref", pf::lua::ObjectKind::Ref, typeid(SoundManager).name(), kMethods});
    // register_all_qz_custom ignores this value and pops just one entry afterwards, so
    // registration has to leave the module table on top.
    return 1;
}

// Stands outside the unnamed namespace because QzLuaBindings.h declares the finalizer with
// external linkage.
QZ_FINALIZER(SoundManager)
