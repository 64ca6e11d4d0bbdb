#pragma once
// The registry of armature descriptions, filled from armature files. Main thread only.
//
// An armature file holds one <armature> element, or a root element whose <armature>
// children each describe one. Each <armature> has "name", "width" and "height"
// attributes and <movement name frames loop> children ("loop" 1 loops, 0 not;
// "frames" at 60 per second, at least 1).

#include <map>
#include <string>
#include <vector>

#include "pf/base/Ref.h"
#include "pf/graphics/AnimationData.h"

namespace pf {

class ArmatureDataManager {
public:
    // The single manager; created on first use and never destroyed.
    static ArmatureDataManager* getInstance();

    // Loads the texture `imageFile` and the sprite frames of `plistFile` when they exist
    // (logging "armature: missing %s" for each that does not), then registers every
    // armature of `configFile`, replacing descriptions of the same name. A missing or
    // malformed config file is logged and registers nothing.
    void addArmatureFileInfo(const std::string& imageFile, const std::string& plistFile,
                             const std::string& configFile);
    // Forgets the descriptions registered from `configFile` and removes its sprite frames.
    void removeArmatureFileInfo(const std::string& configFile);
    // The description named `name`, or null.
    AnimationData* getAnimationData(const std::string& name) const;
    // Registers (or replaces) one description; null is ignored.
    void addAnimationData(AnimationData* data);
    void removeAnimationData(const std::string& name);

private:
    struct FileInfo {
        std::string plistFile;
        std::vector<std::string> names;
    };

    ArmatureDataManager() = default;
    // Registers each <armature> of `configFile`; returns the names, empty on failure.
    std::vector<std::string> loadConfig(const std::string& configFile);

    RefMap<std::string, AnimationData> animations_;
    std::map<std::string, FileInfo> files_;
};

}  // namespace pf
