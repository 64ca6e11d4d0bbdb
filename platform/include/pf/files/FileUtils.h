#pragma once
// File access for the engine and the game: search paths over the resource root,
// full-path resolution with a cache, whole-file reads and atomic writes, and the
// writable directory. Every read asks the resource-pack hook first, so a subclass
// installed with setInstance() can serve files from archives.
//
// Threads: search paths are changed on the main thread; resolution and reads are
// also safe from a background thread (the texture loader).
//
// Tests that need another resource root set pf::config().resourceRoot and then
// either construct a FileUtils of their own (it seeds its search list from the
// root at construction) or call setSearchPaths({getDefaultResourceRootPath()}) on
// the shared instance.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "pf/base/Value.h"

namespace pf {

class FileUtils {
public:
    // The process-wide instance: the one given to setInstance(), otherwise a plain
    // FileUtils created on first use. Never destroyed while the process runs.
    static FileUtils* getInstance();
    // Replaces the process-wide instance (call before the first read; the previous
    // instance is destroyed). Null is ignored.
    static void setInstance(std::unique_ptr<FileUtils> instance);

    // Seeds the search list with the resource root.
    FileUtils();
    virtual ~FileUtils() = default;
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The resource root from the configuration, always ending in "/".
    std::string getDefaultResourceRootPath() const;
    // Appends (or, with front, prepends) p. A relative p gets the resource root in
    // front; "/" is appended when missing; nothing else is normalised, so a doubled
    // "//" and exact duplicates are kept. Clears the resolution cache.
    void addSearchPath(const std::string& path, bool front = false);
    // A copy of the search list, in lookup order.
    std::vector<std::string> getSearchPaths() const;
    // Replaces the search list as given (no prefixing). Clears the resolution cache.
    void setSearchPaths(const std::vector<std::string>& paths);

    // An absolute name as is; otherwise, per search path sp with rel = sp without the
    // resource-root prefix, rel + name when packHasFile(rel + name), else sp + name when
    // that regular file exists. "" when nothing matches. Found answers are cached until
    // the next search-path change or clearFullPathCache().
    std::string fullPathForFilename(const std::string& name) const;
    // Forgets every cached resolution.
    void clearFullPathCache() const;

    // Config::writablePath, always ending in "/".
    std::string getWritablePath() const;
    // Absolute: that regular file exists. Relative: its full path is not "".
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates the directory and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes the directory and everything in it; true when it is gone afterwards.
    bool removeDirectory(const std::string& path) const;
    // Removes one file; true on success.
    bool removeFile(const std::string& path) const;
    // Renames (moves) a file, replacing an existing target; true on success.
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;

    // Reads the whole file: packs first, then the resolved path on disk (when a pack
    // claims the name but cannot serve it, the first disk copy in the search paths).
    // False when nothing can be read; `out` then holds nothing.
    bool readFile(const std::string& name, std::vector<std::uint8_t>* out) const;
    // The file's text or bytes; empty on failure.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;
    // The XML property list `name` read through this instance (see pf/files/PlistReader.h);
    // a missing or malformed file is logged and gives an empty map.
    ValueMap getValueMapFromFile(const std::string& name) const;
    // Writes path + ".part" and renames it over path, so readers see the old or the
    // new content, never a part. The path is used as given (no search paths).
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const;

    // The extension of the last path component in lower case with its dot (".png"),
    // or "" when it has none.
    static std::string getFileExtension(const std::string& path);
    // Every regular file under the resource root, relative and "/"-separated, in byte
    // order, keeping those that begin with prefix.
    std::vector<std::string> listPackagedAssets(const std::string& prefix) const;

protected:
    // Resource-pack hook asked before every read: fills `out` and returns true when a
    // pack serves `name`. Called from any reading thread. Default: false.
    virtual bool readFromPacks(const std::string& name, std::vector<std::uint8_t>* out) const;
    // Whether a pack holds exactly `candidate` (consulted by fullPathForFilename).
    // Called from any reading thread, possibly under the search-path lock. Default: false.
    virtual bool packHasFile(const std::string& candidate) const;

    // Holds the search-path lock; keep it while using searchPathsRef().
    std::unique_lock<std::recursive_mutex> lockSearchPaths() const;
    // The live search list for subclasses; change it only under lockSearchPaths() on
    // the main thread, then call clearFullPathCache().
    std::vector<std::string>& searchPathsRef();

private:
    static bool isAbsolute(const std::string& path);
    static bool isRegularFile(const std::string& path);
    static bool readDiskFile(const std::string& path, std::vector<std::uint8_t>* out);
    static bool writeAtomically(const void* data, std::size_t size, const std::string& path);
    // The search-path answer for a relative name, with or without the pack check.
    std::string resolve(const std::string& name, bool withPacks) const;

    mutable std::recursive_mutex mutex_;  // guards searchPaths_ and cache_
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, std::string> cache_;
};

}  // namespace pf
