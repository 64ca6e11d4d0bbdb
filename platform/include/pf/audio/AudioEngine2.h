#pragma once
// Stand-in for the second audio engine: tracks started, paused, resumed and stopped
// individually by id. Nothing is decoded or heard; tracks have no length and play until
// stopped, so finish callbacks are accepted and never called. Paths resolve through
// FileUtils; a file that is not found starts nothing. Every call is recorded
// (AudioCall). Main thread only; every call takes effect at once.

#include <functional>
#include <string>
#include <vector>

#include "pf/audio/AudioCall.h"

namespace pf::audio {

enum class AudioState { ERROR = -1, PLAYING = 1, PAUSED = 2 };

class AudioEngine2 {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    using FinishCallback = std::function<void(int id, const std::string& path)>;

    // Starts a track and returns its id: 0, 1, 2, ... for the whole process, never
    // reused; INVALID_AUDIO_ID when the file is not found. Volume is clamped to 0..1.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    // Unknown or stopped ids do nothing in pause, resume, stop and setVolume.
    static void pause(int id);
    static void resume(int id);
    // The id becomes unknown (getState ERROR).
    static void stop(int id);
    static void pauseAll();
    // Resumes every paused track.
    static void resumeAll();
    static void stopAll();
    // PLAYING or PAUSED for a live track, ERROR for an unknown id.
    static AudioState getState(int id);
    // Clamped to 0..1 (NaN reads as 0).
    static void setVolume(int id, float volume);
    // The track's volume; 0 for an unknown id.
    static float getVolume(int id);
    static bool isLoop(int id);
    static std::string getPath(int id);
    // Accepted and kept with the track; never called (tracks never finish).
    static void setFinishCallback(int id, FinishCallback callback);
    // Stops every track (ids keep counting).
    static void end();
    // Ids of the live tracks, ascending.
    static std::vector<int> liveIds();

    // Every call since the process started (or the last clear).
    static std::vector<AudioCall> recordedCalls();
    static void clearRecordedCalls();
};

}  // namespace pf::audio
