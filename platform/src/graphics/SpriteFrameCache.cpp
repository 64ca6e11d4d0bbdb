/*
 * Loads named sprite frames from plist files and hands them out by name. addFromPlist parses a
 * plist, gets its texture from TextureCache, turns the dictionary entries into frames and stores
 * them in frames_. framesByPlist_ records which names and frames came from which plist; it stops a
 * second load and lets one plist's frames be removed together.
 */
#include "pf/graphics/SpriteFrameCache.h"

#include <cstdio>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/PlistReader.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"

namespace pf {
namespace {

// "{{x,y},{w,h}}" (spaces allowed).
bool parseRect(const std::string& text, Rect* rect) {
    float x, y, w, h;
    // A space in the format matches any run of whitespace, including none. "{{2,4},{30,50}}" gives
    // x=2, y=4, w=30, h=50 and a count of 4.
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    *rect = Rect(x, y, w, h);
    return true;
}

// "{a,b}".
bool parsePair(const std::string& text, float* a, float* b) {
    return std::sscanf(text.c_str(), " { %f , %f }", a, b) == 2;
}

// The first of two keys present in `dict`, or null.
const Value* either(const ValueMap& dict, const char* key, const char* alternative) {
    auto it = dict.find(key);
    if (it == dict.end()) it = dict.find(alternative);
    return it == dict.end() ? nullptr : &it->second;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash is kept so that a file name can be appended: "ui/a.plist" gives "ui/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The plist's texture: metadata.textureFileName beside the plist, else name.png.
std::string textureFileFor(const std::string& plist, const ValueMap& root) {
    auto meta = root.find("metadata");
    if (meta != root.end() && meta->second.getType() == Value::Type::MAP) {
        const ValueMap& m = meta->second.asValueMap();
        auto name = m.find("textureFileName");
        if (name != m.end() && !name->second.asString().empty())
            return directoryOf(plist) + name->second.asString();
    }
    const std::size_t dot = plist.rfind('.');
    // The dot must lie after the first character of the file name. "v1.2/ui" has its last dot in
    // the directory, so ".png" is added to the whole name; without a slash rfind gives npos, and
    // npos + 1 wraps to 0.
    const bool hasExtension = dot != std::string::npos && dot > plist.rfind('/') + 1;
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// One frame from its dict; null (logged) when the rect is unreadable.
SpriteFrame* frameFrom(const std::string& plist, const std::string& name, const Value& entry,
                       Texture2D* texture) {
    // An entry that is not a map is read as an empty one, so it ends in the bad frame branch
    // below.
    static const ValueMap kEmpty;
    const ValueMap& dict = entry.getType() == Value::Type::MAP ? entry.asValueMap() : kEmpty;
    const Value* rectText = either(dict, "frame", "textureRect");
    Rect rect;
    if (!rectText || !parseRect(rectText->asString(), &rect)) {
        log("sprite frames: bad frame %s in %s", name.c_str(), plist.c_str());
        return nullptr;
    }
    const Value* rotated = either(dict, "rotated", "textureRotated");
    Vec2 offset;
    if (const Value* o = either(dict, "offset", "spriteOffset"))
        parsePair(o->asString(), &offset.x, &offset.y);
    // Plists without a source size get the rectangle's size, as for an untrimmed image.
    Size original = rect.size;
    if (const Value* s = either(dict, "sourceSize", "spriteSourceSize")) {
        parsePair(s->asString(), &original.width, &original.height);
    }
    return SpriteFrame::createWithTexture(texture, rect, rotated && rotated->asBool(), offset, original);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache;  // never destroyed
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { addFromPlist(plist, ""); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    addFromPlist(plist, textureFile);
}

void SpriteFrameCache::addFromPlist(const std::string& plist, const std::string& textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    const ValueMap root = getValueMapFromFile(plist);
    auto frames = root.find("frames");
    if (frames == root.end() || frames->second.getType() != Value::Type::MAP) {
        log("sprite frames: no frames in %s", plist.c_str());
        return;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(
        textureFile.empty() ? textureFileFor(plist, root) : textureFile);
    if (!texture) {
        log("sprite frames: no texture for %s", plist.c_str());
        return;
    }
    // The record is made only once the frames map and texture are there, so a plist that failed
    // earlier can be tried again; once made, it counts as loaded even if some frames are bad.
    auto& added = framesByPlist_[plist];
    for (const auto& kv : frames->second.asValueMap()) {
        SpriteFrame* frame = frameFrom(plist, kv.first, kv.second, texture);
        if (!frame) continue;
        addSpriteFrame(frame, kv.first);
        // Names and frames are pushed in pairs, since removal matches them by index.
        added.names.push_back(kv.first);
        added.frames.pushBack(frame);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesByPlist_.count(plist) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesByPlist_.find(plist);
    if (it == framesByPlist_.end()) return;
    const Added& added = it->second;
    // A name is erased only while it still refers to the frame this plist added; if "hero" was
    // since given to another frame, that one stays.
    for (std::size_t i = 0; i < added.names.size(); ++i)
        if (frames_.at(added.names[i]) == added.frames.at(i)) frames_.erase(added.names[i]);
    framesByPlist_.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    frames_.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    return frames_.at(name);
}

// The plist's record stays, so loading the same plist again returns early and does not bring this
// frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesByPlist_.clear();
}

}  // namespace pf
