#pragma once
// The one place through which the game plays sound: background music and short effects on
// the simple audio player, special music (tracks handled one by one by id) on the second
// audio engine. Effects and button sounds play only while the player's sound setting is on;
// the setting otherwise works through the volumes (the player model saves them, sets them to
// 0 and silences the special music). Every call takes effect at once. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pf/base/Ref.h"

class SoundManager : public pf::Ref {
public:
    // Which button sound playButtonPressed plays: 0 the common button, 1 the shop button,
    // 2 the lucky spin; any other value plays nothing.
    using ButtonMusicType = int;

    // Settings-store keys of the two volumes (float, 1.0 when absent).
    static constexpr const char* kBackgroundMusicVolumeKey = "UserDefaultKey_BackgroundMusicVolume";
    static constexpr const char* kSoundEffectVolumeKey = "UserDefaultKey_SoundEffectVolume";

    // The process-wide manager, created on the first call (no lock) and kept until the
    // process ends. The caller does not own it.
    static SoundManager* getInstance();

    // A further, independent manager (the scripts may make their own); it shares the audio
    // players and the settings store with the process-wide one.
    SoundManager() = default;
    ~SoundManager() override = default;

    // The name last given to playBackground; "" at first and after stopBackgroundMusic.
    virtual std::string getCurrentPlayingBackgroundName() const;
    virtual void setCurrentPlayingBackgroundName(const std::string& name);

    // Remembers `name` as the current background, then plays its resolved file as the music
    // (looping when `loop`). A name that does not resolve plays nothing but is remembered.
    void playBackground(const std::string& name, bool loop);
    // Stops the music (its data stays loaded) and forgets the current background name.
    void stopBackgroundMusic();

    // Sound setting on: records now as the name's last-play time and plays the effect once.
    // Sound setting off: nothing, not even the time.
    void playSoundeffect(const std::string& name);
    // As above, but only when more than `minSeconds` have passed (on pf::Clock, in whole
    // milliseconds) since the name, exactly as passed, last played. A name never played
    // always plays.
    void playSoundeffect(const std::string& name, float minSeconds);
    // Sound setting on: plays the effect file of `type` (see ButtonMusicType).
    void playButtonPressed(ButtonMusicType type);
    // Stops every playing effect.
    void stopAllEffect();

    // Preloads the resolved file: as background music when the name contains "bg" anywhere,
    // as an effect otherwise. A name that does not resolve is logged and skipped.
    void preloadMusic(const std::string& name);
    // Unloads an effect; a name containing "bg" is left alone.
    void unloadMusic(const std::string& name);

    // Music and effect volumes of the simple audio player (clamped by it to 0..1).
    void setMusic(float volume);
    float getMusic() const;
    void setSoundeffect(float volume);
    float getSoundeffect() const;
    // Stores both current volumes under their keys and flushes the settings store.
    void saveBackgroundAndEffectMusicVolume();
    // Sets the effects volume, then the music volume, from their keys (1.0 when absent).
    void restoreBackgroundAndEffectMusicVolume();
    // The player's sound switch: on restores the saved volumes; off saves both volumes,
    // silences both and every special track. Installed as the model's sound switch.
    void switchSound(bool on);
    // Both volumes to 0 when `silence`, otherwise both to 0.5 (not the stored volumes).
    void setSilence(bool silence);
    // Shuts the simple audio player down (the next use builds a fresh one), then sets its
    // volumes from the stored keys as restoreBackgroundAndEffectMusicVolume does.
    void releaseSimpleAudioEngine();
    // Not supported on this device: logs an assertion and does nothing else.
    void vibrate();

    // Starts `name` on the second audio engine and returns its id (-1 when the file is not
    // found); the id joins the special-music ids unless it is there already.
    int playSpecialMusic(const std::string& name, bool loop, float volume);
    void pauseSpecialMusic(int id);
    void resumeSpecialMusic(int id);
    void stopSpecialMusic(int id);
    void setSpecialMusicVolume(int id, float volume);
    float getSpecialMusicVolume(int id) const;
    // Sets every kept special-music id to volume 0; the tracks go on playing silently.
    void stopAllSpecialMusic();
    // Stops every track of the second audio engine; the kept ids stay.
    void removeAllSpecialMusic();
    // The ids playSpecialMusic returned, first-seen order, without duplicates; never shrinks.
    const std::vector<int>& getSpecialMusicIds() const { return specialMusicIds_; }

private:
    // Sets effects then music volume from the settings store.
    static void applyStoredVolumes();
    // The current time in milliseconds on pf::Clock.
    static std::uint64_t nowMillis();
    static bool isSoundOn();

    std::map<std::string, std::uint64_t> lastPlayMillis_;
    std::vector<int> specialMusicIds_;
    std::string currentBackgroundName_;
};
