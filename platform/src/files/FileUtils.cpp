/*
 * Finds, reads and writes files for the rest of the program through one replaceable shared
 * instance. A relative name is tried against each search path in order, in packs first and then on
 * disk, and hits are cached until the paths change. Reads go through the same lookup, while writes
 * take the path as given and replace the target by renaming a finished temporary file. A recursive
 * mutex guards the search paths and the cache together.
 */
#include "pf/files/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/files/PlistReader.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

struct InstanceSlot {
    std::mutex mutex;
    std::unique_ptr<FileUtils> owned;
    std::atomic<FileUtils*> current{nullptr};
};

InstanceSlot& slot() {
    static InstanceSlot* s = new InstanceSlot;  // never destroyed: files may be read during exit
    return *s;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    InstanceSlot& s = slot();
    // Fast path without the mutex: the acquire load pairs with the release stores, so a non-null
    // pointer refers to a fully constructed object.
    if (FileUtils* current = s.current.load(std::memory_order_acquire)) return current;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.owned) s.owned = std::make_unique<FileUtils>();
    s.current.store(s.owned.get(), std::memory_order_release);
    return s.owned.get();
}

void FileUtils::setInstance(std::unique_ptr<FileUtils> instance) {
    // Null is ignored, so a replacement can never leave the slot without an instance.
    if (!instance) return;
    InstanceSlot& s = slot();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Stored before the move below destroys the previous instance, so the slot does not point at a
    // deleted object.
    s.current.store(instance.get(), std::memory_order_release);
    s.owned = std::move(instance);
}

FileUtils::FileUtils() : searchPaths_{getDefaultResourceRootPath()} {}

std::string FileUtils::getDefaultResourceRootPath() const { return withTrailingSlash(config().resourceRoot); }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // A relative path is taken to lie under the resource root, so "img" with root "/res/" is
    // stored as "/res/img/".
    std::string full = isAbsolute(path) ? path : getDefaultResourceRootPath() + path;
    full = withTrailingSlash(full);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), std::move(full));
    // Cached results depend on the order of the paths; a new front entry may hide a file found
    // earlier.
    cache_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Taken as given, unlike in addSearchPath. resolve() joins path and name by plain
    // concatenation, so each entry must carry its own trailing slash.
    searchPaths_ = paths;
    cache_.clear();
}

// Returns "" when nothing matches. An absolute name comes back unchecked, and a pack hit yields a
// path relative to the resource root rather than an absolute one.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return name;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto cached = cache_.find(name);
    if (cached != cache_.end()) return cached->second;
    // resolve() takes the same mutex again, which is why it has to be recursive.
    std::string full = resolve(name, true);
    // Misses are not cached, so a file written later into a search path is found.
    if (!full.empty()) cache_.emplace(name, full);
    return full;
}

std::string FileUtils::resolve(const std::string& name, bool withPacks) const {
    const std::string root = getDefaultResourceRootPath();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const std::string& sp : searchPaths_) {
        // Packs are asked with root-relative names. With root "/res/", search path "/res/img/" and
        // name "a.png", the pack is asked for "img/a.png" and the disk for "/res/img/a.png". A
        // search path outside the root is used whole in both cases.
        const std::string rel = startsWith(sp, root) ? sp.substr(root.size()) : sp;
        if (withPacks && packHasFile(rel + name)) return rel + name;
        if (isRegularFile(sp + name)) return sp + name;
    }
    return "";
}

void FileUtils::clearFullPathCache() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    cache_.clear();
}

std::string FileUtils::getWritablePath() const { return withTrailingSlash(config().writablePath); }

bool FileUtils::isFileExist(const std::string& path) const {
    if (isAbsolute(path)) return isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the end state, because create_directories returns false for a directory that
    // already exists, and that counts as success here.
    return isDirectoryExist(path);
}

bool FileUtils::removeDirectory(const std::string& path) const {
    if (!isDirectoryExist(path)) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec && !isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const { return std::remove(path.c_str()) == 0; }

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    return std::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

// Tries the name as given in the packs, then the resolved path on disk. On failure the result is
// false and out is empty.
bool FileUtils::readFile(const std::string& name, std::vector<std::uint8_t>* out) const {
    out->clear();
    if (name.empty()) return false;
    if (readFromPacks(name, out)) return true;
    // Drops bytes a failed pack read may have left, since readDiskFile appends.
    out->clear();
    const std::string full = fullPathForFilename(name);
    if (full.empty()) return false;
    if (readDiskFile(full, out)) return true;
    // If no pack claims the path, it was a disk path that could not be read, and a second lookup
    // would not help.
    if (!packHasFile(full)) return false;
    // A pack claimed the name but could not serve it: fall back to the copy on disk.
    const std::string onDisk = resolve(name, false);
    return !onDisk.empty() && readDiskFile(onDisk, out);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    return pf::getValueMapFromFile(name, this);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<std::uint8_t> data;
    if (!readFile(name, &data)) return "";
    return std::string(data.begin(), data.end());
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<std::uint8_t> data;
    readFile(name, &data);
    // A failed read and an empty file both give an empty vector; call readFile to tell them apart.
    return data;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeAtomically(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const {
    return writeAtomically(data.data(), data.size(), path);
}

std::string FileUtils::getFileExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: "a.b/readme" gives "", while
    // "a.b/Pic.PNG" gives ".png", lower-cased and with its dot.
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return "";
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::vector<std::string> FileUtils::listPackagedAssets(const std::string& prefix) const {
    std::vector<std::string> names;
    const fs::path root(getDefaultResourceRootPath());
    std::error_code ec;
    // The error_code overloads keep the walk from throwing. An error while advancing ends the
    // loop, and the names gathered so far are still returned.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string relative = it->path().lexically_relative(root).generic_string();
        if (startsWith(relative, prefix)) names.push_back(std::move(relative));
    }
    if (ec) log("listPackagedAssets: cannot list %s: %s", root.c_str(), ec.message().c_str());
    // Directory iteration order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// This and packHasFile report no packs, which leaves every lookup that relies on them to the disk.
bool FileUtils::readFromPacks(const std::string&, std::vector<std::uint8_t>*) const { return false; }

bool FileUtils::packHasFile(const std::string&) const { return false; }

std::unique_lock<std::recursive_mutex> FileUtils::lockSearchPaths() const {
    return std::unique_lock<std::recursive_mutex>(mutex_);
}

// Returns the live vector without locking. Hold lockSearchPaths() while using it, and clear the
// path cache after a change.
std::vector<std::string>& FileUtils::searchPathsRef() { return searchPaths_; }

bool FileUtils::isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool FileUtils::isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::readDiskFile(const std::string& path, std::vector<std::uint8_t>* out) {
    // Opening a directory for reading can succeed on some systems, so the type is checked first.
    if (!isRegularFile(path)) return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::uint8_t chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out->insert(out->end(), chunk, chunk + got);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) out->clear();
    return !failed;
}

// Writes beside the target and renames over it, so a failed write leaves the old content in place.
bool FileUtils::writeAtomically(const void* data, std::size_t size, const std::string& path) {
    if (path.empty()) return false;
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) return false;
    // An empty vector may have a null data pointer, so fwrite is skipped; the empty file is still
    // created.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Closing flushes buffered bytes, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    if (written && closed && std::rename(part.c_str(), path.c_str()) == 0) return true;
    std::remove(part.c_str());
    return false;
}

}  // namespace pf
