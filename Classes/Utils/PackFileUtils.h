#pragma once
// The engine's file utilities extended with resource packs: zip archives whose
// entries are read as if they lay in the search paths, optionally stored XORed with
// a mask table repeated from offset 0 of the file (always so for ".pkg" archives).
// Every read through pf::FileUtils asks the attached packs first, last attached
// first. Also removes single search paths.
//
// Threads: packs are attached and removed on the main thread; lookups and reads are
// safe from the texture loader's thread too (readers work on a snapshot of the list).

#include <minizip/ioapi.h>
#include <minizip/unzip.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pf/files/FileUtils.h"

class PackFileUtils : public pf::FileUtils {
public:
    // Where one entry lies in its archive.
    struct PackFileInfo_t {
        unz_file_pos pos{};  // directory position and entry number
        std::uint64_t uncompressedSize = 0;
    };
    // One attached pack.
    struct PackResource_t {
        std::string path;
        std::string password;  // empty: entries are not encrypted
        std::map<std::string, PackFileInfo_t> files;
    };

    // Entries larger than this are refused rather than allocated.
    static constexpr std::uint64_t kMaxEntrySize = 256ull * 1024 * 1024;

    // Creates a PackFileUtils and installs it as pf::FileUtils' shared instance, once;
    // later calls return the same object. Call before the first file read.
    static PackFileUtils* install();

    // Installs the mask table (not copied: it must outlive every pack read). Set once
    // at start-up; a null table or zero length leaves masked bytes unchanged.
    static void setZipFileSeed(const unsigned char* table, std::size_t length);

    // Opens the archive with the file callbacks; the masked read is used when masked
    // is set or the path ends with ".pkg" (any case). Null when it cannot be opened.
    // The caller closes the handle with unzClose.
    static unzFile openUnZipFile(const char* path, bool masked);
    // The file callbacks over C buffered files, with the masked read and/or the
    // masked write in place of the plain ones (for writing packs with zipOpen2_64).
    static zlib_filefunc64_def fileFunctions(bool maskedRead, bool maskedWrite);
    // Fills pack->files from the archive's directory, "\" in names turned into "/".
    // False when the directory cannot be read.
    static bool buildFileList(unzFile zip, PackResource_t* pack);

    // Attaches the archive at path (masked when it ends with ".pkg"); true when it was
    // opened and has at least one entry. Logs "attach pack: '%s' with %d files".
    bool attachPack(const char* path, const char* password);
    // Detaches the first pack with that path.
    void removePack(const char* path);
    // Detaches every pack.
    void removeAllPacks();

    // A new buffer with the entry's bytes followed by a 0 byte, or null when no pack
    // serves the name (looked up as given, then as its full path). `size` (when given)
    // receives the byte count without the 0. The caller owns the buffer.
    std::unique_ptr<unsigned char[]> getFileDataFromPackage(const std::string& name,
                                                            std::size_t* size = nullptr) const;
    // Appends every entry name that begins with prefix, packs last attached first,
    // names in byte order within a pack.
    void listFilesFromPacks(std::vector<std::string>& out, const std::string& prefix) const;

    // Removes the first search path equal to path (a relative path gets the resource
    // root in front, a missing trailing "/" is added). The resolution cache is cleared
    // whether or not the path was present.
    void removeSearchPath(const std::string& path);

    // Case-insensitive (ASCII) suffix test.
    static bool EndsWithI(const std::string& text, const std::string& suffix);
    // Replaces `from` with `to`, searching again from the start after each
    // replacement until no occurrence is left. When `to` contains `from` (which would
    // never end) each original occurrence is replaced once, left to right.
    static void replace_all(std::string& text, const std::string& from, const std::string& to);
    // Whether an entry of this many bytes may be read (at most kMaxEntrySize).
    static bool isReadableEntrySize(std::uint64_t size);

protected:
    bool readFromPacks(const std::string& name, std::vector<std::uint8_t>* out) const override;
    bool packHasFile(const std::string& candidate) const override;

private:
    using PackList = std::vector<std::shared_ptr<const PackResource_t>>;

    // The attached packs at this moment, in attachment order.
    PackList snapshot() const;
    // The entry's bytes (no terminator) from the first pack, last attached first, whose
    // archive holds the name or its full path and can be positioned on it.
    bool readEntry(const std::string& name, std::vector<std::uint8_t>* out) const;
    static bool readOpenEntry(unzFile zip, const PackResource_t& pack, const PackFileInfo_t& info,
                              const std::string& name, std::vector<std::uint8_t>* out);

    mutable std::mutex packsMutex_;  // guards packs_
    PackList packs_;
};
