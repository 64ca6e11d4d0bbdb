#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Manager/TextureManager.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/TextureCache.h"
#include "platform/ResourceFixture.h"

using pf::audio::AudioCall;
using pf::audio::SimpleAudio;

namespace {

struct Report {
    std::uint64_t frame;
    float progress;
    bool operator==(const Report& other) const { return frame == other.frame && progress == other.progress; }
};

std::ostream& operator<<(std::ostream& out, const Report& r) { return out << r.frame << ":" << r.progress; }

std::string atlas(const std::string& frameName) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict><key>" +
           frameName +
           "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>"
           "</dict></plist>\n";
}

// A temporary application package (the resource root, the only search path), empty
// caches and audio records, and a recorder of progress reports with their frames.
class TextureManagerTest : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        savedRoot_ = pf::config().resourceRoot;
        savedPaths_ = files()->getSearchPaths();
        pf::config().resourceRoot = package_.path();
        files()->setSearchPaths({package_.path()});
        clearCaches();
        SimpleAudio::clearRecordedCalls();
        manager()->resetForTests();
    }
    void TearDown() override {
        while (!manager()->getCached().empty())
            manager()->releaseMemoryByCacheFrom(manager()->getCached().front().cacheFrom);
        clearCaches();
        pf::config().resourceRoot = savedRoot_;
        files()->setSearchPaths(savedPaths_);
        FrameFixture::TearDown();
    }

    static TextureManager* manager() { return TextureManager::getInstance(); }
    static pf::FileUtils* files() { return pf::FileUtils::getInstance(); }
    static void clearCaches() {
        pf::TextureCache::getInstance()->removeAllTextures();
        pf::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void image(const std::string& relative) const { package_.write(relative, pf::test::pngBytes(8, 8)); }
    void broken(const std::string& relative) const { package_.write(relative, "not an image"); }
    TextureManager::ProgressCallback recorder(std::vector<Report>* reports) const {
        return [reports](float progress) { reports->push_back({frame(), progress}); };
    }
    void load(const std::string& directory, const std::string& tag) {
        manager()->loadAllFileInDirectory(directory, recorder(&reports_), tag);
    }
    // The names requested, in request order, from the "cache from" log lines.
    static std::vector<std::string> requested() {
        std::vector<std::string> names;
        const std::string marker = ",cache file name = ";
        for (const std::string& line : pf::LogRecorder::lines()) {
            const std::size_t at = line.find(marker);
            if (line.rfind("cache from = ", 0) == 0 && at != std::string::npos)
                names.push_back(line.substr(at + marker.size()));
        }
        return names;
    }
    static std::size_t countLines(const std::string& text) {
        std::size_t n = 0;
        for (const std::string& line : pf::LogRecorder::lines()) n += line.find(text) != std::string::npos;
        return n;
    }
    bool isCachedTexture(const std::string& relative) const {
        return pf::TextureCache::getInstance()->getTextureForKey(package_.path() + relative) != nullptr;
    }

    pf::test::TempDir package_;
    std::vector<Report> reports_;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(TextureManagerTest, SoundsAndLayoutsOnlyReportCompleteBeforeTheCallReturns) {
    package_.write("res/Music/click.mp3", "x");
    package_.write("res/Music/lobbybg.mp3", "x");
    package_.write("res/Lobby.csb", "x");
    load("res", "Common");
    EXPECT_EQ(reports_, (std::vector<Report>{{frame(), 1.0f}}));
    EXPECT_TRUE(pf::LogRecorder::contains("没有需要加载的资源"));
    EXPECT_TRUE(pf::LogRecorder::contains("----------------allFilePath = 3"));
    EXPECT_TRUE(manager()->getQueue().empty());

    std::vector<std::string> preloads;
    for (const AudioCall& call : SimpleAudio::recordedCalls())
        preloads.push_back(call.call + " " + call.path);
    EXPECT_EQ(preloads, (std::vector<std::string>{
                            "preloadEffect " + package_.path() + "res/Music/click.mp3",
                            "preloadBackgroundMusic " + package_.path() + "res/Music/lobbybg.mp3"}));
}

TEST_F(TextureManagerTest, ThreeImagesReportThirdsAndExactlyOneInTheNextStep) {
    for (const char* name : {"res/a.png", "res/b.png", "res/c.png"}) image(name);
    package_.write("src/other.png", "outside the directory");
    load("res/", "Common");
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(manager()->getQueue().size(), 3u);
    const std::uint64_t next = frame() + 1;
    step();
    EXPECT_EQ(reports_, (std::vector<Report>{{next, 1.0f / 3}, {next, 2.0f / 3}, {next, 1.0f}}));
    EXPECT_TRUE(pf::LogRecorder::contains("资源加载完成，共计加载3个资源"));
    EXPECT_TRUE(manager()->getQueue().empty());
    EXPECT_TRUE(manager()->getDone().empty());
    EXPECT_TRUE(isCachedTexture("res/b.png"));
    step(3);
    EXPECT_EQ(reports_.size(), 3u) << "no further reports";
}

TEST_F(TextureManagerTest, ImagesThatFailToLoadAreCountedAndLoggedSoProgressEndsAtOne) {
    image("res/1.png");
    broken("res/2.png");
    image("res/3.png");
    broken("res/4.png");
    load("res", "Common");
    const std::uint64_t next = frame() + 1;
    step();
    EXPECT_EQ(reports_, (std::vector<Report>{{next, 0.25f}, {next, 0.5f}, {next, 0.75f}, {next, 1.0f}}));
    EXPECT_EQ(countLines("counted as done"), 2u);
    EXPECT_TRUE(pf::LogRecorder::contains("cannot load res/2.png"));
    EXPECT_TRUE(pf::LogRecorder::contains("cannot load res/4.png"));
    EXPECT_TRUE(pf::LogRecorder::contains("资源加载完成，共计加载4个资源"));
    std::vector<std::string> cached;
    for (const auto& file : manager()->getCached()) cached.push_back(file.name);
    EXPECT_EQ(cached, (std::vector<std::string>{"res/1.png", "res/3.png"}))
        << "failures hold nothing to release";
}

TEST_F(TextureManagerTest, ImageWithSameNamedListLoadsAsSheetAndAloneAsImage) {
    image("res/ui/sheet.png");
    package_.write("res/ui/sheet.plist", atlas("icon.png"));
    image("res/ui/alone.png");
    load("res/ui", "Common");
    ASSERT_EQ(manager()->getQueue().size(), 2u);
    const TextureManager::CacheFile alone = manager()->getQueue()[0];
    const TextureManager::CacheFile sheet = manager()->getQueue()[1];
    EXPECT_EQ(alone.kind, 2);
    EXPECT_EQ(alone.name, "res/ui/alone.png");
    EXPECT_EQ(alone.image, "");
    EXPECT_EQ(sheet.kind, 1);
    EXPECT_EQ(sheet.name, "res/ui/sheet.plist");
    EXPECT_EQ(sheet.image, "res/ui/sheet.png");
    EXPECT_EQ(sheet.cacheFrom, "Common");
    EXPECT_EQ(pf::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon.png"), nullptr);
    step();
    EXPECT_NE(pf::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon.png"), nullptr);
    EXPECT_EQ(reports_.back().progress, 1.0f);
}

TEST_F(TextureManagerTest, SecondLoadQueuesOnlyNewImagesAndTakesOverTheReports) {
    image("res/A/1.png");
    image("res/A/2.png");
    image("res/B/3.png");
    std::vector<Report> first;
    manager()->loadAllFileInDirectory("res/A", recorder(&first), "Common");
    manager()->loadAllFileInDirectory("res", recorder(&reports_), "Common");  // A again, and B
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed"));
    EXPECT_EQ(manager()->getQueue().size(), 3u);
    EXPECT_EQ(requested(), (std::vector<std::string>{"res/A/1.png", "res/A/2.png", "res/B/3.png"}));
    const std::uint64_t next = frame() + 1;
    step();
    EXPECT_TRUE(first.empty()) << "the first callback was replaced";
    EXPECT_EQ(reports_, (std::vector<Report>{{next, 1.0f / 3}, {next, 2.0f / 3}, {next, 1.0f}}));
}

TEST_F(TextureManagerTest, LoadStartedFromAProgressReportCountsEveryImageOnce) {
    image("res/A/1.png");
    image("res/A/2.png");
    image("res/B/3.png");
    image("res/B/4.png");
    std::vector<Report> first;
    manager()->loadAllFileInDirectory(
        "res/A",
        [&](float progress) {
            first.push_back({frame(), progress});
            if (first.size() == 1) load("res", "Common");
        },
        "Common");
    const std::uint64_t start = frame();
    step();
    EXPECT_EQ(first, (std::vector<Report>{{start + 1, 0.5f}}));
    step();
    EXPECT_EQ(reports_, (std::vector<Report>{{start + 1, 0.5f}, {start + 2, 0.75f}, {start + 2, 1.0f}}));
    EXPECT_EQ(requested().size(), 4u);
    EXPECT_TRUE(manager()->getQueue().empty());
}

TEST_F(TextureManagerTest, PackagedMachineFolderIsListedFromThePackage) {
    image("GameRes/Game-1/reel/sym1.png");
    image("GameRes/Game-1/bg.png");
    load("GameRes/Game-1", "Game-1");
    EXPECT_EQ(requested(),
              (std::vector<std::string>{"GameRes/Game-1/bg.png", "GameRes/Game-1/reel/sym1.png"}));
    step();
    EXPECT_EQ(reports_.back().progress, 1.0f);
}

TEST_F(TextureManagerTest, DownloadedFolderIsWalkedDepthFirstFromTheFileSystem) {
    pf::test::TempDir machine;
    machine.write("a.png", pf::test::pngBytes(4, 4));
    machine.write("sub/b.png", pf::test::pngBytes(4, 4));
    machine.write("sub/deeper/c.mp3", "x");
    machine.write("sub/deeper/d.png", pf::test::pngBytes(4, 4));
    machine.write("z.png", pf::test::pngBytes(4, 4));
    std::string directory = machine.path();
    directory.pop_back();  // the trailing "/" is added by the load
    load(directory, "Game5");
    EXPECT_TRUE(pf::LogRecorder::contains("----------------allFilePath = 5"));
    const std::string d = machine.path();
    EXPECT_EQ(requested(),
              (std::vector<std::string>{d + "a.png", d + "sub/b.png", d + "sub/deeper/d.png", d + "z.png"}));
    EXPECT_EQ(SimpleAudio::recordedCalls().size(), 1u) << "the sound was preloaded";
    step();
    EXPECT_EQ(reports_.size(), 4u);
    EXPECT_EQ(reports_.back().progress, 1.0f);
}

TEST_F(TextureManagerTest, UnopenableDirectoryIsLoggedAndReportsComplete) {
    load("/nonexistent-machine-folder", "Game7");
    EXPECT_TRUE(pf::LogRecorder::contains("errno = 2"));
    EXPECT_TRUE(pf::LogRecorder::contains("cannot open directory: /nonexistent-machine-folder/"));
    EXPECT_EQ(reports_, (std::vector<Report>{{frame(), 1.0f}}));
}

TEST_F(TextureManagerTest, EmptyDirectoryNameLoadsNothing) {
    load("", "Common");
    EXPECT_TRUE(pf::LogRecorder::contains("no directory given"));
    EXPECT_EQ(reports_, (std::vector<Report>{{frame(), 1.0f}}));
}

TEST_F(TextureManagerTest, ReleasingATagDropsOnlyItsFramesAndTextures) {
    image("res/ui/sheet.png");
    package_.write("res/ui/sheet.plist", atlas("icon.png"));
    image("res/ui/alone.png");
    load("res/ui", "Common");
    step();
    pf::test::TempDir machine;
    machine.write("sym.png", pf::test::pngBytes(4, 4));
    load(machine.path(), "Game5");
    step();
    ASSERT_EQ(manager()->getCached().size(), 3u);
    auto* textures = pf::TextureCache::getInstance();

    manager()->releaseMemoryByCacheFrom("Nothing");
    EXPECT_EQ(manager()->getCached().size(), 3u);

    manager()->releaseMemoryByCacheFrom("Game5");
    EXPECT_EQ(textures->getTextureForKey(machine.path() + "sym.png"), nullptr);
    EXPECT_EQ(manager()->getCached().size(), 2u);
    EXPECT_TRUE(isCachedTexture("res/ui/alone.png"));
    EXPECT_NE(pf::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon.png"), nullptr);

    manager()->releaseMemoryByCacheFrom("Common");
    EXPECT_TRUE(manager()->getCached().empty());
    EXPECT_FALSE(isCachedTexture("res/ui/alone.png"));
    EXPECT_FALSE(isCachedTexture("res/ui/sheet.png"));
    EXPECT_EQ(pf::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon.png"), nullptr);
}

TEST_F(TextureManagerTest, FileInDiskFollowsTheSearchPaths) {
    image("res/there.png");
    EXPECT_TRUE(manager()->isFileInDisk("res/there.png"));
    EXPECT_FALSE(manager()->isFileInDisk("res/missing.png"));
    EXPECT_FALSE(manager()->isFileInDisk("res"));
    EXPECT_FALSE(manager()->isFileInDisk(nullptr));
}

}  // namespace
