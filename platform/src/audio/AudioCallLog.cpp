/*
 * Keeps the list of audio calls, each stamped with the frame count of the director and, when a
 * path is given, with the result of the file lookup.
 */
#include "audio/AudioCallLog.h"

#include "pf/files/FileUtils.h"
#include "pf/scene/Director.h"

namespace pf::audio {

AudioCall& AudioCallLog::add(const char* call, const std::string& path) {
    AudioCall record;
    record.call = call;
    record.step = Director::getInstance()->getTotalFrames();
    record.path = path;
    if (!path.empty()) {
        FileUtils* files = FileUtils::getInstance();
        record.found = files->isFileExist(path);
        if (record.found) record.fullPath = files->fullPathForFilename(path);
    }
    calls_.push_back(std::move(record));
    return calls_.back();
}

float clampVolume(float volume) {
    // Written as a negated comparison because a comparison with NaN is false, so NaN takes this
    // branch as well.
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

}  // namespace pf::audio
