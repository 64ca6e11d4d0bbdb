/*
 * Exercises pf::FileUtils against real files: lookup along the search list, the cache of resolved
 * paths, the pack hooks, file and directory operations, writes, asset listing and the shared
 * instance. SetUp points the configuration at temporary directories before a test body runs, so a
 * FileUtils built in the body starts its search list there. FakePackFileUtils answers the two pack
 * hooks from a map and logs reads, which shows when packs are asked and under what name. The test
 * that swaps the shared instance has to install a usable one again, because that object outlives
 * the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "pf/base/Config.h"
#include "pf/files/FileUtils.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own resource root and writable directory; FileUtils objects
// constructed inside the test seed their search list from that root.
class FileUtilsTest : public ::testing::Test {
protected:
    // The old values are read before they are overwritten. pf::config() is shared by the whole
    // process, so TearDown must put them back or later tests would look into this test's
    // directories.
    void SetUp() override {
        savedRoot_ = pf::config().resourceRoot;
        savedWritable_ = pf::config().writablePath;
        pf::config().resourceRoot = res_.path();
        pf::config().writablePath = writable_.path();
    }
    void TearDown() override {
        pf::config().resourceRoot = savedRoot_;
        pf::config().writablePath = savedWritable_;
    }

    // Tests append names straight to path(), as in res_.path() + "one/a.txt", so they rely on the
    // path ending in a separator.
    pf::test::TempDir res_;
    pf::test::TempDir writable_;

private:
    std::string savedRoot_;
    std::string savedWritable_;
};

// A pack hook backed by a map, to check how FileUtils consults packs.
class FakePackFileUtils : public pf::FileUtils {
public:
    std::map<std::string, std::string> packed;
    // Mutable because readFromPacks is const yet has to log its calls.
    mutable std::vector<std::string> asked;

protected:
    // The name is logged before the map is searched, so a miss leaves a trace too. On a miss `out`
    // stays untouched and false sends FileUtils on to the disk.
    bool readFromPacks(const std::string& name, std::vector<std::uint8_t>* out) const override {
        asked.push_back(name);
        const auto it = packed.find(name);
        if (it == packed.end()) return false;
        out->assign(it->second.begin(), it->second.end());
        return true;
    }
    // Does not write to `asked`, so that list holds reads alone and path lookups cannot disturb
    // the counts.
    bool packHasFile(const std::string& candidate) const override { return packed.count(candidate) != 0; }
};

TEST_F(FileUtilsTest, SearchListStartsWithResourceRoot) {
    pf::FileUtils files;
    EXPECT_EQ(files.getDefaultResourceRootPath(), res_.path());
    EXPECT_EQ(files.getSearchPaths(), std::vector<std::string>{res_.path()});
}

TEST_F(FileUtilsTest, AddSearchPathPrefixesRelativeAndKeepsTextOtherwise) {
    pf::FileUtils files;
    const std::string root = res_.path();
    const std::string writable = files.getWritablePath();
    // A relative path gets the root in front and a slash behind: "res" becomes root + "res/".
    // "src/" already has its slash and gets no second one.
    files.addSearchPath("res");
    files.addSearchPath("src/");
    files.addSearchPath(writable + "Download");
    // The writable path already ends in a slash, so this text holds a double slash. It is absolute
    // and must come through with nothing but the trailing slash added.
    files.addSearchPath(writable + "/Download/GameRes");
    // A repeated path is added again instead of being dropped, so the expected list has root +
    // "res/" at index 2 and at index 6.
    files.addSearchPath("res");
    // The true flag inserts at the front, ahead even of the root that the constructor put there.
    files.addSearchPath("first", true);
    const std::vector<std::string> expected = {
        root + "first/",        root + "",
        root + "res/",          root + "src/",
        writable + "Download/", writable + "/Download/GameRes/",
        root + "res/",
    };
    EXPECT_EQ(files.getSearchPaths(), expected);
    // Index 5 is the entry with the double slash; it guards against the path text being
    // normalised.
    EXPECT_NE(files.getSearchPaths()[5].find("//Download"), std::string::npos);
}

TEST_F(FileUtilsTest, SetSearchPathsTakesListAsGiven) {
    pf::FileUtils files;
    // Unlike addSearchPath, this replaces the list, root included, and neither prefixes "b/" nor
    // appends a slash to "/a".
    files.setSearchPaths({"/a", "b/"});
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"/a", "b/"}));
}

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins) {
    res_.write("one/a.txt", "1");
    res_.write("two/a.txt", "2");
    res_.write("two/b.txt", "2b");
    res_.write("c.txt", "root");
    // The resulting order is root, one, two. "a.txt" is not directly in the root, so one/ supplies
    // it before two/ is reached; "b.txt" misses twice and comes from two/.
    pf::FileUtils files;
    files.addSearchPath("one");
    files.addSearchPath("two");
    struct Case {
        std::string name, expected;
    };
    // An unresolved name gives an empty string, but an absolute path is handed back unchanged even
    // when nothing is found there, so a non-empty answer does not prove that the file exists.
    const Case cases[] = {
        {"a.txt", res_.path() + "one/a.txt"},
        {"b.txt", res_.path() + "two/b.txt"},
        {"c.txt", res_.path() + "c.txt"},
        {"missing.txt", ""},
        {"one", ""},  // a directory is not a file
        {"", ""},
        {"/no/such/absolute", "/no/such/absolute"},
    };
    for (const Case& c : cases) EXPECT_EQ(files.fullPathForFilename(c.name), c.expected) << c.name;
    EXPECT_EQ(files.getStringFromFile("a.txt"), "1");
}

TEST_F(FileUtilsTest, PackCandidateIsRelativeToRootAndCheckedBeforeDisk) {
    res_.write("one/a.txt", "disk");
    res_.write("two/b.txt", "disk b");
    FakePackFileUtils files;
    files.addSearchPath("one");
    files.addSearchPath("two");
    files.addSearchPath("/outside/");
    // The pack key is the search path with the root cut off, plus the name: root + "one/" and
    // "a.txt" give "one/a.txt", and the root itself gives plain "b.txt". "/outside/" is not below
    // the root, so it stays whole.
    files.packed = {{"one/a.txt", "pack a"}, {"b.txt", "pack root b"}, {"/outside/c.txt", "c"}};
    // The disk has one/a.txt as well, and the relative result shows that the pack answered first.
    EXPECT_EQ(files.fullPathForFilename("a.txt"), "one/a.txt");
    EXPECT_EQ(files.fullPathForFilename("b.txt"), "b.txt");  // the root comes first
    EXPECT_EQ(files.fullPathForFilename("c.txt"), "/outside/c.txt");
}

TEST_F(FileUtilsTest, EveryReadAsksPacksFirst) {
    res_.write("a.txt", "disk");
    res_.write("d.txt", "disk only");
    FakePackFileUtils files;
    files.packed = {{"a.txt", "pack"}};
    EXPECT_EQ(files.getStringFromFile("a.txt"), "pack");
    EXPECT_EQ(files.getDataFromFile("a.txt"), (std::vector<std::uint8_t>{'p', 'a', 'c', 'k'}));
    EXPECT_EQ(files.getStringFromFile("d.txt"), "disk only");
    // Packs are asked with the name as the caller gave it, not a resolved path. "a.txt" appears
    // twice because each read asks again, and "d.txt" is logged although it then came from disk.
    EXPECT_EQ(files.asked, (std::vector<std::string>{"a.txt", "a.txt", "d.txt"}));
}

TEST_F(FileUtilsTest, CachedAnswerKeptUntilSearchPathsChange) {
    res_.write("two/a.txt", "2");
    res_.write("one/a.txt", "1");
    pf::FileUtils files;
    files.addSearchPath("two");
    // An assertion, because the rest of the test needs this answer to be in the cache.
    ASSERT_EQ(files.fullPathForFilename("a.txt"), res_.path() + "two/a.txt");
    fs::remove(res_.path() + "two/a.txt");
    EXPECT_EQ(files.fullPathForFilename("a.txt"), res_.path() + "two/a.txt");  // cached
    // Changing the list drops cached answers. Without that, the next lookup would still name the
    // deleted two/a.txt.
    files.addSearchPath("one", true);
    EXPECT_EQ(files.fullPathForFilename("a.txt"), res_.path() + "one/a.txt");
    // The list is now the root alone, which has no a.txt of its own, so the earlier hit in one/
    // must be forgotten as well.
    files.setSearchPaths({res_.path()});
    EXPECT_EQ(files.fullPathForFilename("a.txt"), "");
}

TEST_F(FileUtilsTest, ClearFullPathCacheForgetsAnswers) {
    res_.write("a.txt", "x");
    pf::FileUtils files;
    ASSERT_EQ(files.fullPathForFilename("a.txt"), res_.path() + "a.txt");
    fs::remove(res_.path() + "a.txt");
    // Needed after files vanish behind the object's back: the search list has not changed, so
    // nothing else would drop the stale path.
    files.clearFullPathCache();
    EXPECT_EQ(files.fullPathForFilename("a.txt"), "");
}

TEST_F(FileUtilsTest, MissIsNotCachedSoLaterFileIsFound) {
    pf::FileUtils files;
    ASSERT_EQ(files.fullPathForFilename("late.txt"), "");
    // No cache clearing follows. A remembered miss would hide this file from the read below.
    res_.write("late.txt", "now");
    EXPECT_EQ(files.getStringFromFile("late.txt"), "now");
}

TEST_F(FileUtilsTest, FileExistenceAbsoluteAndRelative) {
    res_.write("sub/a.txt", "x");
    pf::FileUtils files;
    EXPECT_TRUE(files.isFileExist("sub/a.txt"));
    // An absolute path is tested directly, while the relative one above has to be found through
    // the search list.
    EXPECT_TRUE(files.isFileExist(res_.path() + "sub/a.txt"));
    EXPECT_FALSE(files.isFileExist("sub/b.txt"));
    EXPECT_FALSE(files.isFileExist(res_.path() + "sub"));
    EXPECT_TRUE(files.isDirectoryExist(res_.path() + "sub"));
    EXPECT_FALSE(files.isDirectoryExist(res_.path() + "sub/a.txt"));
}

TEST_F(FileUtilsTest, DirectoriesCreatedAndRemovedRecursively) {
    pf::FileUtils files;
    const std::string deep = writable_.path() + "Download/GameRes/Game7";
    EXPECT_TRUE(files.createDirectory(deep));
    EXPECT_TRUE(files.isDirectoryExist(deep));
    // Creating a directory that exists counts as success, so callers need not check first.
    EXPECT_TRUE(files.createDirectory(deep));  // already there
    // Puts a file at the deepest level, so the removal below has to empty the tree and not just
    // drop an empty directory.
    writable_.write("Download/GameRes/Game7/version", "3");
    EXPECT_TRUE(files.removeDirectory(writable_.path() + "Download"));
    EXPECT_FALSE(files.isDirectoryExist(writable_.path() + "Download"));
    EXPECT_FALSE(files.removeDirectory(writable_.path() + "Download"));
    writable_.write("blocker", "file");
    // "blocker" is a regular file, so no directory can be made beneath it, and the failure comes
    // back as false.
    EXPECT_FALSE(files.createDirectory(writable_.path() + "blocker/sub"));
}

TEST_F(FileUtilsTest, RemoveAndRenameFiles) {
    pf::FileUtils files;
    const std::string a = writable_.path() + "a.txt";
    const std::string b = writable_.path() + "b.txt";
    writable_.write("a.txt", "A");
    writable_.write("b.txt", "old B");
    // The target already exists and is replaced: b then holds "A" instead of "old B".
    EXPECT_TRUE(files.renameFile(a, b));
    EXPECT_FALSE(files.isFileExist(a));
    EXPECT_EQ(files.getStringFromFile(b), "A");
    EXPECT_TRUE(files.removeFile(b));
    EXPECT_FALSE(files.removeFile(b));
    // Both names are gone by now, a through the rename and b through the removal, so there is no
    // source to move.
    EXPECT_FALSE(files.renameFile(a, b));
}

TEST_F(FileUtilsTest, WritesReplaceAtomicallyAndLeaveNoPart) {
    pf::FileUtils files;
    const std::string path = writable_.path() + "store.txt";
    ASSERT_TRUE(files.writeStringToFile("first", path));
    ASSERT_TRUE(files.writeStringToFile("second", path));
    EXPECT_EQ(files.getStringFromFile(path), "second");
    // Zero bytes at the start and in the middle would cut the data short if it were handled as a C
    // string.
    const std::vector<std::uint8_t> bytes = {0, 1, 0, 255};
    ASSERT_TRUE(files.writeDataToFile(bytes, path));
    EXPECT_EQ(files.getDataFromFile(path), bytes);
    EXPECT_FALSE(fs::exists(path + ".part"));
    // Counts directory entries, so a temporary file left behind under some other name would be
    // caught too.
    EXPECT_EQ(std::distance(fs::directory_iterator(writable_.path()), fs::directory_iterator()), 1);
}

TEST_F(FileUtilsTest, WriteIntoMissingDirectoryFailsCleanly) {
    pf::FileUtils files;
    const std::string path = writable_.path() + "nope/store.txt";
    // Writing does not create missing parent directories; callers have to do that beforehand.
    EXPECT_FALSE(files.writeStringToFile("x", path));
    EXPECT_FALSE(fs::exists(path + ".part"));
    EXPECT_FALSE(files.writeStringToFile("x", ""));
}

TEST_F(FileUtilsTest, ReadsOfMissingFilesAreEmpty) {
    pf::FileUtils files;
    res_.write("empty.txt", "");
    std::vector<std::uint8_t> data;
    // An empty file reads successfully. Only the bool of readFile tells it from a missing one,
    // since the string and data getters give an empty result for both.
    EXPECT_TRUE(files.readFile("empty.txt", &data));
    EXPECT_FALSE(files.readFile("missing.txt", &data));
    EXPECT_EQ(files.getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files.getDataFromFile(res_.path()).empty());  // a directory
}

TEST(FileUtilsExtension, LowerCaseWithDotOrEmpty) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // Only a dot after the last slash counts, and the last such dot wins: "x.tar.Gz" gives ".gz",
    // "dir.v2/file" gives nothing, and "a." gives the bare dot.
    const Case cases[] = {
        {"a/b.PNG", ".png"}, {"x.tar.Gz", ".gz"}, {"noext", ""}, {"dir.v2/file", ""}, {"", ""}, {"a.", "."},
    };
    for (const Case& c : cases) EXPECT_EQ(pf::FileUtils::getFileExtension(c.path), c.expected) << c.path;
}

TEST_F(FileUtilsTest, PackagedAssetsListedRelativeSortedAndFiltered) {
    for (const char* name : {"b.txt", "a/z.txt", "a/b/c.txt", "B.txt", "assets/x.json"})
        res_.write(name, "x");
    fs::create_directories(res_.path() + "emptydir");
    pf::FileUtils files;
    // The order is by byte value: "B" sorts before "a", and "a/z.txt" before "assets/x.json"
    // because '/' is smaller than 's'. The empty directory is not listed.
    EXPECT_EQ(files.listPackagedAssets(""),
              (std::vector<std::string>{"B.txt", "a/b/c.txt", "a/z.txt", "assets/x.json", "b.txt"}));
    // The filter keeps names that begin with the given text and returns them whole. The slash is
    // what keeps "assets/x.json" out.
    EXPECT_EQ(files.listPackagedAssets("a/"), (std::vector<std::string>{"a/b/c.txt", "a/z.txt"}));
    EXPECT_TRUE(files.listPackagedAssets("zzz").empty());
}

TEST_F(FileUtilsTest, SetInstanceReplacesSharedInstance) {
    // Copied before the swap, because the replacement built below would otherwise keep this test's
    // temporary root as its search path.
    const std::vector<std::string> sharedPaths = pf::FileUtils::getInstance()->getSearchPaths();
    auto fake = std::make_unique<FakePackFileUtils>();
    fake->packed = {{"only/in/pack.txt", "packed"}};
    // Taken before the move, as the unique_ptr gives up the object; it serves for comparing
    // identity.
    FakePackFileUtils* raw = fake.get();
    pf::FileUtils::setInstance(std::move(fake));
    EXPECT_EQ(pf::FileUtils::getInstance(), raw);
    EXPECT_EQ(pf::FileUtils::getInstance()->getStringFromFile("only/in/pack.txt"), "packed");
    // Passing null leaves the current instance in place, so getInstance() still returns the fake.
    pf::FileUtils::setInstance(nullptr);
    EXPECT_EQ(pf::FileUtils::getInstance(), raw);
    // Built while the fake is still the shared instance, so the two cannot have the same address
    // and the last check is meaningful.
    auto plain = std::make_unique<pf::FileUtils>();
    plain->setSearchPaths(sharedPaths);  // leave the shared instance as other tests expect it
    pf::FileUtils::setInstance(std::move(plain));
    EXPECT_NE(pf::FileUtils::getInstance(), raw);
}

TEST_F(FileUtilsTest, SecondThreadReadsWhileSearchPathsChange) {
    res_.write("a.txt", "stable");
    pf::FileUtils files;
    std::set<std::string> seen;
    // `seen` belongs to this thread until join(), so it needs no lock of its own; the object under
    // test is `files`.
    std::thread reader([&] {
        for (int i = 0; i < 200; ++i) seen.insert(files.getStringFromFile("a.txt"));
    });
    // The added directories do not exist and go behind the root, so a.txt resolves to the same
    // file throughout while the list and the cache keep changing.
    for (int i = 0; i < 200; ++i) files.addSearchPath("p" + std::to_string(i));
    reader.join();
    // The set folds 200 equal reads into one element. A single failed lookup would add an empty
    // string and break the equality.
    EXPECT_EQ(seen, std::set<std::string>{"stable"});
}

}  // namespace
