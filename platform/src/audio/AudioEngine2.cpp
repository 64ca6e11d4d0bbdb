/*
 * Keeps a table of tracks by id and a log of the calls made. Calls that start or change something
 * are logged first and then applied to the table; the getters read the table and leave no record.
 * A track does not expire by itself: it stays until stop, stopAll or end removes it. Unknown ids
 * are logged and otherwise ignored.
 */
#include "pf/audio/AudioEngine2.h"

#include <map>

#include "audio/AudioCallLog.h"
#include "pf/base/Trace.h"

namespace pf::audio {

namespace {

struct Track {
    std::string path;
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
    AudioEngine2::FinishCallback onFinish;
};

// State shared by the static methods. nextId only counts up, also across stopAll and end, so the
// id of a removed track is not handed out again.
struct EngineState {
    AudioCallLog log;
    std::map<int, Track> tracks;
    int nextId = 0;
};

// Created on first use, so it does not depend on the initialization order of other static objects.
EngineState& state() {
    static EngineState s;
    return s;
}

// Gives null for an unknown id. The pointer stays valid while other tracks come and go, since a
// map does not move its entries, but not after its own track is erased.
Track* findTrack(int id) {
    auto& tracks = state().tracks;
    auto it = tracks.find(id);
    return it == tracks.end() ? nullptr : &it->second;
}

void record(const char* call, int id) { state().log.add(call).id = id; }

void setPaused(int id, bool paused) {
    if (Track* track = findTrack(id)) track->paused = paused;
}

void setAllPaused(bool paused) {
    for (auto& entry : state().tracks) entry.second.paused = paused;
}

}  // namespace

int AudioEngine2::play2d(const std::string& path, bool loop, float volume) {
    AudioCall& call = state().log.add("play2d", path);
    // A missing file leaves a record with found unset, but no track and no used id.
    if (!call.found) return INVALID_AUDIO_ID;
    const int id = state().nextId++;
    // call points into the log and holds only until the next add, so the id is written before
    // anything else is recorded.
    call.id = id;
    state().tracks[id] = Track{path, loop, false, clampVolume(volume), nullptr};
    Trace::sound(path, "play2d");
    return id;
}

void AudioEngine2::pause(int id) {
    record("pause", id);
    setPaused(id, true);
}

void AudioEngine2::resume(int id) {
    record("resume", id);
    setPaused(id, false);
}

void AudioEngine2::stop(int id) {
    record("stop", id);
    // Traced before the erase, because the path is lost with the track.
    if (const Track* track = findTrack(id)) Trace::sound(track->path, "stop");
    state().tracks.erase(id);
}

void AudioEngine2::pauseAll() {
    record("pauseAll", -1);
    setAllPaused(true);
}

void AudioEngine2::resumeAll() {
    record("resumeAll", -1);
    setAllPaused(false);
}

void AudioEngine2::stopAll() {
    record("stopAll", -1);
    for (const auto& entry : state().tracks) Trace::sound(entry.second.path, "stopAll");
    state().tracks.clear();
}

AudioState AudioEngine2::getState(int id) {
    const Track* track = findTrack(id);
    // A stopped track and an id never given out look the same here.
    if (!track) return AudioState::ERROR;
    return track->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

void AudioEngine2::setVolume(int id, float volume) {
    record("setVolume", id);
    if (Track* track = findTrack(id)) track->volume = clampVolume(volume);
}

float AudioEngine2::getVolume(int id) {
    const Track* track = findTrack(id);
    return track ? track->volume : 0.0f;
}

bool AudioEngine2::isLoop(int id) {
    const Track* track = findTrack(id);
    return track && track->loop;
}

std::string AudioEngine2::getPath(int id) {
    const Track* track = findTrack(id);
    return track ? track->path : std::string();
}

void AudioEngine2::setFinishCallback(int id, FinishCallback callback) {
    record("setFinishCallback", id);
    if (Track* track = findTrack(id)) track->onFinish = std::move(callback);
}

// Clears the tracks like stopAll but without a trace line for each; the log and the id counter are
// kept.
void AudioEngine2::end() {
    record("end", -1);
    state().tracks.clear();
}

// The ids come out in ascending order, the order of the map, which is also the order in which the
// tracks were started.
std::vector<int> AudioEngine2::liveIds() {
    std::vector<int> ids;
    for (const auto& entry : state().tracks) ids.push_back(entry.first);
    return ids;
}

std::vector<AudioCall> AudioEngine2::recordedCalls() { return state().log.calls(); }

void AudioEngine2::clearRecordedCalls() { state().log.clear(); }

}  // namespace pf::audio
