#pragma once
// The call record both audio stand-ins keep (internal to the layer).

#include <string>
#include <vector>

#include "pf/audio/AudioCall.h"

namespace pf::audio {

class AudioCallLog {
public:
    // Appends a call stamped with the current step. A non-empty `path` is resolved
    // through FileUtils (fullPath, found). Returns the record, valid until the next add.
    AudioCall& add(const char* call, const std::string& path = std::string());
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
};

// `volume` limited to 0..1; NaN gives 0.
float clampVolume(float volume);

}  // namespace pf::audio
