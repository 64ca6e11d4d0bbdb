/*
 * Tests how a picture URL and a key become a file in the image cache and a report on the event
 * dispatcher. The plain key tests check hashing, file names and extensions without any network.
 * The fixture tests put a ReportRecorder on the URL's event first, then call downloadImage and
 * advance frames with step(), because a finished transfer and a cache hit are both reported from a
 * later step and not from inside the call. They then compare the reports, the files on disk and
 * the requests the loopback server saw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Manager/WebImageFixture.h"
#include "Manager/ImageDownloadManager.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/FileUtils.h"

namespace {

// Records every report posted for one URL: (step, path).
class ReportRecorder {
public:
    // The handler captures this, so a recorder has to stay at one address while it listens. The
    // event name comes from the URL alone, so requests for one URL under different keys reach the
    // same listener.
    explicit ReportRecorder(const std::string& url) {
        listener_ = pf::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ImageDownloadManager::eventNameForUrl(url), [this](pf::EventCustom* event) {
                const auto* path = static_cast<const std::string*>(event->getUserData());
                // A failed download is reported as an empty path, so a null pointer gets its own
                // marker and cannot pass for a failure report.
                reports.push_back({pf::Director::getInstance()->getTotalFrames(), path ? *path : "<null>"});
            });
    }
    // Without this the dispatcher would keep a handler that points into a dead recorder, and the
    // next recorder for the same URL would not be the only one called.
    ~ReportRecorder() { pf::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }

    struct Report {
        std::uint64_t frame;
        std::string path;
    };
    std::vector<Report> reports;

private:
    pf::EventListenerCustom* listener_;
};

using ImageDownloadManagerTest = WebImageFixture;

ImageDownloadManager* manager() { return ImageDownloadManager::getInstance(); }

TEST(ImageDownloadManagerKeys, HashIsFnv1a64InSixteenLowerCaseHexDigits) {
    EXPECT_EQ(ImageDownloadManager::hashKey(""), "cbf29ce484222325");
    // FNV-1a xors each byte in before it multiplies by the prime. Plain FNV-1 does it the other
    // way round and gives another value even for this single byte, so the case pins the order.
    EXPECT_EQ(ImageDownloadManager::hashKey("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(ImageDownloadManager::hashKey("foobar"), "85944171f73967e8");
}

// A key is kept when it has 1 to 100 characters, does not start with a dot and holds only
// characters such as letters, digits, '-', '_' and '.'. Dots inside are fine, as in "a..b", while
// 101 characters, a slash, a space or a non-ASCII byte lead to the hash.
TEST(ImageDownloadManagerKeys, SafeKeysStayAsTheyAreOthersAreHashed) {
    struct Case {
        std::string key;
        bool keptAsIs;
    };
    const Case cases[] = {
        {"10153884812345678", true},
        {"p50x50-12_abc.jpg", true},
        {"a..b", true},
        {std::string(100, 'k'), true},
        {std::string(101, 'k'), false},
        {"", false},
        {".hidden", false},
        {"..", false},
        {"a/b", false},
        {"../../GameRes/EnterBonus", false},
        {"with space", false},
        {"caf\xC3\xA9", false},
        {"back\\slash", false},
    };
    for (const Case& c : cases) {
        const std::string expected = c.keptAsIs ? c.key : ImageDownloadManager::hashKey(c.key);
        EXPECT_EQ(ImageDownloadManager::cacheFileKey(c.key), expected) << c.key;
    }
}

// The test is a case-sensitive substring search over the whole URL, not a look at its ending:
// "u.jpgs/photo" gives .jpg, while "photo.jpeg" and "photo.JPG" fall back to .png.
TEST(ImageDownloadManagerKeys, ExtensionIsJpgWhenTheUrlContainsJpgAnywhere) {
    const std::string dir = pf::FileUtils::getInstance()->getWritablePath() + "Download/ImageCache/";
    EXPECT_EQ(ImageDownloadManager::cacheDirectory(), dir);
    struct Case {
        const char* url;
        const char* extension;
    };
    const Case cases[] = {
        {"http://pics.example/u/photo.jpg", ".jpg"},
        {"http://pics.example/u/photo.jpg?width=50&height=50", ".jpg"},
        {"http://pics.example/u.jpgs/photo", ".jpg"},
        {"http://pics.example/u/photo.png", ".png"},
        {"http://pics.example/u/photo.jpeg", ".png"},
        {"http://pics.example/u/photo.JPG", ".png"},
        {"http://pics.example/u/picture", ".png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageDownloadManager::cachePathFor(c.url, "key"), dir + "key" + c.extension) << c.url;
}

TEST_F(ImageDownloadManagerTest, DownloadIsWrittenToTheCacheAndReportedInTheNextStep) {
    const std::string png = pf::test::pngBytes(8, 6);
    const std::string url = servePicture("pic/a.png", png);
    const std::string key = freshKey("downloaded");
    const std::string path = ImageDownloadManager::cachePathFor(url, key);
    ReportRecorder recorder(url);

    manager()->downloadImage(url, key);
    EXPECT_TRUE(manager()->isDownloading(url));
    step();

    ASSERT_EQ(recorder.reports.size(), 1u);
    // Both sides are frame numbers, so this proves that the report was posted during the step just
    // run.
    EXPECT_EQ(recorder.reports[0].frame, frame());
    EXPECT_EQ(recorder.reports[0].path, path);
    EXPECT_EQ(readFile(path), png);
    // The transfer's temporary name must be gone once the final file is there.
    EXPECT_FALSE(exists(path + ".part"));
    EXPECT_FALSE(manager()->isDownloading(url));
    EXPECT_EQ(server_.requestsTo("/pic/a.png").size(), 1u);
}

TEST_F(ImageDownloadManagerTest, CachedFileIsReportedFromTheRunOnMainQueueWithoutARequest) {
    const std::string url = server_.baseUrl() + "pic/cached.jpg?size=large";
    const std::string key = freshKey("cached");
    const std::string path = ImageDownloadManager::cachePathFor(url, key);
    ASSERT_TRUE(pf::FileUtils::getInstance()->createDirectory(ImageDownloadManager::cacheDirectory()));
    // PNG bytes under a .jpg name are fine here, since the name follows from the URL and not from
    // the content.
    ASSERT_TRUE(pf::FileUtils::getInstance()->writeStringToFile(pf::test::pngBytes(3, 3), path));
    ReportRecorder recorder(url);

    manager()->downloadImage(url, key);
    EXPECT_TRUE(recorder.reports.empty());  // never inside the request
    EXPECT_FALSE(manager()->isDownloading(url));
    step();

    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].path, path);
    // Further steps would show a queued report that runs more than once.
    step(2);
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ImageDownloadManagerTest, RequestWhileItsDownloadRunsStartsNoSecondTransfer) {
    // At 64 KiB a step a body of about 200 KiB needs four steps, so it is still running after one
    // and done well within the five that follow.
    const std::string url = servePicture("pic/big.png", paddedPng(16, 16, 200 * 1024));
    const std::string key = freshKey("big");
    ReportRecorder recorder(url);

    manager()->downloadImage(url, key);
    step();  // the first 64 KiB
    ASSERT_TRUE(manager()->isDownloading(url));
    manager()->downloadImage(url, key);
    step(5);

    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].path, ImageDownloadManager::cachePathFor(url, key));
    EXPECT_EQ(server_.requestsTo("/pic/big.png").size(), 1u);
}

TEST_F(ImageDownloadManagerTest, FailedDownloadLeavesNoFileUnderEitherNameAndReportsEmptyPath) {
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"status 404", server_.baseUrl() + "pic/missing.png"},
        {"no server",
         "http://127.0.0.1:" + std::to_string(pf::test::LoopbackServer::unusedPort()) + "/p.png"},
    };
    for (const Case& c : cases) {
        const std::string key = freshKey("failed");
        const std::string path = ImageDownloadManager::cachePathFor(c.url, key);
        ReportRecorder recorder(c.url);
        // Clearing per case ties the path check below to this case's own log lines.
        pf::LogRecorder::clear();

        manager()->downloadImage(c.url, key);
        step();

        ASSERT_EQ(recorder.reports.size(), 1u) << c.name;
        EXPECT_EQ(recorder.reports[0].path, "") << c.name;
        EXPECT_FALSE(exists(path)) << c.name;
        EXPECT_FALSE(exists(path + ".part")) << c.name;
        EXPECT_FALSE(manager()->isDownloading(c.url)) << c.name;
        EXPECT_TRUE(pf::LogRecorder::contains(",path = " + path)) << c.name;
    }
    // The log was last cleared at the start of the final case, so this looks only at the "no
    // server" failure.
    EXPECT_TRUE(pf::LogRecorder::contains("error = "));
}

TEST_F(ImageDownloadManagerTest, UnsafeKeyIsHashedAndNothingIsWrittenOutsideTheCache) {
    const std::string writable = pf::FileUtils::getInstance()->getWritablePath();
    const std::string url = servePicture("pic/evil.png", pf::test::pngBytes(2, 2));
    const std::string keys[] = {"../GameRes/EnterBonus", "../../../escaped", "sub/dir"};
    // The URL stays the same while the key changes, so each round has a new cache file name and
    // downloads again.
    for (const std::string& key : keys) {
        ReportRecorder recorder(url);
        manager()->downloadImage(url, key);
        step();

        const std::string hashed =
            ImageDownloadManager::cacheDirectory() + ImageDownloadManager::hashKey(key) + ".png";
        ASSERT_EQ(recorder.reports.size(), 1u) << key;
        EXPECT_EQ(recorder.reports[0].path, hashed) << key;
        EXPECT_TRUE(exists(hashed)) << key;
        EXPECT_FALSE(exists(ImageDownloadManager::cacheDirectory() + key + ".png")) << key;
    }
    // From Download/ImageCache/ the first key, used unhashed, would resolve to exactly this file.
    EXPECT_FALSE(exists(writable + "Download/GameRes/EnterBonus.png"));
    // The walk is recursive, so a file in a subfolder, as "sub/dir" would create, has another
    // parent and fails.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ImageDownloadManager::cacheDirectory()))
        EXPECT_EQ(entry.path().parent_path().string() + "/", ImageDownloadManager::cacheDirectory());
}

}  // namespace
