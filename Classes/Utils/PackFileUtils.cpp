/*
 * Serves file reads from zip archives laid over the engine's own lookup. Attaching reads an
 * archive's directory into a map from name to position and closes the archive; a later read
 * reopens it, jumps to the stored position and unpacks the entry. Archive input and output pass
 * through the C callbacks below, which apply the XOR mask by file offset, so the mask has to be
 * set before a masked archive is attached. Readers hold the list mutex just long enough to copy
 * the list of shared pointers.
 */
#include "Utils/PackFileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "pf/base/Config.h"
#include "pf/base/Log.h"

namespace {

struct Mask {
    const unsigned char* table = nullptr;
    std::size_t length = 0;
};

Mask g_mask;  // set once at start-up, before any pack is read

constexpr uLong kMaxNameLength = 1024;
constexpr unsigned kReadChunk = 1u << 20;

// XORs bytes that lie at file offset `position` onwards with the repeated mask.
void applyMask(unsigned char* bytes, std::size_t count, long position) {
    // XOR undoes itself, so one routine both masks and unmasks. Tying the table index to the file
    // offset lets minizip seek and read in blocks of any size: with a 5-byte table, a read at
    // offset 12 starts at index 2. A failed ftell gives a negative position and leaves the bytes
    // as they are.
    if (!g_mask.table || g_mask.length == 0 || position < 0) return;
    const std::size_t start = static_cast<std::size_t>(position) % g_mask.length;
    for (std::size_t i = 0; i < count; ++i) bytes[i] ^= g_mask.table[(start + i) % g_mask.length];
}

voidpf ZCALLBACK zOpen(voidpf, const void* filename, int mode) {
    const char* fopenMode = nullptr;
    // The filter keeps just the read and write bits. Read-only has to be decided first because
    // minizip opens archives for reading with the EXISTING bit set as well, which would otherwise
    // select "r+b" and demand write permission. EXISTING keeps the contents, while CREATE
    // truncates.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ) {
        fopenMode = "rb";
    } else if (mode & ZLIB_FILEFUNC_MODE_EXISTING) {
        fopenMode = "r+b";
    } else if (mode & ZLIB_FILEFUNC_MODE_CREATE) {
        fopenMode = "wb";
    }
    if (!filename || !fopenMode) return nullptr;
    return std::fopen(static_cast<const char*>(filename), fopenMode);
}

uLong ZCALLBACK zRead(voidpf, voidpf stream, void* buf, uLong size) {
    return static_cast<uLong>(std::fread(buf, 1, size, static_cast<FILE*>(stream)));
}

uLong ZCALLBACK zReadMasked(voidpf, voidpf stream, void* buf, uLong size) {
    FILE* file = static_cast<FILE*>(stream);
    // Taken before fread, which advances the position: the mask index must match the first byte
    // read. Only the bytes actually received are unmasked.
    const long position = std::ftell(file);
    const std::size_t got = std::fread(buf, 1, size, file);
    applyMask(static_cast<unsigned char*>(buf), got, position);
    return static_cast<uLong>(got);
}

uLong ZCALLBACK zWrite(voidpf, voidpf stream, const void* buf, uLong size) {
    return static_cast<uLong>(std::fwrite(buf, 1, size, static_cast<FILE*>(stream)));
}

uLong ZCALLBACK zWriteMasked(voidpf, voidpf stream, const void* buf, uLong size) {
    FILE* file = static_cast<FILE*>(stream);
    // The buffer belongs to minizip and is const, so the masking works on a copy. The offset is
    // again taken before the write moves it.
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(buf),
                                    static_cast<const unsigned char*>(buf) + size);
    applyMask(copy.data(), copy.size(), std::ftell(file));
    return static_cast<uLong>(std::fwrite(copy.data(), 1, copy.size(), file));
}

ZPOS64_T ZCALLBACK zTell(voidpf, voidpf stream) {
    const off_t position = ftello(static_cast<FILE*>(stream));
    return position < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(position);
}

long ZCALLBACK zSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    int whence = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_CUR:
            whence = SEEK_CUR;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            whence = SEEK_END;
            break;
        case ZLIB_FILEFUNC_SEEK_SET:
            whence = SEEK_SET;
            break;
        default:
            return -1;
    }
    return fseeko(static_cast<FILE*>(stream), static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
}

int ZCALLBACK zClose(voidpf, voidpf stream) { return std::fclose(static_cast<FILE*>(stream)); }

int ZCALLBACK zError(voidpf, voidpf stream) { return std::ferror(static_cast<FILE*>(stream)); }

}  // namespace

PackFileUtils* PackFileUtils::install() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    pf::FileUtils* current = pf::FileUtils::getInstance();
    // An earlier installation is recognised by its type, and the lock makes two simultaneous first
    // calls share one object. The raw pointer is taken before the move, which leaves `created`
    // empty.
    if (auto* installed = dynamic_cast<PackFileUtils*>(current)) return installed;
    auto created = std::make_unique<PackFileUtils>();
    created->setSearchPaths(current->getSearchPaths());  // keep paths added before installing
    PackFileUtils* raw = created.get();
    pf::FileUtils::setInstance(std::move(created));
    return raw;
}

void PackFileUtils::setZipFileSeed(const unsigned char* table, std::size_t length) {
    // applyMask reads both fields without a lock, so they must not change while another thread
    // reads a pack.
    g_mask.table = table;
    g_mask.length = table ? length : 0;
}

zlib_filefunc64_def PackFileUtils::fileFunctions(bool maskedRead, bool maskedWrite) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = &zOpen;
    functions.zread_file = maskedRead ? &zReadMasked : &zRead;
    functions.zwrite_file = maskedWrite ? &zWriteMasked : &zWrite;
    functions.ztell64_file = &zTell;
    functions.zseek64_file = &zSeek;
    functions.zclose_file = &zClose;
    functions.zerror_file = &zError;
    functions.opaque = nullptr;
    return functions;
}

unzFile PackFileUtils::openUnZipFile(const char* path, bool masked) {
    if (!path || !*path) return nullptr;
    // The write callback stays plain because unzipping never writes. minizip copies the callback
    // table, so a local variable is enough.
    zlib_filefunc64_def functions = fileFunctions(masked || EndsWithI(path, ".pkg"), false);
    return unzOpen2_64(path, &functions);
}

bool PackFileUtils::buildFileList(unzFile zip, PackResource_t* pack) {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) return false;
    // Any result but UNZ_OK ends the walk, the normal end of the directory included, and entries
    // gathered so far are kept. An entry whose details cannot be read is skipped without stopping
    // the walk.
    for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
        char name[kMaxNameLength + 1] = {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, kMaxNameLength, nullptr, 0, nullptr, 0) != UNZ_OK)
            continue;
        PackFileInfo_t entry;
        if (unzGetFilePos(zip, &entry.pos) != UNZ_OK) continue;
        entry.uncompressedSize = info.uncompressed_size;
        // Names longer than kMaxNameLength are cut to that many bytes. When two entries end up
        // with the same key, the later one replaces the earlier.
        std::string key(name, std::min<uLong>(info.size_filename, kMaxNameLength));
        replace_all(key, "\\", "/");
        pack->files[key] = entry;
    }
    return true;
}

bool PackFileUtils::attachPack(const char* path, const char* password) {
    if (!path || !*path) return false;
    unzFile zip = openUnZipFile(path, false);
    if (!zip) return false;
    auto pack = std::make_shared<PackResource_t>();
    pack->path = path;
    pack->password = password ? password : "";
    buildFileList(zip, pack.get());
    unzClose(zip);
    pf::log("attach pack: '%s' with %d files", path, static_cast<int>(pack->files.size()));
    // Read before the move below, after which `pack` is null. The lock is taken only now, so
    // reading the directory does not hold up readers on other threads. A pack without entries
    // joins the list too, although the result is false.
    const bool hasEntries = !pack->files.empty();
    std::lock_guard<std::mutex> lock(packsMutex_);
    packs_.push_back(std::move(pack));
    return hasEntries;
}

void PackFileUtils::removePack(const char* path) {
    if (!path) return;
    std::lock_guard<std::mutex> lock(packsMutex_);
    const auto it =
        std::find_if(packs_.begin(), packs_.end(), [&](const auto& p) { return p->path == path; });
    // Erasing drops only the list's reference: a reader holding a snapshot keeps the record alive
    // until it is done. A path attached twice needs two calls.
    if (it != packs_.end()) packs_.erase(it);
}

void PackFileUtils::removeAllPacks() {
    std::lock_guard<std::mutex> lock(packsMutex_);
    packs_.clear();
}

std::unique_ptr<unsigned char[]> PackFileUtils::getFileDataFromPackage(const std::string& name,
                                                                       std::size_t* size) const {
    std::vector<std::uint8_t> data;
    if (!readEntry(name, &data)) return nullptr;
    // The extra byte also gives an empty entry a real buffer, so null always means failure.
    auto buffer = std::make_unique<unsigned char[]>(data.size() + 1);
    std::copy(data.begin(), data.end(), buffer.get());
    buffer[data.size()] = 0;
    if (size) *size = data.size();
    return buffer;
}

void PackFileUtils::listFilesFromPacks(std::vector<std::string>& out, const std::string& prefix) const {
    const PackList packs = snapshot();
    for (auto pack = packs.rbegin(); pack != packs.rend(); ++pack) {
        // `out` is not cleared first, and a name present in two packs is appended twice.
        for (const auto& [entryName, info] : (*pack)->files) {
            if (entryName.compare(0, prefix.size(), prefix) == 0) out.push_back(entryName);
        }
    }
}

void PackFileUtils::removeSearchPath(const std::string& path) {
    // With the root "/res/", "fonts" becomes "/res/fonts/", the form compared with the stored
    // paths. An empty path stands for the root itself.
    std::string full = !path.empty() && path[0] == '/' ? path : getDefaultResourceRootPath() + path;
    full = pf::withTrailingSlash(full);
    const auto lock = lockSearchPaths();
    std::vector<std::string>& paths = searchPathsRef();
    const auto it = std::find(paths.begin(), paths.end(), full);
    if (it != paths.end()) paths.erase(it);
    clearFullPathCache();
}

bool PackFileUtils::EndsWithI(const std::string& text, const std::string& suffix) {
    // Without this test the start of the comparison would lie before the text. The casts below are
    // needed because tolower is undefined for negative char values.
    if (suffix.size() > text.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

void PackFileUtils::replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // Restarting catches matches formed by a replacement: "//" to "/" turns "a///b" into "a//b"
    // and then "a/b". When `to` contains `from`, the search resumes after the inserted text
    // instead, so "a" to "aa" turns "aba" into "aabaa".
    const bool wouldRepeat = to.find(from) != std::string::npos;
    std::size_t next = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, next)) {
        text.replace(at, from.size(), to);
        next = wouldRepeat ? at + to.size() : 0;
    }
}

bool PackFileUtils::isReadableEntrySize(std::uint64_t size) { return size <= kMaxEntrySize; }

bool PackFileUtils::readFromPacks(const std::string& name, std::vector<std::uint8_t>* out) const {
    return readEntry(name, out);
}

bool PackFileUtils::packHasFile(const std::string& candidate) const {
    // Tests the exact candidate only, without the full-path attempt that readEntry makes.
    const PackList packs = snapshot();
    return std::any_of(packs.rbegin(), packs.rend(),
                       [&](const auto& p) { return p->files.count(candidate) != 0; });
}

PackFileUtils::PackList PackFileUtils::snapshot() const {
    std::lock_guard<std::mutex> lock(packsMutex_);
    // Copies pointers, not file maps. The records are const, so readers can use them after the
    // lock is released.
    return packs_;
}

bool PackFileUtils::readEntry(const std::string& name, std::vector<std::uint8_t>* out) const {
    const PackList packs = snapshot();
    if (packs.empty() || name.empty()) return false;
    bool resolved = false;
    std::string fullPath;
    for (auto pack = packs.rbegin(); pack != packs.rend(); ++pack) {
        auto entry = (*pack)->files.find(name);
        if (entry == (*pack)->files.end()) {
            // The full path is worked out at most once per call, and only when a pack lacks the
            // name as given. Within one pack the given name wins over the full path.
            if (!resolved) fullPath = fullPathForFilename(name);
            resolved = true;
            entry = (*pack)->files.find(fullPath);
            if (entry == (*pack)->files.end()) continue;
        }
        // Each read opens its own handle, so threads never share a file position. A pack that
        // cannot be opened or positioned gives way to one attached earlier, but once positioned
        // its result is final: a damaged entry returns false rather than an older copy. The false
        // argument still leaves ".pkg" archives masked.
        unzFile zip = openUnZipFile((*pack)->path.c_str(), false);
        if (!zip) continue;
        unz_file_pos pos = entry->second.pos;
        if (unzGoToFilePos(zip, &pos) != UNZ_OK) {
            unzClose(zip);
            continue;
        }
        const bool read = readOpenEntry(zip, **pack, entry->second, entry->first, out);
        unzClose(zip);
        return read;
    }
    return false;
}

bool PackFileUtils::readOpenEntry(unzFile zip, const PackResource_t& pack, const PackFileInfo_t& info,
                                  const std::string& name, std::vector<std::uint8_t>* out) {
    if (!isReadableEntrySize(info.uncompressedSize)) {
        pf::log("pack entry '%s' in '%s' is too large (%llu bytes)", name.c_str(), pack.path.c_str(),
                static_cast<unsigned long long>(info.uncompressedSize));
        return false;
    }
    // A null password tells minizip to open the entry as unencrypted.
    const char* password = pack.password.empty() ? nullptr : pack.password.c_str();
    if (unzOpenCurrentFilePassword(zip, password) != UNZ_OK) {
        pf::log("cannot open pack entry '%s' in '%s'", name.c_str(), pack.path.c_str());
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(info.uncompressedSize);
    out->assign(size, 0);
    std::size_t total = 0;
    while (total < size) {
        // minizip takes an unsigned length and returns an int, so large entries are read in
        // pieces: 2.5 MiB takes requests of 1, 1 and 0.5 MiB. A zero or negative result stops the
        // loop, and the short total is caught below.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size - total, kReadChunk));
        const int got = unzReadCurrentFile(zip, out->data() + total, chunk);
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    // Closing is where minizip reports a checksum mismatch for a fully read entry, so the right
    // length alone does not prove the data good. On failure `out` is emptied, so no partial data
    // reaches the caller.
    const bool intact = unzCloseCurrentFile(zip) == UNZ_OK;
    if (total == size && intact) return true;
    pf::log("pack entry '%s' in '%s': read %zu of %zu bytes%s", name.c_str(), pack.path.c_str(), total, size,
            intact ? "" : " (damaged)");
    out->clear();
    return false;
}
