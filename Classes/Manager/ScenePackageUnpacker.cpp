/*
 * Installs an archive in two passes over its entries. The first pass collects the names so that
 * they can be checked before the disk is touched; the second walks the archive again and hands the
 * collected entries, in the same order, to EntryWriter, which reads from the archive's current
 * entry. Both passes move the one cursor inside the zip handle, so list index and cursor have to
 * advance together. The helpers report failure by returning false, and unpack decides what to
 * clean up.
 */
#include "Manager/ScenePackageUnpacker.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "pf/base/Log.h"

namespace fs = std::filesystem;

namespace {

// The name is the path as stored in the archive; a trailing "/" is what marks a folder.
struct Entry {
    std::string name;
    bool isFolder = false;
};

// Lets unique_ptr close the archive on every return path of unpack; the deleter is not run for a
// null handle, so a failed open needs no special care.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

// Meant for the early returns, because the result of fclose is dropped here. Code that must know
// whether the last bytes reached the file releases the handle and calls fclose itself.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

bool hasControlByte(const std::string& name) {
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would compare below 0x20, so
        // without the cast every UTF-8 name with non-ASCII letters would be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return true;
    }
    return false;
}

// Compares whole segments between slashes: "a/../b" is split into "a", ".." and "b" and matches,
// while "a/..b" does not.
bool hasParentSegment(const std::string& name) {
    std::size_t start = 0;
    // The bound includes name.size() so that the empty segment after a trailing slash is a legal
    // last step. For a last segment find returns npos, which min cuts to the size, and the next
    // start then lies past the end and stops the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

// Matches names such as "C:/x". The cast is needed because isalpha is undefined for negative char
// values.
bool hasDrivePrefix(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

// The current entry's name and kind; false (logged) when its information cannot be read
// or its name does not fit the name buffer.
bool readEntry(unzFile zip, Entry* entry) {
    char name[ScenePackageUnpacker::kMaxNameLength + 1];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
        pf::log("can not read file info");
        return false;
    }
    // A name longer than the buffer is cut by the reader without an error, so the stored length
    // has to be compared as well.
    if (info.size_filename > ScenePackageUnpacker::kMaxNameLength) {
        pf::log("entry name of %lu bytes is too long", static_cast<unsigned long>(info.size_filename));
        return false;
    }
    // Assigning by length keeps a zero byte inside the name, where hasControlByte can find it; a C
    // string copy would end there and hide the rest.
    entry->name.assign(name, info.size_filename);
    entry->isFolder = !entry->name.empty() && entry->name.back() == '/';
    return true;
}

// Moves to the next entry; false at the end. *failed is set when the archive is broken.
bool nextEntry(unzFile zip, bool* failed) {
    const int result = unzGoToNextFile(zip);
    if (result == UNZ_END_OF_LIST_OF_FILE) return false;
    if (result == UNZ_OK) return true;
    pf::log("can not read next file");
    *failed = true;
    return false;
}

// Every entry of the archive in order; false (logged) when the directory cannot be read.
bool listEntries(unzFile zip, std::vector<Entry>* entries) {
    if (unzGoToFirstFile(zip) != UNZ_OK) return true;  // an archive without entries
    bool failed = false;
    do {
        Entry entry;
        if (!readEntry(zip, &entry)) return false;
        entries->push_back(std::move(entry));
    } while (nextEntry(zip, &failed));
    // The loop ends both at the last entry and on a read error; only the flag tells the two apart.
    return !failed;
}

// The return value of create_directories is not used, since it is also false for a folder that
// already exists. The is_directory check decides instead, and catches a plain file standing at
// that path.
bool createFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        pf::log("can not create directory %s", path.c_str());
        return false;
    }
    return true;
}

// Writes the bytes of the archive's current entry to the files below `root`.
class EntryWriter {
public:
    // Borrows the zip handle, which must outlive the writer. The root has to end in "/" because
    // entry names are appended to it directly. The buffer is allocated once and reused for every
    // entry.
    EntryWriter(unzFile zip, std::string root) : zip_(zip), root_(std::move(root)), buffer_(kBufferSize) {}

    // The archive's cursor must stand on this entry, and its name must have been checked already.
    // With root "d/Game7.tmp/" the entry "Game7/a.png" goes to "d/Game7.tmp/Game7/a.png".
    bool write(const Entry& entry) {
        const std::string full = root_ + entry.name;
        if (entry.isFolder) return ensureFolder(full);
        // An archive need not list a folder before the files in it, or at all, so the parents are
        // made from the file's own path.
        if (!ensureParents(entry.name)) return false;
        if (unzOpenCurrentFile(zip_) != UNZ_OK) {
            pf::log("can not open file %s", entry.name.c_str());
            return false;
        }
        const bool copied = copyTo(entry.name, full);
        // The entry is closed even after a failed copy. Once all bytes have been read, closing
        // also reports a checksum mismatch, so its result counts as part of a successful copy.
        const int closed = unzCloseCurrentFile(zip_);
        if (copied && closed != UNZ_OK) {
            pf::log("can not read zip file %s, error code is %d", entry.name.c_str(), closed);
            return false;
        }
        return copied;
    }

private:
    static constexpr std::size_t kBufferSize = ScenePackageUnpacker::kCopyBufferSize;

    // The set spares a file system call for known folders. A folder entry arrives with a trailing
    // slash and a parent path without one, so a folder may be held under both spellings;
    // createFolder accepts the second request because the folder exists.
    bool ensureFolder(const std::string& path) {
        if (created_.count(path)) return true;
        if (!createFolder(path)) return false;
        created_.insert(path);
        return true;
    }

    // Creates the folders of `name` below the root, from the left, each one once.
    bool ensureParents(const std::string& name) {
        // For "Game7/img/a.png" this makes "Game7" and then "Game7/img"; the part after the last
        // slash is the file and is left out.
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1)) {
            const std::string folder = root_ + name.substr(0, slash);
            if (created_.count(folder)) continue;
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) pf::log("create directory %s", folder.c_str());
            if (!ensureFolder(folder)) return false;
        }
        return true;
    }

    bool copyTo(const std::string& name, const std::string& full) {
        FileHandle out(std::fopen(full.c_str(), "wb"));
        if (!out) {
            pf::log("can not open destination file %s", full.c_str());
            return false;
        }
        std::setvbuf(out.get(), nullptr, _IONBF, 0);  // every write is one large chunk already
        for (;;) {
            const int n = unzReadCurrentFile(zip_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
            // Zero marks the end of the entry and a negative value is an error code; a positive
            // count may be smaller than the buffer, so exactly n bytes are written.
            if (n == 0) break;
            if (n < 0) {
                pf::log("can not read zip file %s, error code is %d", name.c_str(), n);
                return false;
            }
            if (std::fwrite(buffer_.data(), 1, static_cast<std::size_t>(n), out.get()) !=
                static_cast<std::size_t>(n)) {
                pf::log("can not write destination file %s", full.c_str());
                return false;
            }
        }
        // Closing can still fail, for example on a full disk, so the result is checked. The
        // release keeps the deleter from closing the file a second time.
        if (std::fclose(out.release()) != 0) {
            pf::log("can not write destination file %s", full.c_str());
            return false;
        }
        return true;
    }

    unzFile zip_;
    std::string root_;
    std::vector<char> buffer_;
    std::set<std::string> created_;
};

// The second pass: entries must come from listEntries on the same archive, so that entries[i]
// describes the entry under the cursor. The index check guards against reading past the list if
// the walk yields more entries than before.
bool writeAll(unzFile zip, const std::vector<Entry>& entries, const std::string& root) {
    if (unzGoToFirstFile(zip) != UNZ_OK) return entries.empty();
    EntryWriter writer(zip, root);
    bool failed = false;
    std::size_t i = 0;
    do {
        if (i >= entries.size() || !writer.write(entries[i++])) return false;
    } while (nextEntry(zip, &failed));
    return !failed;
}

// Moves the staged tree `from` onto `to`: a rename when `to` does not exist, otherwise
// file by file, replacing files of the same name.
bool moveOnto(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Where nothing is installed, one rename moves the whole subtree. This also serves the
    // recursion: a subfolder new to the install moves in one step, while one that exists is merged
    // item by item.
    if (!fs::exists(to, ec)) {
        fs::rename(from, to, ec);
        if (ec) pf::log("can not move %s to %s: %s", from.c_str(), to.c_str(), ec.message().c_str());
        return !ec;
    }
    if (!fs::is_directory(to, ec)) {
        pf::log("can not replace %s: not a directory", to.c_str());
        return false;
    }
    for (const fs::directory_entry& item : fs::directory_iterator(from, ec)) {
        const fs::path target = to / item.path().filename();
        if (item.is_directory(ec)) {
            if (!moveOnto(item.path(), target)) return false;
            continue;
        }
        // A rename can replace a file but not put a file in place of a folder, so this case gets
        // its own message.
        if (fs::is_directory(target, ec)) {
            pf::log("can not replace directory %s with a file", target.c_str());
            return false;
        }
        fs::rename(item.path(), target, ec);
        if (ec) {
            pf::log("can not move %s to %s: %s", item.path().c_str(), target.c_str(), ec.message().c_str());
            return false;
        }
    }
    if (ec) pf::log("can not list %s: %s", from.c_str(), ec.message().c_str());
    return !ec;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    FileHandle out(std::fopen(path.c_str(), "wb"));
    // An empty text passes this check, since writing zero bytes returns 0, which equals its size;
    // the marker is written that way.
    if (!out || std::fwrite(text.data(), 1, text.size(), out.get()) != text.size()) {
        pf::log("can not write %s", path.c_str());
        return false;
    }
    if (std::fclose(out.release()) != 0) {
        pf::log("can not write %s", path.c_str());
        return false;
    }
    return true;
}

// Best effort: a missing path is no error, and a failed removal is not reported to the caller.
void removeTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

// Refuses the package when one of its names is unsafe; logs the first such name.
bool allNamesSafe(const std::vector<Entry>& entries, const std::string& prefix, const std::string& zipPath) {
    for (const Entry& entry : entries) {
        if (ScenePackageUnpacker::isSafeEntryName(entry.name, prefix)) continue;
        pf::log("refusing package %s: entry \"%s\" lies outside %s", zipPath.c_str(), entry.name.c_str(),
                prefix.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string ScenePackageUnpacker::folderName(int sceneId) { return "Game" + std::to_string(sceneId); }

std::string ScenePackageUnpacker::markerPath(const std::string& dir, int sceneId) {
    return dir + folderName(sceneId) + ".unpacking";
}

bool ScenePackageUnpacker::isSafeEntryName(const std::string& name, const std::string& requiredPrefix) {
    if (name.empty() || name.front() == '/') return false;
    // The segment check splits only at "/", so a backslash, which Windows also takes as a
    // separator, has to be refused outright.
    if (name.find('\\') != std::string::npos || hasControlByte(name)) return false;
    if (hasDrivePrefix(name) || hasParentSegment(name)) return false;
    // The slash at the end of the prefix matters: with "Game1/" the name "Game12/x" fails, which a
    // bare "Game1" would let through. A name shorter than the prefix compares unequal.
    return name.compare(0, requiredPrefix.size(), requiredPrefix) == 0;
}

bool ScenePackageUnpacker::isScenePresent(const std::string& dir, int sceneId) {
    if (sceneId == -1) return true;
    std::error_code ec;
    return fs::is_directory(dir + folderName(sceneId), ec) && !fs::exists(markerPath(dir, sceneId), ec);
}

bool ScenePackageUnpacker::unpack(const std::string& dir, const std::string& zipName, int sceneId) {
    const std::string zipPath = dir + zipName;
    ZipHandle zip(unzOpen64(zipPath.c_str()));
    if (!zip) {
        pf::log("can not open downloaded zip file %s", zipPath.c_str());
        return false;
    }
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
        pf::log("can not read file global info of %s", zipPath.c_str());
        return false;
    }
    pf::log("start uncompressing");
    const std::string folder = folderName(sceneId);
    std::vector<Entry> entries;
    if (!listEntries(zip.get(), &entries) || !allNamesSafe(entries, folder + "/", zipPath)) return false;

    const std::string marker = markerPath(dir, sceneId);
    const std::string staging = dir + folder + ".tmp/";
    // Files left in staging by an interrupted run would otherwise be installed along with this
    // package.
    removeTree(staging);
    // The inner folder is made up front so that moveOnto has a source whatever entries the archive
    // lists.
    if (!writeTextFile(marker, "") || !createFolder(staging + folder)) {
        std::remove(marker.c_str());
        return false;
    }
    if (!writeAll(zip.get(), entries, staging)) {
        removeTree(staging);
        std::remove(marker.c_str());
        return false;
    }
    zip.reset();
    if (!moveOnto(staging + folder, dir + folder)) {
        removeTree(staging);
        return false;  // the marker stays: the folder may be half replaced
    }
    removeTree(staging);
    // The marker goes last, so if the process ends during the move the machine still does not
    // count as present.
    std::remove(marker.c_str());
    pf::log("end uncompressing");
    return true;
}
