#pragma once
// Stand-in for the simple audio player: one background music track and any number of
// sound effects. Nothing is decoded or heard; tracks have no length and play until
// stopped. Paths resolve through FileUtils; a file that is not found starts nothing.
// Every call is recorded (AudioCall). Main thread only; every call takes effect at once.

#include <map>
#include <string>
#include <vector>

#include "pf/audio/AudioCall.h"

namespace pf::audio {

class SimpleAudio {
public:
    // One effect that is playing (or paused).
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    // The process's player, created on first use at volume 1.0 for music and effects.
    // The caller does not own it.
    static SimpleAudio* getInstance();
    // Destroys the player; the next getInstance() is a fresh one (stopped, volumes 1.0).
    // Recorded calls survive.
    static void end();

    // Records the call; nothing else to do for a stand-in.
    void preloadBackgroundMusic(const std::string& path);
    // Starts `path` as the music (replacing any), unpaused. Not found: music stops.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops the music; `releaseData` is accepted and recorded only.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while music is started and not paused.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Clamped to 0..1 (NaN reads as 0).
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume() const { return effectsVolume_; }
    // Clamped to 0..1 (NaN reads as 0).
    void setEffectsVolume(float volume);
    // Starts an effect and returns its id (1, 2, ...; never reused), or 0 when the
    // file is not found. Pitch, pan and gain are accepted and ignored.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    // Forgets the effect; an unknown id does nothing.
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // Observable state for tests and the driver.
    const std::string& getCurrentMusic() const { return music_; }  // "" when stopped
    bool isMusicPaused() const { return musicPaused_; }
    bool isMusicLooping() const { return musicLoop_; }
    // Effects still playing or paused, by id.
    const std::map<unsigned, Effect>& getEffects() const { return effects_; }

    // Every call of every player since the process started (or the last clear).
    static std::vector<AudioCall> recordedCalls();
    static void clearRecordedCalls();

private:
    SimpleAudio() = default;
    void setAllEffectsPaused(bool paused);
    void setEffectPaused(unsigned id, bool paused);

    std::string music_;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
    std::map<unsigned, Effect> effects_;
};

}  // namespace pf::audio
