/*
 * Loads armature descriptions from XML and keeps them by name for Armature::create.
 * addArmatureFileInfo loads the image, the sprite frames and the config, then records which names
 * the config supplied, so that removeArmatureFileInfo can undo the registration by config file.
 * Faults are logged, and loading goes on with whatever remains usable.
 */
#include "pf/graphics/ArmatureDataManager.h"

#include <cstdlib>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/XmlReader.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/TextureCache.h"

namespace pf {
namespace {

using Element = XmlReader::Element;

// A missing attribute reads as 0, as does text that does not start with a number.
float number(const Element& e, const char* key) {
    return std::strtof(e.attribute(key, "0").c_str(), nullptr);
}

// One <armature>; null (logged) when it has no name.
AnimationData* armatureFrom(const std::string& file, const Element& e) {
    const std::string name = e.attribute("name");
    if (name.empty()) {
        log("armature: unnamed armature in %s", file.c_str());
        return nullptr;
    }
    std::vector<AnimationData::Movement> movements;
    for (const Element& m : e.children) {
        if (m.name != "movement") continue;
        // A missing count means 1, while text that is not a number gives 0 and is raised to 1
        // below. ArmatureAnimation divides by this count to wrap frames, so it must not be zero.
        const int frames = std::atoi(m.attribute("frames", "1").c_str());
        if (frames < 1)
            log("armature: movement %s of %s has %d frames; using 1", m.attribute("name").c_str(),
                name.c_str(), frames);
        movements.push_back(
            {m.attribute("name"), frames < 1 ? 1 : frames, std::atoi(m.attribute("loop").c_str()) > 0});
    }
    return AnimationData::create(name, Size(number(e, "width"), number(e, "height")), std::move(movements));
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager* manager = new ArmatureDataManager;  // never destroyed
    return manager;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& imageFile, const std::string& plistFile,
                                              const std::string& configFile) {
    FileUtils* files = FileUtils::getInstance();
    // A missing image or plist is only logged; the config is still read and its movements
    // registered.
    if (files->isFileExist(imageFile)) {
        TextureCache::getInstance()->addImage(imageFile);
    } else {
        log("armature: missing %s", imageFile.c_str());
    }
    if (files->isFileExist(plistFile)) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistFile);
    } else {
        log("armature: missing %s", plistFile.c_str());
    }
    std::vector<std::string> names = loadConfig(configFile);
    // Returning here leaves the record of an earlier successful load in place, so that load can
    // still be removed.
    if (names.empty()) return;
    FileInfo& info = files_[configFile];
    info.plistFile = plistFile;
    info.names = std::move(names);
}

std::vector<std::string> ArmatureDataManager::loadConfig(const std::string& configFile) {
    std::vector<std::uint8_t> data;
    if (!FileUtils::getInstance()->readFile(configFile, &data)) {
        log("armature: missing %s", configFile.c_str());
        return {};
    }
    Element root;
    std::string error;
    if (!XmlReader::parse(std::string(data.begin(), data.end()), &root, &error)) {
        log("armature: cannot parse %s (%s)", configFile.c_str(), error.c_str());
        return {};
    }
    // These pointers refer into root, which must stay unchanged until the loop below ends.
    std::vector<const Element*> armatures;
    // The root may be a single armature or a container of any other name; only direct children of
    // a container are considered.
    if (root.name == "armature") {
        armatures.push_back(&root);
    } else {
        for (const Element& child : root.children)
            if (child.name == "armature") armatures.push_back(&child);
    }
    std::vector<std::string> names;
    for (const Element* e : armatures) {
        AnimationData* animation = armatureFrom(configFile, *e);
        // An unnamed armature is skipped without giving up the others in the file.
        if (!animation) continue;
        addAnimationData(animation);
        names.push_back(animation->getName());
    }
    if (names.empty()) log("armature: no armature in %s", configFile.c_str());
    return names;
}

// Does nothing for a config file that was not recorded, which includes a second call for the same
// file. The texture loaded from the image file is not removed here.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile) {
    auto it = files_.find(configFile);
    if (it == files_.end()) return;
    for (const std::string& name : it->second.names) removeAnimationData(name);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(it->second.plistFile);
    // Erased last, because the record supplies the names and the plist path used above.
    files_.erase(it);
}

AnimationData* ArmatureDataManager::getAnimationData(const std::string& name) const {
    return animations_.at(name);
}

void ArmatureDataManager::addAnimationData(AnimationData* data) {
    if (data) animations_.insert(data->getName(), data);
}

void ArmatureDataManager::removeAnimationData(const std::string& name) { animations_.erase(name); }

}  // namespace pf
