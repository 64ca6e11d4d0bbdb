/*
 * Turns a resource directory into preloaded sounds and cached images while a callback follows the
 * progress. A load lists the files, hands sounds over at once, and puts images in queue_ before
 * requesting them from the asynchronous texture cache. Each arrival or failure is copied to done_,
 * and a success also to cached_. queue_ does not shrink while the load runs, because its size is
 * the total that progress is measured against. Both lists empty together at the end, while cached_
 * stays until its tag is released.
 */
#include "Manager/TextureManager.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "Manager/SoundManager.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether `directory` lies inside the application package (listed from its assets).
bool isPackagedDirectory(const std::string& directory) {
    char packagedMachine[32];
    std::snprintf(packagedMachine, sizeof packagedMachine, "GameRes/Game%d/", -1);
    // Both parts match anywhere in the text, so an absolute path such as "/data/res/ui/" also
    // counts as packaged.
    return contains(directory, packagedMachine) || contains(directory, "res/");
}

// The sprite-sheet list next to `image`: its name with the ".png" extension as ".plist".
std::string plistFor(const std::string& image) { return image.substr(0, image.size() - 4) + ".plist"; }

// A path that stat cannot read gives false, so walkDirectory lists it as a file.
bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

TextureManager* TextureManager::getInstance() {
    static TextureManager instance;
    return &instance;
}

void TextureManager::loadAllFileInDirectory(const std::string& directory, ProgressCallback progress,
                                            const std::string& cacheFrom) {
    pf::log("*****************loadAllFileInDirectory");
    pf::log("_needCacheFileVec size = %d", static_cast<int>(queue_.size()));
    PF_ASSERT(queue_.empty() && done_.empty(), "a load is still running: only new images are queued");
    progress_ = std::move(progress);

    // The empty test comes first because back() on an empty string is undefined. "ui" and "ui/"
    // both become "ui/", since file names are appended without a separator.
    const std::string dir = directory.empty() || directory.back() != '/' ? directory + "/" : directory;
    const std::vector<std::string> files = listFiles(dir);
    pf::log("----------------allFilePath = %d", static_cast<int>(files.size()));

    // Taken before the new images are added: with 3 images already waiting, requests start at
    // index 3 and the first 3 are not requested twice.
    const std::size_t firstNew = queue_.size();
    for (const std::string& file : files) addListedFile(file, cacheFrom);
    if (!queue_.empty()) {
        requestFrom(firstNew);
        return;
    }
    pf::log("没有需要加载的资源");
    done_.clear();
    // Called through a copy, because the callback may clear or replace progress_ and would
    // otherwise destroy itself while running.
    const ProgressCallback call = progress_;
    if (call) call(1.0f);
}

void TextureManager::releaseMemoryByCacheFrom(const std::string& tag) {
    auto* frames = pf::SpriteFrameCache::getInstance();
    auto* textures = pf::TextureCache::getInstance();
    auto* files = pf::FileUtils::getInstance();
    for (const CacheFile& file : cached_) {
        if (file.cacheFrom != tag) continue;
        const std::string& image = file.imagePath();
        const std::string plist = plistFor(image);
        // The disk is asked again here instead of reading the entry's kind, so the list must still
        // be there for its frames to be removed by file.
        if (files->isFileExist(plist)) {
            frames->removeSpriteFramesFromFile(plist);
        } else {
            frames->removeSpriteFrameByName(image);
        }
        textures->removeTextureForKey(image);
    }
    // Entries are erased only after the loop above, which would otherwise run on invalid
    // iterators.
    cached_.erase(std::remove_if(cached_.begin(), cached_.end(),
                                 [&tag](const CacheFile& file) { return file.cacheFrom == tag; }),
                  cached_.end());
}

bool TextureManager::isFileInDisk(const char* name) const {
    if (!name) return false;
    const std::string fullPath = pf::FileUtils::getInstance()->fullPathForFilename(name);
    struct stat info {};
    // A name that resolves to a directory gives false.
    return !fullPath.empty() && stat(fullPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> TextureManager::listFiles(const std::string& directory) {
    // An empty directory name becomes "/": never walk the whole file system for it.
    if (directory == "/") {
        pf::log("TextureManager: no directory given, nothing to load");
        return {};
    }
    if (isPackagedDirectory(directory)) return pf::FileUtils::getInstance()->listPackagedAssets(directory);
    std::vector<std::string> files;
    walkDirectory(directory, &files);
    return files;
}

void TextureManager::walkDirectory(const std::string& directory, std::vector<std::string>* out) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) {
        // Logged first, before another call can overwrite errno.
        pf::log("errno = %d", errno);
        pf::log("cannot open directory: %s", directory.c_str());
        PF_ASSERT(false, "cannot open directory");
        return;
    }
    // Entries in name order, so every run lists (and requests) the same sequence.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    // The names were copied because readdir's entries belong to the open stream. Closing before
    // the recursion keeps one directory open at a time, however deep the tree is.
    if (closedir(dir) != 0) pf::log("close dir failed");
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Following these two entries would make the recursion endless.
        if (name == "." || name == "..") continue;
        const std::string path = directory + name;
        if (isDirectory(path)) {
            walkDirectory(path + "/", out);
        } else {
            out->push_back(path);
        }
    }
}

// Other extensions are passed over, ".plist" included: a list is picked up through its image in
// queueImage.
void TextureManager::addListedFile(const std::string& path, const std::string& cacheFrom) {
    const std::string extension = pf::FileUtils::getFileExtension(path);
    if (extension == ".mp3") {
        SoundManager::getInstance()->preloadMusic(path);
    } else if (extension == ".png") {
        queueImage(path, cacheFrom);
    }
}

// With "ui/a.png", an existing "ui/a.plist" gives kind 1 named after the list; otherwise the entry
// is kind 2 named after the image.
void TextureManager::queueImage(const std::string& image, const std::string& cacheFrom) {
    CacheFile file;
    const std::string plist = plistFor(image);
    if (pf::FileUtils::getInstance()->isFileExist(plist)) {
        file.kind = 1;
        file.name = plist;
        file.image = image;
    } else {
        file.kind = 2;
        file.name = image;
    }
    file.cacheFrom = cacheFrom;
    // An image already waiting keeps the tag it was first queued with. Only queue_ is checked, so
    // an image from a finished load is requested again and gets a further entry in cached_.
    if (!isQueued(file)) queue_.push_back(std::move(file));
}

bool TextureManager::isQueued(const CacheFile& file) const {
    return std::any_of(queue_.begin(), queue_.end(), [&file](const CacheFile& queued) {
        return queued.kind == file.kind && queued.name == file.name;
    });
}

void TextureManager::requestFrom(std::size_t first) {
    for (std::size_t i = first; i < queue_.size(); ++i) {
        // The callback holds its own copy, because queue_ moves its elements when it grows and
        // drops them when the load ends.
        const CacheFile file = queue_[i];
        pf::log("cache from = %s,cache file name = %s", file.cacheFrom.c_str(), file.name.c_str());
        pf::TextureCache::getInstance()->addImageAsync(
            file.imagePath(),
            [this, file](pf::Texture2D* texture) { imageLoaded(file, texture != nullptr); });
    }
}

void TextureManager::imageLoaded(const CacheFile& file, bool loaded) {
    const auto queued = std::find_if(queue_.begin(), queue_.end(), [&file](const CacheFile& each) {
        return each.kind == file.kind && each.name == file.name;
    });
    if (queued == queue_.end()) {
        pf::log("TextureManager: %s arrived but is not queued", file.name.c_str());
        return;
    }
    if (loaded) {
        // The frames are added only after the sheet's texture has arrived.
        if (file.kind == 1) pf::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file.name);
        cached_.push_back(*queued);
    } else {
        pf::log("TextureManager: cannot load %s, counted as done", file.imagePath().c_str());
    }
    // Failures are counted here too; without that the two sizes would never meet and the load
    // would not end.
    done_.push_back(*queued);

    // Worked out before the lists are cleared, which would make it 0 / 0. With 4 queued, the first
    // arrival gives 0.25 and the last exactly 1.0, which FullProgress tests for equality. Images
    // added during a load can lower the value: 3 of 4 is 0.75, then 4 of 8 is 0.5.
    const float fraction = static_cast<float>(done_.size()) / static_cast<float>(queue_.size());
    if (done_.size() == queue_.size()) {
        pf::log("资源加载完成，共计加载%d个资源", static_cast<int>(done_.size()));
        // Cleared before the callback runs, so a callback that starts the next load finds both
        // lists empty.
        queue_.clear();
        done_.clear();
    }
    const ProgressCallback call = progress_;
    if (call) call(fraction);
}
