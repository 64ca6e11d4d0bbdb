/*
 * Runs the Downloader against a local server and checks its callbacks frame by frame, along with
 * the files it leaves behind. The fixture turns each callback into an Event stamped with the
 * current frame, and tests start a task, step a fixed number of frames and read the list. They
 * cover paced progress, HTTP and network errors, an unwritable target, and destruction in the
 * middle of a download.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pf/net/Downloader.h"
#include "platform/FrameFixture.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace pf::net {
namespace {

namespace fs = std::filesystem;

// One callback as it was seen. Fields that the kind does not use stay 0, so the aggregate
// initializers below may stop early; their order must match this one.
struct Event {
    std::uint64_t frame;
    std::string kind;  // "progress", "success", "error"
    std::int64_t total = 0;
    std::int64_t expected = 0;
    int code = 0;
    int internal = 0;
};

class DownloaderTest : public test::FrameFixture {
protected:
    void SetUp() override {
        test::FrameFixture::SetUp();
        downloader = std::make_unique<Downloader>();
        // The callbacks capture this fixture and write to events, so the downloader must not call
        // them once the fixture is gone.
        downloader->onTaskProgress = [this](const DownloadTask&, std::int64_t, std::int64_t total,
                                            std::int64_t expected) {
            events.push_back({frame(), "progress", total, expected});
        };
        downloader->onFileTaskSuccess = [this](const DownloadTask&) {
            events.push_back({frame(), "success"});
        };
        downloader->onTaskError = [this](const DownloadTask&, int code, int internal, const std::string&) {
            events.push_back({frame(), "error", 0, 0, code, internal});
        };
    }

    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Members are destroyed in reverse order, so the downloader goes before the directory it
    // writes into and the server it reads from.
    test::LoopbackServer server;
    test::TempDir dir;
    std::unique_ptr<Downloader> downloader;
    std::vector<Event> events;
};

TEST_F(DownloaderTest, LockstepProgressComesEvery64KiBOnePointPerStepWithSuccessInTheLast) {
    // 200 KiB is three full blocks of 64 KiB and a rest of 8, which gives four progress reports:
    // 64, 128, 192 and 200.
    const std::string content(200 * 1024, 'z');
    server.setReply("/Game7/Game7.zip", {200, content, "application/zip"});
    const std::string target = dir.path() + "Game7.zip";
    downloader->createDownloadFileTask(server.baseUrl() + "Game7/Game7.zip", target, "7");
    const auto start = frame();
    step(4);
    const std::int64_t kib = 1024;
    const std::vector<std::int64_t> totals = {64 * kib, 128 * kib, 192 * kib, 200 * kib};
    ASSERT_EQ(events.size(), 5u);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        EXPECT_EQ(events[i].kind, "progress");
        // The first report comes one step after the start, so report i falls on frame start + 1 +
        // i and the last one on start + 4, the frame that also brings success.
        EXPECT_EQ(events[i].frame, start + 1 + i);
        EXPECT_EQ(events[i].total, totals[i]);
        EXPECT_EQ(events[i].expected, 200 * kib);
    }
    EXPECT_EQ(events[4].kind, "success");
    EXPECT_EQ(events[4].frame, start + 4);
    EXPECT_EQ(read(target), content);
    // The temporary name with .part must be gone once the finished file stands under its own name.
    EXPECT_FALSE(fs::exists(target + ".part"));
}

TEST_F(DownloaderTest, StatusErrorLeavesNoFileUnderEitherName) {
    server.setReply("/missing", {404, "not here", "text/plain"});
    const std::string target = dir.path() + "missing.png";
    downloader->createDownloadFileTask(server.baseUrl() + "missing", target);
    step(2);
    ASSERT_FALSE(events.empty());
    // The last event is the one checked, so progress reports ahead of the error would not matter.
    EXPECT_EQ(events.back().kind, "error");
    EXPECT_EQ(events.back().code, Downloader::ERROR_HTTP_STATUS);
    EXPECT_EQ(events.back().internal, 404);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target + ".part"));
}

TEST_F(DownloaderTest, FailedTransferKeepsAnEarlierFileIntact) {
    const std::string target = dir.path() + "icon.png";
    dir.write("icon.png", "old picture");
    // Nothing listens on this port, so the connection fails before any reply and the error is a
    // network one, not an HTTP status.
    const int closedPort = test::LoopbackServer::unusedPort();
    downloader->createDownloadFileTask("http://127.0.0.1:" + std::to_string(closedPort) + "/icon.png",
                                       target);
    step(2);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().code, Downloader::ERROR_NETWORK);
    // A failed download must leave the earlier file byte for byte as it was, so the target may not
    // be opened for writing or removed up front.
    EXPECT_EQ(read(target), "old picture");
    EXPECT_FALSE(fs::exists(target + ".part"));
}

TEST_F(DownloaderTest, MissingParentDirectoryIsAFileError) {
    server.setReply("/f", {200, "data"});
    downloader->createDownloadFileTask(server.baseUrl() + "f", dir.path() + "no/such/dir/f");
    step();
    // The error is the sole event: no progress is reported for a file that cannot be created.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, Downloader::ERROR_FILE);
    EXPECT_NE(events[0].internal, 0);
}

TEST_F(DownloaderTest, DestroyedDownloaderGetsNoCallbacks) {
    // At 64 KiB a step, 300 KiB needs five steps, so after two the transfer is still under way
    // when the downloader is destroyed.
    server.setReply("/big", {200, std::string(300 * 1024, 'q')});
    downloader->createDownloadFileTask(server.baseUrl() + "big", dir.path() + "big");
    step(2);
    const auto seen = events.size();
    EXPECT_GT(seen, 0u);
    downloader.reset();
    step(10);
    // Ten more steps would have been enough to finish the download, so an unchanged count shows
    // that its callbacks ended with it.
    EXPECT_EQ(events.size(), seen);
}

}  // namespace
}  // namespace pf::net
