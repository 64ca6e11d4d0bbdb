/*
 * Builds small zip archives in temporary directories and checks that files in attached packs are
 * found, read and listed ahead of those on disk. Helpers write archives, XOR them with the mask
 * and alter recorded sizes, so that masked, damaged and oversized packs can be produced on demand.
 * The fixture points the resource root at an empty directory and creates a new reader for each
 * test. Other tests cover search path removal, two text helpers and the installation of the shared
 * instance.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstring>
#include <filesystem>

#include "Utils/PackFileUtils.h"
#include "Utils/ZipSeeds.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Used both when the mask is handed to PackFileUtils and when the tests mask bytes themselves. The
// two must agree, or the masks would drift apart after the first repeat.
constexpr std::size_t kSeedLength = 2039;

struct Entry {
    std::string name;
    std::string data;
    bool stored = false;  // no compression, so the bytes lie in the file as is
};

// Writes a zip archive with fixed dates, so equal inputs give equal bytes.
void writeZip(const std::string& path, const std::vector<Entry>& entries, bool maskedWrite = false) {
    // Minizip does its file access through this table, so with maskedWrite set the archive is
    // masked while it is being written.
    zlib_filefunc64_def functions = PackFileUtils::fileFunctions(false, maskedWrite);
    zipFile zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    // A fatal assertion leaves only this helper, not the calling test, and requires a function
    // that returns void.
    ASSERT_NE(zip, nullptr) << path;
    for (const Entry& e : entries) {
        zip_fileinfo info{};
        // The month counts from 0, so this is noon on 1 January 2027.
        info.tmz_date = {0, 0, 12, 1, 0, 2027};
        const int method = e.stored ? 0 : Z_DEFLATED;
        const int level = e.stored ? 0 : Z_DEFAULT_COMPRESSION;
        ASSERT_EQ(zipOpenNewFileInZip64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                        level, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, without which the archive could not be opened.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string readBytes(const std::string& path) {
    const auto data = pf::FileUtils::getInstance()->getDataFromFile(path);
    return std::string(data.begin(), data.end());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(pf::FileUtils::getInstance()->writeStringToFile(bytes, path));
}

// The bytes XORed with the start-up mask repeated from offset 0.
std::string masked(std::string bytes) {
    // The mask depends only on the byte's offset in the file. XOR undoes itself, so the same
    // function also unmasks.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= static_cast<char>(g_iZipSeeds[i % kSeedLength]);
    return bytes;
}

// Rewrites the uncompressed size of the archive's only entry in both of its headers.
void patchUncompressedSize(const std::string& path, std::uint32_t size) {
    std::string bytes = readBytes(path);
    // Takes the first match of each header signature, so it suits only an archive with one entry
    // whose data does not contain those bytes.
    const std::size_t local = bytes.find("PK\x03\x04");
    const std::size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    // Zip stores numbers with the low byte first: 268435457, or 0x10000001, becomes 01 00 00 10.
    const char le[4] = {static_cast<char>(size), static_cast<char>(size >> 8), static_cast<char>(size >> 16),
                        static_cast<char>(size >> 24)};
    // The uncompressed size lies 22 bytes into the local header and 24 into the central one. Both
    // must change, since a reader may compare them; the compressed size and the data stay as they
    // are.
    bytes.replace(local + 22, 4, le, 4);
    bytes.replace(central + 24, 4, le, 4);
    writeBytes(path, bytes);
}

// A resource root and a pack directory per test; the PackFileUtils under test is
// constructed after the root is set, so its search list starts with it.
class PackFileUtilsTest : public ::testing::Test {
protected:
    // The order matters: the root is set before the reader is built, and the mask before any pack
    // is opened. The log is cleared last, so that messages from the construction do not count.
    void SetUp() override {
        savedRoot_ = pf::config().resourceRoot;
        pf::config().resourceRoot = res_.path();
        PackFileUtils::setZipFileSeed(g_iZipSeeds, kSeedLength);
        files_ = std::make_unique<PackFileUtils>();
        pf::LogRecorder::clear();
    }
    // The configuration is global, so a root left behind would point later tests at a deleted
    // directory.
    void TearDown() override { pf::config().resourceRoot = savedRoot_; }
    std::string pack(const std::string& name) const { return packs_.path() + name; }

    pf::test::TempDir res_;
    pf::test::TempDir packs_;
    // Declared after the directories and therefore destroyed before them.
    std::unique_ptr<PackFileUtils> files_;

private:
    std::string savedRoot_;
};

TEST_F(PackFileUtilsTest, WithoutPacksReadsAreThePlainOnes) {
    res_.write("a.txt", "disk");
    EXPECT_EQ(files_->getStringFromFile("a.txt"), "disk");
    EXPECT_EQ(files_->fullPathForFilename("a.txt"), res_.path() + "a.txt");
    EXPECT_EQ(files_->getFileDataFromPackage("a.txt"), nullptr);
    // The existing element shows that listing adds to the vector and does not clear it.
    std::vector<std::string> names = {"kept"};
    files_->listFilesFromPacks(names, "");
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

TEST_F(PackFileUtilsTest, AttachedZipServesReadsBeforeDisk) {
    // The same name on disk and in the pack, with different text, shows which source answers.
    res_.write("a.txt", "disk");
    writeZip(pack("p.zip"), {{"a.txt", "from pack"}, {"dir/b.bin", std::string("\0\1\2", 3)}});
    EXPECT_TRUE(files_->attachPack(pack("p.zip").c_str(), ""));
    EXPECT_TRUE(pf::LogRecorder::contains("attach pack: '" + pack("p.zip") + "' with 2 files"));
    EXPECT_EQ(files_->getStringFromFile("a.txt"), "from pack");
    EXPECT_EQ(files_->getDataFromFile("dir/b.bin"), (std::vector<std::uint8_t>{0, 1, 2}));
    // A starting value that differs from the expected 9 proves that the call sets the size.
    std::size_t size = 99;
    const auto buffer = files_->getFileDataFromPackage("a.txt", &size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(std::memcmp(buffer.get(), "from pack", 10), 0);  // with its terminating 0
}

TEST_F(PackFileUtilsTest, EntriesUnderSearchPathsResolveRelativeToRoot) {
    files_->addSearchPath("res");
    writeZip(pack("p.zip"), {{"res/ui/b.txt", "packed b"}});
    ASSERT_TRUE(files_->attachPack(pack("p.zip").c_str(), nullptr));
    // The result is the entry's name in the pack, without the resource root in front, because the
    // file does not exist on disk.
    EXPECT_EQ(files_->fullPathForFilename("ui/b.txt"), "res/ui/b.txt");
    EXPECT_TRUE(files_->isFileExist("ui/b.txt"));
    EXPECT_EQ(files_->getStringFromFile("ui/b.txt"), "packed b");
    // A resolved path must work as input again, without the search path being added a second time.
    EXPECT_EQ(files_->getStringFromFile(files_->fullPathForFilename("ui/b.txt")), "packed b");
}

TEST_F(PackFileUtilsTest, LastAttachedPackIsAskedFirst) {
    writeZip(pack("old.zip"), {{"a.txt", "old"}, {"GameRes/Game1/x.mp3", "1"}});
    writeZip(pack("new.zip"), {{"a.txt", "new"}, {"GameRes/Game2/y.mp3", "2"}, {"other.txt", ""}});
    ASSERT_TRUE(files_->attachPack(pack("old.zip").c_str(), ""));
    ASSERT_TRUE(files_->attachPack(pack("new.zip").c_str(), ""));
    EXPECT_EQ(files_->getStringFromFile("a.txt"), "new");
    std::vector<std::string> names;
    files_->listFilesFromPacks(names, "GameRes/Game");
    // Names come pack by pack, the newest first, and those without the prefix are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"GameRes/Game2/y.mp3", "GameRes/Game1/x.mp3"}));
    // A pack is removed by the path it was attached with, and the older pack's entry becomes
    // visible again.
    files_->removePack(pack("new.zip").c_str());
    EXPECT_EQ(files_->getStringFromFile("a.txt"), "old");
    files_->removeAllPacks();
    // No copy exists on disk either, so the read ends in an empty string.
    EXPECT_EQ(files_->getStringFromFile("a.txt"), "");
}

TEST_F(PackFileUtilsTest, PkgArchivesAreReadThroughTheMask) {
    const std::string big(5000, 'z');  // longer than the mask, so it wraps
    // The large entry is stored uncompressed; 5000 equal letters would otherwise shrink to a few
    // bytes and the mask would never repeat.
    writeZip(pack("plain.zip"), {{"big.txt", big, true}, {"a.txt", "masked a"}});
    const std::string maskedBytes = masked(readBytes(pack("plain.zip")));
    ASSERT_GT(maskedBytes.size(), kSeedLength);
    for (const char* name : {"p.pkg", "q.PKG"}) {
        writeBytes(pack(name), maskedBytes);
        // A new reader for each name, so the first pack cannot answer for the second.
        PackFileUtils files;
        EXPECT_TRUE(files.attachPack(pack(name).c_str(), "")) << name;
        EXPECT_EQ(files.getStringFromFile("big.txt"), big) << name;
        EXPECT_EQ(files.getStringFromFile("a.txt"), "masked a") << name;
    }
}

TEST_F(PackFileUtilsTest, ZipIsMaskedOnlyWhenAsked) {
    writeZip(pack("plain.zip"), {{"a.txt", "x"}});
    writeBytes(pack("masked.zip"), masked(readBytes(pack("plain.zip"))));
    // Read without the mask, the bytes show no zip structure, so opening fails.
    unzFile plain = PackFileUtils::openUnZipFile(pack("masked.zip").c_str(), false);
    EXPECT_EQ(plain, nullptr);
    // The check above does not stop the test, so a handle that was opened against expectation is
    // still released.
    if (plain) unzClose(plain);
    // The flag decides here, not the file name, so a masked archive can be opened despite its .zip
    // ending.
    unzFile zip = PackFileUtils::openUnZipFile(pack("masked.zip").c_str(), true);
    ASSERT_NE(zip, nullptr);
    PackFileUtils::PackResource_t resource;
    EXPECT_TRUE(PackFileUtils::buildFileList(zip, &resource));
    unzClose(zip);
    // The list is examined after the archive was closed, so it must hold its own copies of names
    // and sizes.
    ASSERT_EQ(resource.files.size(), 1u);
    EXPECT_EQ(resource.files.begin()->first, "a.txt");
    EXPECT_EQ(resource.files.begin()->second.uncompressedSize, 1u);
    // Attaching goes by the ending instead: a .zip is read unmasked, so this archive is refused.
    EXPECT_FALSE(files_->attachPack(pack("masked.zip").c_str(), ""));
}

TEST_F(PackFileUtilsTest, MaskedWriteMirrorsMaskedRead) {
    const std::vector<Entry> entries = {{"a.txt", std::string(3000, 'q')}, {"b.txt", "bee"}};
    writeZip(pack("plain.zip"), entries);
    writeZip(pack("w.pkg"), entries, true);
    // Comparing whole files works only because the entry dates are fixed. It also covers the sizes
    // that minizip goes back to fill in after an entry's data, which must be masked by their file
    // offset and not by the order of writing.
    EXPECT_EQ(readBytes(pack("w.pkg")), masked(readBytes(pack("plain.zip"))));
    ASSERT_TRUE(files_->attachPack(pack("w.pkg").c_str(), ""));
    EXPECT_EQ(files_->getStringFromFile("b.txt"), "bee");
}

TEST_F(PackFileUtilsTest, BackslashNamesAreListedAndReadWithSlashes) {
    writeZip(pack("p.zip"), {{"GameRes\\Game3\\bg.mp3", "mp3"}, {"GameRes\\Game3\\sub\\", ""}});
    ASSERT_TRUE(files_->attachPack(pack("p.zip").c_str(), ""));
    std::vector<std::string> names;
    files_->listFilesFromPacks(names, "GameRes/");
    // Backslashes are turned into slashes while the list is built, and a directory entry is listed
    // like a file.
    EXPECT_EQ(names, (std::vector<std::string>{"GameRes/Game3/bg.mp3", "GameRes/Game3/sub/"}));
    EXPECT_EQ(files_->getStringFromFile("GameRes/Game3/bg.mp3"), "mp3");
    // Only the stored names are converted, not the requested one, so a request with backslashes
    // finds nothing.
    EXPECT_EQ(files_->getStringFromFile("GameRes\\Game3\\bg.mp3"), "");
}

TEST_F(PackFileUtilsTest, UnusablePacksAreNotAttached) {
    writeBytes(pack("junk.zip"), "this is not a zip archive");
    writeZip(pack("empty.zip"), {});  // the zip reader refuses an archive without entries
    const std::string junk = pack("junk.zip"), missing = pack("missing.zip"), empty = pack("empty.zip");
    const char* paths[] = {nullptr, "", missing.c_str(), junk.c_str(), empty.c_str()};
    for (const char* path : paths) EXPECT_FALSE(files_->attachPack(path, "")) << (path ? path : "(null)");
    // Neither a log line nor a listed name may remain from a refused pack.
    EXPECT_FALSE(pf::LogRecorder::contains("attach pack"));
    std::vector<std::string> names;
    files_->listFilesFromPacks(names, "");
    EXPECT_TRUE(names.empty());
}

// Debian's zip reader is built without encryption, so any password makes the entry
// unopenable: the read fails and the copy on disk is used instead.
TEST_F(PackFileUtilsTest, EntryThatCannotBeOpenedFallsBackToDisk) {
    res_.write("secret.txt", "disk copy");
    writeZip(pack("p.zip"), {{"secret.txt", "packed"}});
    // The password is not tested on attaching; it matters only once an entry is opened.
    ASSERT_TRUE(files_->attachPack(pack("p.zip").c_str(), "pw"));
    EXPECT_EQ(files_->getFileDataFromPackage("secret.txt"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("cannot open pack entry 'secret.txt'"));
    EXPECT_EQ(files_->getStringFromFile("secret.txt"), "disk copy");
    // A second reader without a password gets the packed text, which shows that the archive itself
    // is sound and the password caused the failure.
    PackFileUtils plain;
    ASSERT_TRUE(plain.attachPack(pack("p.zip").c_str(), ""));
    EXPECT_EQ(plain.getStringFromFile("secret.txt"), "packed");
}

TEST_F(PackFileUtilsTest, EntryAbove256MiBIsRefused) {
    res_.write("huge.bin", "disk");
    writeZip(pack("p.zip"), {{"huge.bin", "small", true}});
    // The archive still holds five bytes; only the recorded size is one byte over the limit.
    // Attaching therefore succeeds, and the refusal comes when the entry is read.
    patchUncompressedSize(pack("p.zip"), 256u * 1024 * 1024 + 1);
    ASSERT_TRUE(files_->attachPack(pack("p.zip").c_str(), ""));
    EXPECT_EQ(files_->getFileDataFromPackage("huge.bin"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("is too large (268435457 bytes)"));
    EXPECT_EQ(files_->getStringFromFile("huge.bin"), "disk");
}

TEST_F(PackFileUtilsTest, EntryShorterThanItsRecordedSizeFails) {
    writeZip(pack("p.zip"), {{"short.bin", "12345", true}});
    // Five stored bytes are now recorded as ten. The short read must fail as a whole and not
    // return the part that was read.
    patchUncompressedSize(pack("p.zip"), 10);
    ASSERT_TRUE(files_->attachPack(pack("p.zip").c_str(), ""));
    EXPECT_EQ(files_->getFileDataFromPackage("short.bin"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("read 5 of 10 bytes"));
}

TEST(PackFileUtilsSize, LimitIs256MiB) {
    struct Case {
        std::uint64_t size;
        bool readable;
    };
    // The limit is inclusive: 256 * 1024 * 1024 = 268435456 bytes may be read, one more may not.
    // An empty entry is readable.
    const Case cases[] = {
        {0, true}, {256ull << 20, true}, {(256ull << 20) + 1, false}, {0xFFFFFFFFull, false}};
    for (const Case& c : cases) EXPECT_EQ(PackFileUtils::isReadableEntrySize(c.size), c.readable) << c.size;
}

TEST_F(PackFileUtilsTest, RemoveSearchPathTakesFirstEqualEntry) {
    const std::string root = res_.path();
    files_->setSearchPaths(
        {root, root + "GameRes/Game1/", "/w//Download/GameRes/Game7/", root + "GameRes/Game1/"});
    struct Case {
        std::string path;
        std::vector<std::string> after;
    };
    // The rows run in order on one list, so each starts from the result of the row before. A
    // relative path is taken under the root and a missing final slash is added, so "GameRes/Game1"
    // removes the first of two equal entries and the fourth row removes the other. Paths are
    // compared as text: "/w/Download" does not match the entry with the double slash, but the
    // exact spelling does.
    const Case cases[] = {
        {"GameRes/Game1", {root, "/w//Download/GameRes/Game7/", root + "GameRes/Game1/"}},
        {"/w/Download/GameRes/Game7", {root, "/w//Download/GameRes/Game7/", root + "GameRes/Game1/"}},
        {"/w//Download/GameRes/Game7", {root, root + "GameRes/Game1/"}},
        {"GameRes/Game1/", {root}},
        {"absent", {root}},
    };
    for (const Case& c : cases) {
        files_->removeSearchPath(c.path);
        EXPECT_EQ(files_->getSearchPaths(), c.after) << c.path;
    }
}

TEST_F(PackFileUtilsTest, RemovingAbsentSearchPathStillClearsCache) {
    res_.write("a.txt", "x");
    ASSERT_EQ(files_->fullPathForFilename("a.txt"), res_.path() + "a.txt");
    // The file disappears behind the reader's back, so the next lookup can succeed only from the
    // cache.
    fs::remove(res_.path() + "a.txt");
    ASSERT_EQ(files_->fullPathForFilename("a.txt"), res_.path() + "a.txt");  // cached
    files_->removeSearchPath("not/in/list");
    EXPECT_EQ(files_->getSearchPaths(), std::vector<std::string>{res_.path()});
    // With the cache cleared, the lookup goes back to the disk and finds nothing.
    EXPECT_EQ(files_->fullPathForFilename("a.txt"), "");
}

TEST(PackFileUtilsText, EndsWithIgnoresCase) {
    struct Case {
        const char* text;
        const char* suffix;
        bool expected;
    };
    // A text shorter than the suffix must be rejected before any comparison, as "pkg" is here; an
    // empty suffix fits every text.
    const Case cases[] = {{"a.PKG", ".pkg", true},
                          {"a.pkg", ".PkG", true},
                          {"a.zip", ".pkg", false},
                          {"pkg", ".pkg", false},
                          {"x", "", true}};
    for (const Case& c : cases) EXPECT_EQ(PackFileUtils::EndsWithI(c.text, c.suffix), c.expected) << c.text;
}

TEST(PackFileUtilsText, ReplaceAllRepeatsUntilNoneLeft) {
    struct Case {
        std::string text, from, to, expected;
    };
    // Searching again from the start turns "aaaa" into "aaa", "aa" and then "a". That ends only if
    // the new text does not contain the old one, so otherwise a single pass is made. An empty
    // search text changes nothing.
    const Case cases[] = {
        {"a\\b\\\\c", "\\", "/", "a/b//c"},
        {"aaaa", "aa", "a", "a"},       // searched again from the start
        {"xaXa", "a", "aa", "xaaXaa"},  // would never end: one pass instead
        {"abc", "", "z", "abc"},
        {"abc", "d", "z", "abc"},
    };
    // Taken by value because replace_all edits the string in place and the table is constant.
    for (Case c : cases) {
        PackFileUtils::replace_all(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.expected) << c.from;
    }
}

TEST_F(PackFileUtilsTest, InstallIsIdempotentAndServesTheSharedInstance) {
    PackFileUtils* installed = PackFileUtils::install();
    EXPECT_EQ(PackFileUtils::install(), installed);
    // After installation, code that asks for the general file utilities gets this same object, so
    // its ordinary reads also look into the packs.
    EXPECT_EQ(pf::FileUtils::getInstance(), installed);
    writeZip(pack("p.zip"), {{"only/in/pack.txt", "shared"}});
    ASSERT_TRUE(installed->attachPack(pack("p.zip").c_str(), ""));
    EXPECT_EQ(pf::FileUtils::getInstance()->getStringFromFile("only/in/pack.txt"), "shared");
    // The installed reader outlives the test, so a pack left attached would still answer in later
    // tests.
    installed->removeAllPacks();
}

}  // namespace
