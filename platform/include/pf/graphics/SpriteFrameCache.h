#pragma once
// Named sprite frames, loaded from texture-atlas property lists. The cache retains
// its frames. Main thread only.
//
// Atlas format: "frames" maps each frame name to a dict with "frame" (or
// "textureRect") "{{x,y},{w,h}}", and optional "rotated" (or "textureRotated"),
// "offset" (or "spriteOffset") "{x,y}" and "sourceSize" (or "spriteSourceSize")
// "{w,h}". The texture is "metadata"."textureFileName" in the plist's directory,
// otherwise the plist's name with its extension replaced by ".png".

#include <map>
#include <string>
#include <vector>

#include "pf/base/Ref.h"
#include "pf/graphics/SpriteFrame.h"

namespace pf {

class SpriteFrameCache {
public:
    // The single cache; created on first use and never destroyed.
    static SpriteFrameCache* getInstance();

    // Adds every frame of the atlas `plist` at once, replacing frames of the same
    // name. A missing or malformed plist, or a texture that cannot load, logs and adds
    // nothing; a frame with an unreadable rect is logged and skipped. Loading a plist
    // that is loaded already does nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    // Same, with the texture given by file name instead of by the plist.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Removes the frames that `plist` added (those still under their name).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Adds (or replaces) one frame under `name`, which becomes the frame's name; null is
    // ignored.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame under `name`, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes every frame and forgets every loaded plist.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    void addFromPlist(const std::string& plist, const std::string& textureFile);

    // What one plist added: names[i] got frames.at(i) (retained, so identity is safe).
    struct Added {
        std::vector<std::string> names;
        RefVector<SpriteFrame> frames;
    };

    RefMap<std::string, SpriteFrame> frames_;
    std::map<std::string, Added> framesByPlist_;
};

}  // namespace pf
