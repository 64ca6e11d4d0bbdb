/*
 * Downloads machine packages from a loopback server through SceneDownloadManager and checks what
 * reaches the disk, the listeners and the scene. A test scripts a zip for a machine id, queues the
 * download and steps the frame loop; progress, finish and error events land in reports_, where
 * stepUntilDone looks for the outcome. An archive is unpacked after its last progress point, and a
 * marker file beside the folder keeps a half-unpacked machine from counting as present. The tests
 * share the Download folder, the User instance and the globals, so each fixture run starts and
 * ends by deleting that folder.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Manager/ZipBuilder.h"
#include "Classes/Net/HttpFixture.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Manager/SceneDownloadManager.h"
#include "Manager/ScenePackageUnpacker.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/FileUtils.h"

namespace fs = std::filesystem;
using test::buildZip;
using test::noiseBytes;
using test::ZipEntry;

namespace {

// A one-shot HTTP/1.0 server that answers with `body` and no length, closing the
// connection at the end, so the client cannot know the size in advance.
class UnsizedServer {
public:
    // Binds to port 0, so the system picks a free port and getsockname reads it back. Listening
    // starts before the constructor returns, so a client may connect at once and waits in the
    // backlog until accept runs.
    explicit UnsizedServer(std::string body) : body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 1);
        // Started last, because the thread uses body_ and listener_.
        thread_ = std::thread([this] { serveOnce(); });
    }
    // The shutdown wakes a thread still blocked in accept, so the join also ends when no client
    // ever came. The descriptor is closed after the join, while no other thread can be using its
    // number.
    ~UnsizedServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void serveOnce() {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::string request;
        char chunk[1024];
        // The request head may arrive in pieces. Searching the whole collected text finds the
        // blank line even if it is split between two reads.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, static_cast<std::size_t>(n));
        }
        // Without a Content-Length, the end of the body is marked by closing the connection.
        const std::string reply =
            "HTTP/1.0 200 OK\r\nContent-Type: application/zip\r\nConnection: close\r\n\r\n" + body_;
        for (std::size_t sent = 0; sent < reply.size();) {
            // send may take just part of the data, hence the loop. MSG_NOSIGNAL makes a connection
            // closed by the client an error return here instead of a SIGPIPE that would end the
            // test process.
            const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(connection);
    }

    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// One download event as the listeners got it. The tests expect percent to be 100 on a finish and 0
// on an error.
struct Report {
    std::string event;
    int id;
    double percent;
    std::uint64_t frame;
};

// Every file below `root` (relative path to content); folders as "<path>/" with no content.
std::map<std::string, std::string> snapshot(const std::string& root) {
    // A sorted map, so two snapshots compare equal whatever order the directory is walked in. A
    // missing root gives an empty map.
    std::map<std::string, std::string> tree;
    if (!fs::exists(root)) return tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(item.path(), root).string();
        if (item.is_directory()) {
            tree[relative + "/"] = "";
            continue;
        }
        std::ifstream in(item.path(), std::ios::binary);
        tree[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return tree;
}

// A missing file reads as empty text, so comparing the result with non-empty content also checks
// that the file exists.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SceneDownloadManagerTest : public HttpFixture {
protected:
    // Bounds the waiting loops, so a report that never comes fails the test instead of hanging it.
    static constexpr int kMaxSteps = 200;

    void SetUp() override {
        HttpFixture::SetUp();
        // An installed folder or marker left from before would change what counts as present.
        fs::remove_all(writable() + "Download");
        for (const char* event : {NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, NOTIFICATION_SCENE_DOWNLOAD_FINISH,
                                  NOTIFICATION_SCENE_DOWNLOAD_ERROR}) {
            const std::string name = event;
            dispatcher()->addCustomEventListener(name, [this, name](pf::EventCustom* custom) {
                // The three events carry the machine id and the percent as a pair, which is copied
                // out here for later checks.
                const auto* data = static_cast<std::pair<int, double>*>(custom->getUserData());
                reports_.push_back({name, data->first, data->second, frame()});
            });
        }
        manager_ = std::make_unique<SceneDownloadManager>();
    }
    void TearDown() override {
        manager_.reset();
        fs::remove_all(writable() + "Download");
        HttpFixture::TearDown();
    }

    static pf::EventDispatcher* dispatcher() { return pf::Director::getInstance()->getEventDispatcher(); }
    static std::string writable() { return pf::FileUtils::getInstance()->getWritablePath(); }
    static std::string packages() { return SceneDownloadManager::packageDirectory(); }
    // For id 7 this gives "/game/Game7/Game7.zip".
    static std::string packagePath(int id) {
        return "/game/Game" + std::to_string(id) + "/Game" + std::to_string(id) + ".zip";
    }
    void servePackage(int id, const std::string& bytes) {
        server_.setReply(packagePath(id), {200, bytes, "application/zip"});
    }
    static SceneInfo machine(int id, const std::string& version = "1.0.3") {
        SceneInfo info;
        info.sceneId = id;
        info.sceneVersion = version;
        return info;
    }
    // Steps until a FINISH or ERROR report arrives for `id` (at most kMaxSteps).
    std::optional<Report> stepUntilDone(int id) {
        // Makes at least one step and then searches the reports from the beginning. A test that
        // downloads the same id twice must clear reports_ in between, or it gets the earlier
        // outcome back.
        for (int i = 0; i < kMaxSteps; ++i) {
            step();
            for (const Report& report : reports_)
                if (report.id == id && report.event != NOTIFICATION_SCENE_DOWNLOAD_PROGRESS) return report;
        }
        return std::nullopt;
    }
    std::vector<Report> progressOf(int id) const {
        std::vector<Report> out;
        for (const Report& report : reports_)
            if (report.id == id && report.event == NOTIFICATION_SCENE_DOWNLOAD_PROGRESS)
                out.push_back(report);
        return out;
    }
    // Looks at the direct children of the scene and nothing deeper; the pointers are borrowed from
    // it.
    std::vector<CommonDialogLittleLayer*> notices() const {
        std::vector<CommonDialogLittleLayer*> out;
        for (pf::Node* child : scene_->getChildren())
            if (auto* box = dynamic_cast<CommonDialogLittleLayer*>(child)) out.push_back(box);
        return out;
    }

    std::vector<Report> reports_;
    std::unique_ptr<SceneDownloadManager> manager_;
};

TEST(ScenePackageUnpacker, EntryNamesOutsideTheMachineFolderAreUnsafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    // A name must begin with the whole prefix including its slash, which rules out "Game7" and
    // "Game70/". Only a path part that is exactly ".." is refused, so "..x" passes. Backslashes
    // and the control characters 0x01 and 0x7f are refused as well.
    const Case cases[] = {
        {"Game7/", true},
        {"Game7/a/b.png", true},
        {"Game7/..x/b.png", true},
        {"", false},
        {"Game7", false},
        {"/Game7/a.png", false},
        {"C:/Game7/a.png", false},
        {"Game7/../a.png", false},
        {"Game7/a/..", false},
        {"Game7\\a.png", false},
        {std::string("Game7/a\x01.png"), false},
        {std::string("Game7/a\x7f.png"), false},
        {"Game9/a.png", false},
        {"Game70/a.png", false},
        {"EnterBonus.lua", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScenePackageUnpacker::isSafeEntryName(c.name, "Game7/"), c.safe) << c.name;
}

TEST_F(SceneDownloadManagerTest, PackageIsDownloadedWithProgressAndUnpackedInALaterStep) {
    const std::string picture = noiseBytes(150 * 1024, 3);
    const std::string table(60 * 1024, 'x');
    const std::string zip =
        buildZip({{"Game7/", ""}, {"Game7/a/b.png", picture}, {"Game7/config.json", table}});
    servePackage(7, zip);
    SceneInfo info = machine(7, "1.0.3");
    manager_->downloadScene(info);
    EXPECT_TRUE(manager_->isSceneDownloading(7));
    // Progress frames are counted from here: the first point is due in the next step.
    const std::uint64_t started = frame();

    const std::optional<Report> done = stepUntilDone(7);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    EXPECT_EQ(done->percent, 100.0);

    // One point per 64 KiB and the last at the end, one per step from the step after the start.
    const std::vector<Report> progress = progressOf(7);
    // Rounds up, and works from the real archive size, so it doesn't matter how well the entries
    // compress. An archive of 150000 bytes would give 3 points, at 65536, 131072 and 150000 bytes,
    // or about 43.7, 87.4 and 100 percent.
    const std::size_t points = (zip.size() + 65535) / 65536;
    ASSERT_EQ(progress.size(), points);
    for (std::size_t i = 0; i < points; ++i) {
        const double received =
            std::min<double>(static_cast<double>((i + 1) * 65536), static_cast<double>(zip.size()));
        EXPECT_DOUBLE_EQ(progress[i].percent, received / static_cast<double>(zip.size()) * 100);
        EXPECT_EQ(progress[i].frame, started + 1 + i);
    }
    // The download ended with the last point; the unpack's outcome came at least one step later.
    EXPECT_GT(done->frame, progress.back().frame);

    EXPECT_EQ(readText(packages() + "Game7/a/b.png"), picture);
    EXPECT_EQ(readText(packages() + "Game7/config.json"), table);
    EXPECT_EQ(readText(packages() + "Game7/version"), "1.0.3");
    // Success leaves just the folder. After a failed unpack the archive stays instead, as later
    // tests check.
    EXPECT_FALSE(fs::exists(packages() + "Game7.unpacking"));
    EXPECT_FALSE(fs::exists(packages() + "Game7.tmp"));
    EXPECT_FALSE(fs::exists(packages() + "Game7.zip"));
    EXPECT_TRUE(SceneDownloadManager::isScenePresent(7));
    EXPECT_FALSE(manager_->isSceneDownloading(7));
    // The progress goes back to 0 after the download instead of staying at 100.
    EXPECT_EQ(manager_->getSceneDownloadingProgress(7), 0.0);
}

TEST_F(SceneDownloadManagerTest, FrameLoopKeepsSteppingWhileThePackageUnpacks) {
    // If the noise doesn't shrink, the archive is a little over 4 MiB and gives 65 points, well
    // within kMaxSteps.
    const std::string zip = buildZip({{"Game7/big.bin", noiseBytes(4 * 1024 * 1024, 5)}});
    servePackage(7, zip);
    SceneInfo info = machine(7);
    manager_->downloadScene(info);
    std::uint64_t lastProgress = 0;
    // Ends in the very step that delivers the last point, so the checks below see the moment
    // between download and unpack.
    for (int i = 0; i < kMaxSteps && progressOf(7).size() < (zip.size() + 65535) / 65536; ++i) step();
    lastProgress = progressOf(7).back().frame;
    ASSERT_EQ(lastProgress, frame());
    // The step that delivered the finished download returned before the package was installed.
    EXPECT_EQ(reports_.back().event, NOTIFICATION_SCENE_DOWNLOAD_PROGRESS);
    EXPECT_TRUE(manager_->isSceneDownloading(7));
    const std::optional<Report> done = stepUntilDone(7);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    // The outcome is delivered in the step right after the last progress point, even for a package
    // of this size.
    EXPECT_EQ(done->frame, lastProgress + 1);
    EXPECT_EQ(fs::file_size(packages() + "Game7/big.bin"), 4u * 1024 * 1024);
}

TEST_F(SceneDownloadManagerTest, NewPackageUnpacksOverAnInstalledFolder) {
    fs::create_directories(packages() + "Game7/a");
    // This file isn't in the new package, so it shows that the folder is merged into and not
    // replaced, while b.png is overwritten.
    std::ofstream(packages() + "Game7/old.txt") << "kept";
    std::ofstream(packages() + "Game7/a/b.png") << "old picture";
    servePackage(7, buildZip({{"Game7/a/b.png", "new picture"}, {"Game7/c.txt", "c"}}));
    SceneInfo info = machine(7, "2.0");
    manager_->downloadScene(info);
    const std::optional<Report> done = stepUntilDone(7);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    EXPECT_EQ(readText(packages() + "Game7/old.txt"), "kept");
    EXPECT_EQ(readText(packages() + "Game7/a/b.png"), "new picture");
    EXPECT_EQ(readText(packages() + "Game7/c.txt"), "c");
    EXPECT_EQ(readText(packages() + "Game7/version"), "2.0");
    EXPECT_TRUE(SceneDownloadManager::isScenePresent(7));
}

TEST_F(SceneDownloadManagerTest, UnknownLengthReportsZeroPercent) {
    const std::string zip = buildZip({{"Game7/a.bin", noiseBytes(200 * 1024, 9)}});
    UnsizedServer unsized(zip);
    // Sends the download to the unsized server; server_ isn't used here.
    setGlobals("{\"DownloadUrl\":\"" + unsized.baseUrl() + "\"}");
    SceneInfo info = machine(7);
    manager_->downloadScene(info);
    const std::optional<Report> done = stepUntilDone(7);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    const std::vector<Report> progress = progressOf(7);
    // Guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_FALSE(progress.empty());
    for (const Report& report : progress) EXPECT_EQ(report.percent, 0.0);
    // The notice depends on the percent, so with 0 throughout it never opens.
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(readText(packages() + "Game7/a.bin").size(), 200u * 1024);
}

TEST_F(SceneDownloadManagerTest, HostilePackagesAreRefusedWithoutWritingAnything) {
    fs::create_directories(packages() + "Game3");
    // This file and EnterBonus.lua are the targets of two names in the list; the snapshot
    // comparison would show it if either were changed.
    std::ofstream(packages() + "Game3/keep.txt") << "installed";
    std::ofstream(packages() + "EnterBonus.lua") << "-- original";
    const std::vector<std::string> hostile = {
        "Game7/../escape.txt",
        "Game7/a/../../escape.txt",
        "/tmp/escape.txt",
        "Game7\\escape.txt",
        std::string("Game7/esc\x01ape.txt"),
        "Game3/keep.txt",
        "EnterBonus.lua",
        "C:/escape.txt",
    };
    for (const std::string& name : hostile) {
        reports_.clear();
        // Covers the whole writable folder and not just the packages, so a name that climbs out of
        // the package folder is noticed too.
        const auto before = snapshot(writable());
        // The bad name comes after two good entries. Unpacking one by one until it is reached
        // would leave ok.png behind and fail the comparison.
        servePackage(7, buildZip({{"Game7/", ""}, {"Game7/ok.png", "fine"}, {name, "evil"}}));
        SceneInfo info = machine(7);
        manager_->downloadScene(info);
        const std::optional<Report> done = stepUntilDone(7);
        ASSERT_TRUE(done) << name;
        EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_ERROR) << name;
        EXPECT_EQ(done->percent, 0.0) << name;
        auto after = snapshot(writable());
        EXPECT_TRUE(fs::exists(packages() + "Game7.zip")) << name;  // a failed package's archive stays
        after.erase("Download/GameRes/Game7.zip");
        auto expected = before;
        // From the second round on, the archive of the round before is already in the snapshot, so
        // it is taken out of both sides. The settings file is ignored as well.
        expected.erase("Download/GameRes/Game7.zip");
        expected.erase("UserDefault.json");
        after.erase("UserDefault.json");
        EXPECT_EQ(after, expected) << name;
        EXPECT_FALSE(SceneDownloadManager::isScenePresent(7)) << name;
    }
    // The absolute path lies outside the snapshot and is checked separately.
    EXPECT_FALSE(fs::exists("/tmp/escape.txt"));
}

TEST_F(SceneDownloadManagerTest, InterruptedUnpackDoesNotCountAsPresent) {
    // Id -1 counts as present although it has no folder.
    EXPECT_TRUE(SceneDownloadManager::isScenePresent(-1));
    EXPECT_FALSE(SceneDownloadManager::isScenePresent(7));
    // The folder alone makes a machine present, even an empty one; the marker created next
    // overrules it.
    fs::create_directories(packages() + "Game7");
    EXPECT_TRUE(SceneDownloadManager::isScenePresent(7));
    std::ofstream(packages() + "Game7.unpacking");
    EXPECT_FALSE(SceneDownloadManager::isScenePresent(7));

    // The default machine with a left-over marker downloads again and is whole afterwards.
    setGlobals(R"({"DefuleGameID":"28=7"})");
    std::vector<bool> outcomes;
    servePackage(7, buildZip({{"Game7/a.png", "a"}}));
    manager_->downloadDefuleSence([&outcomes](bool ok) { outcomes.push_back(ok); });
    // The machine isn't present, so the callback has to wait for the unpack and isn't called from
    // inside the request.
    EXPECT_TRUE(outcomes.empty());
    ASSERT_TRUE(stepUntilDone(7));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(SceneDownloadManager::isScenePresent(7));
    EXPECT_EQ(server_.requestsTo(packagePath(7)).size(), 1u);
}

TEST_F(SceneDownloadManagerTest, DefaultMachinePresentCallsBackAtOnceAndQueuesNothing) {
    // The id after the equals sign is the default machine, here 5, whose folder is created next.
    setGlobals(R"({"DefuleGameID":"28=5"})");
    fs::create_directories(packages() + "Game5");
    std::vector<bool> outcomes;
    manager_->downloadDefuleSence([&outcomes](bool ok) { outcomes.push_back(ok); });
    // Already called before downloadDefuleSence returned; no step has run yet.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_FALSE(manager_->isSceneDownloading(5));

    setGlobals(R"({"DefuleGameID":"28=-1"})");
    manager_->downloadDefuleSence([&outcomes](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    // Gives a download queued by mistake the time to send its request.
    step(3);
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(SceneDownloadManagerTest, DownloadErrorReportsAndTheCallbackIsCalledOnce) {
    setGlobals(R"({"DefuleGameID":"28=7"})");
    std::vector<bool> outcomes;
    manager_->downloadDefuleSence([&outcomes](bool ok) { outcomes.push_back(ok); });
    const std::optional<Report> failed = stepUntilDone(7);  // unscripted path: 404
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->event, NOTIFICATION_SCENE_DOWNLOAD_ERROR);
    EXPECT_EQ(failed->percent, 0.0);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(manager_->isSceneDownloading(7));
    EXPECT_FALSE(fs::exists(packages() + "Game7"));

    // A later download of the same machine does not call the old callback again.
    reports_.clear();
    servePackage(7, buildZip({{"Game7/a.png", "a"}}));
    SceneInfo info = machine(7);
    manager_->downloadScene(info);
    const std::optional<Report> done = stepUntilDone(7);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    // Still a single entry: the callback was dropped after the first outcome.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(SceneDownloadManagerTest, UnopenableArchiveEndsInErrorAndStaysOnDisk) {
    // The transfer itself succeeds with status 200, so the error comes from opening the archive.
    servePackage(7, "this is not a zip archive");
    SceneInfo info = machine(7);
    manager_->downloadScene(info);
    const std::optional<Report> done = stepUntilDone(7);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_ERROR);
    EXPECT_TRUE(fs::exists(packages() + "Game7.zip"));
    EXPECT_FALSE(fs::exists(packages() + "Game7"));
    EXPECT_FALSE(fs::exists(packages() + "Game7.unpacking"));
    EXPECT_TRUE(pf::LogRecorder::contains("can not open downloaded zip file"));
}

TEST_F(SceneDownloadManagerTest, QueuedIdsDownloadOnceEachInOrder) {
    setGlobals(R"({"DefuleGameID":"28=7"})");
    servePackage(7, buildZip({{"Game7/a.png", "seven"}}));
    servePackage(9, buildZip({{"Game9/a.png", "nine"}}));
    SceneInfo seven = machine(7);
    SceneInfo nine = machine(9);
    manager_->downloadScene(seven);
    manager_->downloadScene(nine);
    // Machine 7 is now asked for again while running, and once more as the default machine on the
    // next line; neither may add a second download.
    manager_->downloadScene(seven);
    manager_->downloadDefuleSence({});
    EXPECT_TRUE(manager_->isSceneDownloading(7));
    // Machine 9 is queued but not yet running, and such a machine doesn't count as downloading.
    EXPECT_FALSE(manager_->isSceneDownloading(9));
    const std::optional<Report> first = stepUntilDone(7);
    ASSERT_TRUE(first);
    // The next download is already running when the step that finished machine 7 returns.
    EXPECT_TRUE(manager_->isSceneDownloading(9));
    const std::optional<Report> second = stepUntilDone(9);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    // Extra steps, so that a repeated download would show up in the request counts.
    step(3);
    EXPECT_EQ(server_.requestsTo(packagePath(7)).size(), 1u);
    EXPECT_EQ(server_.requestsTo(packagePath(9)).size(), 1u);
    EXPECT_EQ(readText(packages() + "Game9/a.png"), "nine");
}

TEST_F(SceneDownloadManagerTest, UnpackingNoticeOpensOnceFromNinetyPercentAndClosesAtTheEnd) {
    // At 64 KiB a point, 640 KiB of noise moves on by about 10 percent each time, so there are
    // points on both sides of the 90 percent limit.
    servePackage(7, buildZip({{"Game7/a.bin", noiseBytes(640 * 1024, 11)}}));
    SceneInfo info = machine(7);
    manager_->downloadScene(info);
    bool sawBelow = false;
    bool sawAbove = false;
    for (int i = 0; i < kMaxSteps; ++i) {
        step();
        if (reports_.empty()) continue;
        if (reports_.back().event != NOTIFICATION_SCENE_DOWNLOAD_PROGRESS) break;
        // The percent selects which flag is set. Both are required at the end, since otherwise the
        // count check would have covered just one side of the limit.
        const double percent = reports_.back().percent;
        (percent >= 90.0 ? sawAbove : sawBelow) = true;
        // The notice is in the scene by the end of the step that reported the point, and later
        // points must not open a second one.
        ASSERT_EQ(notices().size(), percent >= 90.0 ? 1u : 0u) << percent;
    }
    EXPECT_TRUE(sawBelow);
    EXPECT_TRUE(sawAbove);
    ASSERT_EQ(reports_.back().event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    EXPECT_TRUE(notices().empty());
}

TEST_F(SceneDownloadManagerTest, DefaultMachineNeverOpensTheUnpackingNotice) {
    setGlobals(R"({"DefuleGameID":"28=7"})");
    servePackage(7, buildZip({{"Game7/a.bin", noiseBytes(640 * 1024, 11)}}));
    manager_->downloadDefuleSence({});
    for (int i = 0; i < kMaxSteps; ++i) {
        step();
        // Checked after each step, so a notice that opened and closed again would be caught too.
        ASSERT_TRUE(notices().empty());
        if (!reports_.empty() && reports_.back().event != NOTIFICATION_SCENE_DOWNLOAD_PROGRESS) break;
    }
    ASSERT_FALSE(reports_.empty());
    EXPECT_EQ(reports_.back().event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    // Shows that the limit was really passed, so the missing notice isn't due to the progress
    // stopping short.
    EXPECT_GE(progressOf(7).back().percent, 90.0);
}

TEST_F(SceneDownloadManagerTest, DefaultMachineTakesTheVersionKnownWhenItsUnpackFinishes) {
    setGlobals(R"({"DefuleGameID":"28=7"})");
    servePackage(7, buildZip({{"Game7/a.png", "a"}}));
    // The version is unknown when the download is asked for. Since "3.1.4" still ends up in the
    // version file, it must be looked up later than that.
    User::getInstance()->setValidSceneVec({});
    manager_->downloadDefuleSence({});
    // The login reply fills the machine list while the package downloads.
    User::getInstance()->setValidSceneVec({machine(7, "3.1.4")});
    const std::optional<Report> done = stepUntilDone(7);
    // User is shared with other tests, so the list is emptied before the assertion, which may
    // leave the test early.
    User::getInstance()->setValidSceneVec({});
    ASSERT_TRUE(done);
    EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    EXPECT_EQ(readText(packages() + "Game7/version"), "3.1.4");
}

TEST_F(SceneDownloadManagerTest, DefaultMachineInstalledBeforeTheLoginReplyGetsItsVersionFromIt) {
    setGlobals(R"({"DefuleGameID":"28=7"})");
    servePackage(7, buildZip({{"Game7/a.png", "a"}}));
    User::getInstance()->setValidSceneVec({});
    manager_->downloadDefuleSence({});
    const std::optional<Report> done = stepUntilDone(7);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->event, NOTIFICATION_SCENE_DOWNLOAD_FINISH);
    // With no version known at the end of the unpack, the machine is installed without a version
    // file.
    EXPECT_FALSE(fs::exists(packages() + "Game7/version"));

    User::getInstance()->setValidSceneVec({machine(7, "3.1.5")});
    // Fills in the version file from the list as it is now, without downloading the package again.
    manager_->writeMissingVersions();
    User::getInstance()->setValidSceneVec({});
    EXPECT_EQ(readText(packages() + "Game7/version"), "3.1.5");
}

}  // namespace
