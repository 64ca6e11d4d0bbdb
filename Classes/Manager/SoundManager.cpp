/*
 * Passes sound calls on to two audio engines and keeps little state itself: the background name,
 * the last play time of each effect name and the ids of special tracks. Effects ask the User model
 * for the sound setting on each call, while User reaches back through the switch installed at
 * load. The settings store carries the volumes across an off and on: switching off saves them
 * before setting them to zero, and switching on reads them back.
 */
#include "Manager/SoundManager.h"

#include "Model/User.h"
#include "Utils/TimeUtil.h"
#include "pf/audio/AudioEngine2.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"

namespace {

// Null until the first getInstance call; constant initialisation sets it before any static
// initialiser with code runs.
SoundManager* g_soundManager = nullptr;

using pf::audio::AudioEngine2;
using pf::audio::SimpleAudio;

// The player is fetched anew for each call and not kept, because releaseSimpleAudioEngine shuts it
// down and a stored pointer would then be stale.
pf::audio::SimpleAudio* player() { return SimpleAudio::getInstance(); }

// The effect file of a button sound, or null for a value outside the table.
const char* buttonSoundFile(SoundManager::ButtonMusicType type) {
    switch (type) {
        case 0:
            return "Music/Common/ButtonPressed.mp3";
        case 1:
            return "Music/Common/ShopButtonPressed.mp3";
        case 2:
            return "Music/Lucky/LuckySpin.mp3";
        default:
            return nullptr;
    }
}

// The search is case-sensitive and covers the whole path, so "Music/bgm.mp3" matches and
// "Music/BGM.mp3" does not. Preloading and unloading share this test and so agree on what counts
// as background music.
bool isBackgroundName(const std::string& name) { return name.find("bg") != std::string::npos; }

// The variable exists only so that its initialiser runs at load. The manager itself is not created
// then, but when the switch or another caller first asks for it.
[[maybe_unused]] const bool soundSwitchInstalled = [] {
    User::setSoundSwitch([](bool on) { SoundManager::getInstance()->switchSound(on); });
    return true;
}();

}  // namespace

SoundManager* SoundManager::getInstance() {
    if (g_soundManager) return g_soundManager;
    g_soundManager = new SoundManager();
    g_soundManager->setCurrentPlayingBackgroundName("");
    return g_soundManager;
}

std::string SoundManager::getCurrentPlayingBackgroundName() const { return currentBackgroundName_; }

void SoundManager::setCurrentPlayingBackgroundName(const std::string& name) { currentBackgroundName_ = name; }

void SoundManager::playBackground(const std::string& name, bool loop) {
    setCurrentPlayingBackgroundName(name);
    const std::string fullPath = pf::FileUtils::getInstance()->fullPathForFilename(name);
    // The player is not touched here, so music that was already playing goes on although the
    // remembered name has changed.
    if (fullPath.empty() || !pf::FileUtils::getInstance()->isFileExist(fullPath)) return;
    player()->playBackgroundMusic(fullPath, loop);
}

void SoundManager::stopBackgroundMusic() {
    player()->stopBackgroundMusic(false);
    setCurrentPlayingBackgroundName("");
}

void SoundManager::playSoundeffect(const std::string& name) {
    if (!isSoundOn()) return;
    // Both overloads share this map, so a play without a minimum interval also restarts the wait
    // for later calls that have one.
    lastPlayMillis_[name] = nowMillis();
    player()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playSoundeffect(const std::string& name, float minSeconds) {
    if (!isSoundOn()) return;
    const auto found = lastPlayMillis_.find(name);
    // Zero stands for a name never played, which makes the elapsed time the whole clock reading.
    const std::uint64_t last = found == lastPlayMillis_.end() ? 0 : found->second;
    const std::uint64_t elapsed = nowMillis() - last;
    // The comparison is strict: with minSeconds 0.5 an effect is skipped after 500 ms and plays
    // after 501 ms. The other overload records the new time; a skipped call records nothing, so
    // repeated calls do not lengthen the wait.
    if (static_cast<float>(elapsed) > minSeconds * 1000.0f) playSoundeffect(name);
}

void SoundManager::playButtonPressed(ButtonMusicType type) {
    const char* file = buttonSoundFile(type);
    // Going through playSoundeffect applies the sound setting and records the play time under the
    // file's path.
    if (file) playSoundeffect(file);
}

void SoundManager::stopAllEffect() { player()->stopAllEffects(); }

void SoundManager::preloadMusic(const std::string& name) {
    const std::string fullPath = pf::FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty()) {
        pf::log("SoundManager: cannot preload %s (not found)", name.c_str());
        return;
    }
    if (isBackgroundName(name)) {
        player()->preloadBackgroundMusic(fullPath);
    } else {
        player()->preloadEffect(fullPath);
    }
}

void SoundManager::unloadMusic(const std::string& name) {
    if (isBackgroundName(name)) return;
    const std::string fullPath = pf::FileUtils::getInstance()->fullPathForFilename(name);
    // A file that no longer resolves is unloaded under the name as given.
    player()->unloadEffect(fullPath.empty() ? name : fullPath);
}

void SoundManager::setMusic(float volume) { player()->setBackgroundMusicVolume(volume); }

float SoundManager::getMusic() const { return player()->getBackgroundMusicVolume(); }

void SoundManager::setSoundeffect(float volume) { player()->setEffectsVolume(volume); }

float SoundManager::getSoundeffect() const { return player()->getEffectsVolume(); }

void SoundManager::saveBackgroundAndEffectMusicVolume() {
    pf::UserDefault* store = pf::UserDefault::getInstance();
    store->setFloatForKey(kBackgroundMusicVolumeKey, getMusic());
    store->setFloatForKey(kSoundEffectVolumeKey, getSoundeffect());
    store->flush();
}

void SoundManager::restoreBackgroundAndEffectMusicVolume() { applyStoredVolumes(); }

void SoundManager::switchSound(bool on) {
    if (on) {
        restoreBackgroundAndEffectMusicVolume();
        return;
    }
    // Saving has to come before the volumes are set to 0. With music at 0.8 and effects at 0.6,
    // those values are stored and come back on the next switch on; in the other order zeros would
    // be stored and the sound would stay silent.
    saveBackgroundAndEffectMusicVolume();
    setMusic(0);
    setSoundeffect(0);
    stopAllSpecialMusic();
}

void SoundManager::setSilence(bool silence) {
    // The settings store is not written in either case, so the saved volumes can still be brought
    // back by restoreBackgroundAndEffectMusicVolume.
    const float volume = silence ? 0.0f : 0.5f;
    setMusic(volume);
    setSoundeffect(volume);
}

void SoundManager::releaseSimpleAudioEngine() {
    SimpleAudio::end();
    // The first player() call in here builds the new player, which thus has the stored volumes
    // before anything is played on it.
    applyStoredVolumes();
}

void SoundManager::vibrate() { PF_ASSERT(false, "vibrate is not supported"); }

int SoundManager::playSpecialMusic(const std::string& name, bool loop, float volume) {
    const int id = AudioEngine2::play2d(name, loop, volume);
    // Keeps the list free of duplicates, so a repeated id, such as the -1 of a file not found, is
    // entered only once.
    for (int kept : specialMusicIds_) {
        if (kept == id) return id;
    }
    specialMusicIds_.push_back(id);
    return id;
}

void SoundManager::pauseSpecialMusic(int id) { AudioEngine2::pause(id); }

void SoundManager::resumeSpecialMusic(int id) { AudioEngine2::resume(id); }

void SoundManager::stopSpecialMusic(int id) { AudioEngine2::stop(id); }

void SoundManager::setSpecialMusicVolume(int id, float volume) { AudioEngine2::setVolume(id, volume); }

float SoundManager::getSpecialMusicVolume(int id) const { return AudioEngine2::getVolume(id); }

void SoundManager::stopAllSpecialMusic() {
    for (int id : specialMusicIds_) AudioEngine2::setVolume(id, 0.0f);
}

void SoundManager::removeAllSpecialMusic() { AudioEngine2::stopAll(); }

void SoundManager::applyStoredVolumes() {
    pf::UserDefault* store = pf::UserDefault::getInstance();
    player()->setEffectsVolume(store->getFloatForKey(kSoundEffectVolumeKey, 1.0f));
    player()->setBackgroundMusicVolume(store->getFloatForKey(kBackgroundMusicVolumeKey, 1.0f));
}

std::uint64_t SoundManager::nowMillis() {
    return static_cast<std::uint64_t>(TimeUtil::getInstance()->getCurrentMillTime());
}

// Read from the model on each call, so a changed setting applies from the next effect on.
// Background and special music do not ask it.
bool SoundManager::isSoundOn() { return User::getInstance()->getIsPlaySound(); }
