/*
 * Tracks one piece of background music and a table of effects, and logs the calls made on them.
 * Playing, pausing and stopping change only this state, the call log and the trace. An empty
 * music_ means that no music is set, and the paused flag counts only while there is some. The log
 * lives outside the instance, so it outlasts end.
 */
#include "pf/audio/SimpleAudio.h"

#include "audio/AudioCallLog.h"
#include "pf/base/Trace.h"

namespace pf::audio {

namespace {

SimpleAudio* g_instance = nullptr;

AudioCallLog& callLog() {
    static AudioCallLog log;
    return log;
}

}  // namespace

SimpleAudio* SimpleAudio::getInstance() {
    if (!g_instance) g_instance = new SimpleAudio();
    return g_instance;
}

// Deletes the instance together with its music, effects and volumes. Pointers from an earlier
// getInstance are invalid afterwards; the next getInstance builds a new object.
void SimpleAudio::end() {
    callLog().add("end");
    delete g_instance;
    g_instance = nullptr;
}

void SimpleAudio::preloadBackgroundMusic(const std::string& path) {
    callLog().add("preloadBackgroundMusic", path);
}

void SimpleAudio::playBackgroundMusic(const std::string& path, bool loop) {
    // Only the flag is copied out of the record, since the reference into the log does not survive
    // the next add.
    const bool found = callLog().add("playBackgroundMusic", path).found;
    if (found) Trace::sound(path, "playBackgroundMusic");
    // A file that is not found also replaces the current music: afterwards nothing is set and
    // isBackgroundMusicPlaying gives false.
    music_ = found ? path : std::string();
    musicLoop_ = found && loop;
    musicPaused_ = false;
}

void SimpleAudio::stopBackgroundMusic(bool /*releaseData*/) {
    callLog().add("stopBackgroundMusic");
    // The trace needs the path, so it comes before the clear; with no music set, only the call is
    // logged.
    if (!music_.empty()) Trace::sound(music_, "stopBackgroundMusic");
    music_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void SimpleAudio::pauseBackgroundMusic() {
    callLog().add("pauseBackgroundMusic");
    // Without music the flag stays false, so a pause cannot carry over to music set later.
    musicPaused_ = !music_.empty();
}

void SimpleAudio::resumeBackgroundMusic() {
    callLog().add("resumeBackgroundMusic");
    musicPaused_ = false;
}

bool SimpleAudio::isBackgroundMusicPlaying() const { return !music_.empty() && !musicPaused_; }

void SimpleAudio::setBackgroundMusicVolume(float volume) {
    callLog().add("setBackgroundMusicVolume");
    musicVolume_ = clampVolume(volume);
}

void SimpleAudio::setEffectsVolume(float volume) {
    callLog().add("setEffectsVolume");
    effectsVolume_ = clampVolume(volume);
}

unsigned SimpleAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float /*pan*/,
                                 float /*gain*/) {
    AudioCall& record = callLog().add("playEffect", path);
    // A missing file returns 0, and the record shows the same id; no entry is made and the id
    // counter does not move.
    if (!record.found) {
        record.id = 0;
        return 0;
    }
    const unsigned id = nextEffectId_++;
    record.id = static_cast<int>(id);
    effects_[id] = Effect{path, loop, false};
    Trace::sound(path, "playEffect");
    return id;
}

// The call is logged even for an id that is not in the table; setEffectPaused then changes
// nothing.
void SimpleAudio::pauseEffect(unsigned id) {
    callLog().add("pauseEffect").id = static_cast<int>(id);
    setEffectPaused(id, true);
}

void SimpleAudio::resumeEffect(unsigned id) {
    callLog().add("resumeEffect").id = static_cast<int>(id);
    setEffectPaused(id, false);
}

void SimpleAudio::stopEffect(unsigned id) {
    callLog().add("stopEffect").id = static_cast<int>(id);
    // Looked up first because the trace needs the path; erasing an unknown id does nothing.
    const auto stopped = effects_.find(id);
    if (stopped != effects_.end()) Trace::sound(stopped->second.path, "stopEffect");
    effects_.erase(id);
}

void SimpleAudio::pauseAllEffects() {
    callLog().add("pauseAllEffects");
    // Reaches only the effects in the table now; one played later starts unpaused.
    setAllEffectsPaused(true);
}

void SimpleAudio::resumeAllEffects() {
    callLog().add("resumeAllEffects");
    setAllEffectsPaused(false);
}

void SimpleAudio::stopAllEffects() {
    callLog().add("stopAllEffects");
    for (const auto& effect : effects_) Trace::sound(effect.second.path, "stopAllEffects");
    effects_.clear();
}

// Preloading and unloading only leave a record, including whether the file was found; effects
// already in the table are untouched.
void SimpleAudio::preloadEffect(const std::string& path) { callLog().add("preloadEffect", path); }

void SimpleAudio::unloadEffect(const std::string& path) { callLog().add("unloadEffect", path); }

// Returns a copy, so the caller's list does not change with later calls or a clear.
std::vector<AudioCall> SimpleAudio::recordedCalls() { return callLog().calls(); }

void SimpleAudio::clearRecordedCalls() { callLog().clear(); }

void SimpleAudio::setAllEffectsPaused(bool paused) {
    for (auto& entry : effects_) entry.second.paused = paused;
}

void SimpleAudio::setEffectPaused(unsigned id, bool paused) {
    auto it = effects_.find(id);
    if (it != effects_.end()) it->second.paused = paused;
}

}  // namespace pf::audio
