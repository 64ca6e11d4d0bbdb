/*
 * Produces archive bytes by letting minizip write a real file in a temporary folder and reading
 * that file back into a string. Any failure to open the archive or an entry ends in an exception.
 */
#include "Classes/Manager/ZipBuilder.h"

#include <minizip/zip.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "support/TestEnvironment.h"

namespace test {

std::string buildZip(const std::vector<ZipEntry>& entries) {
    const pf::test::TempDir dir;
    const std::string path = dir.path() + "package.zip";
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("zipOpen64 failed");
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 1) != ZIP_OK)
            throw std::runtime_error("zipOpenNewFileInZip64 failed: " + entry.name);
        zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size()));
        zipCloseFileInZip(zip);
    }
    // The zip's central directory is written on closing, so the file must be closed before it is
    // read back, or the bytes would not open as an archive.
    zipClose(zip, nullptr);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string noiseBytes(std::size_t size, unsigned seed) {
    // The standard fixes this generator's sequence, so one seed gives the same bytes on every
    // platform.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

}  // namespace test
