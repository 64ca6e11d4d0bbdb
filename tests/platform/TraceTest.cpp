/*
 * Checks the JSON lines that Trace writes for events, requests, replies, downloads, sounds, scene
 * swaps and Java calls. The fixture installs a sink that collects the lines, and the tests then
 * either call Trace directly or use the engine classes that report to it. Trace is reached through
 * static calls, so its state is shared by the whole process and is reset before and after each
 * test. Scene swaps, replies and finished downloads appear only once step() has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pf/audio/SimpleAudio.h"
#include "pf/base/Config.h"
#include "pf/base/Trace.h"
#include "pf/event/EventDispatcher.h"
#include "pf/net/Downloader.h"
#include "pf/net/HttpClient.h"
#include "pf/net/HttpRequest.h"
#include "pf/scene/Scene.h"
#include "platform/ResourceFixture.h"
#include "support/LoopbackServer.h"

namespace pf {
namespace {

// Gives each test a clean Trace whose output goes to lines_, on top of the files and director of
// the resource fixture.
class TraceTest : public test::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        Trace::reset();
        Trace::setSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        // This comes first because the sink captures the fixture: lines traced while audio and the
        // base fixture shut down must not reach it.
        Trace::reset();
        audio::SimpleAudio::end();
        ResourceFixture::TearDown();
    }
    void post(const std::string& name) const { director()->getEventDispatcher()->dispatchCustomEvent(name); }

    std::vector<std::string> lines_;
};

// Frames count from zero at the first step, so an event before any step and one after the first
// step both read 0. Two more steps make three in all, and the number is then 2.
TEST_F(TraceTest, LinesCarryTheFrameNumberCountedFromTheFirstStep) {
    post("before");
    step();
    post("first");
    step(2);
    post("third");
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          R"({"frame":0,"kind":"event","name":"before"})",
                          R"({"frame":0,"kind":"event","name":"first"})",
                          R"({"frame":2,"kind":"event","name":"third"})",
                      }));
}

TEST_F(TraceTest, UrlsAreNamedAfterTheLongestNotedBase) {
    Trace::noteServerBase("http://127.0.0.1:9090/");
    Trace::noteServerBase("http://127.0.0.1:9191/v2/");
    Trace::noteDownloadBase("http://127.0.0.1:9090/game/");
    struct Case {
        const char* url;
        bool download;
        const char* name;
    };
    // The longest matching base is cut off, and download bases count only when the download flag
    // is set. So Game1.zip loses "game/" as a download but keeps it as a plain request. A download
    // outside the download base falls back to the server base, giving "file/x.png". With no
    // matching base, the scheme, host and port are dropped, which leaves an empty name if there is
    // no path.
    const Case cases[] = {
        {"http://127.0.0.1:9090/api/login", false, "api/login"},
        {"http://127.0.0.1:9191/v2/api/login", false, "api/login"},
        {"http://127.0.0.1:9090/game/Game1/Game1.zip", true, "Game1/Game1.zip"},
        {"http://127.0.0.1:9090/game/Game1/Game1.zip", false, "game/Game1/Game1.zip"},
        {"http://127.0.0.1:9090/file/x.png", true, "file/x.png"},
        {"https://elsewhere.example:8443/pics/a.png", true, "pics/a.png"},
        {"https://elsewhere.example", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Trace::nameOf(c.url, c.download), c.name) << c.url;
}

TEST_F(TraceTest, TheWritableDirectoryReadsAsData) {
    // Both occurrences of the directory are replaced, so the line does not depend on where the
    // test ran. The path ends in a slash, and that slash is kept after the placeholder.
    Trace::request("http://h/api/share",
                   "path=" + config().writablePath + "a.png&again=" + config().writablePath);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0],
              R"({"frame":0,"kind":"request","name":"api/share","body":"path=<data>/a.png&again=<data>/"})");
}

TEST_F(TraceTest, TheFlusherWritesItsLinesBeforeEachLineAndWhenAFrameBegins) {
    std::vector<std::string> pending{"early", "late"};
    // This flusher hands over one entry per call, which shows when it is called: "early" comes out
    // ahead of the event line and "late" at the step. The entry is erased only after it is traced,
    // so Trace must not call the flusher again for the flusher's own line, or the same entry would
    // be found without end.
    Trace::setFlusher([&pending] {
        if (pending.empty()) return;
        Trace::java(pending.front(), R"(["x",1,true])");
        pending.erase(pending.begin());
    });
    post("event");
    step();
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          R"({"frame":0,"kind":"java","name":"early","args":["x",1,true]})",
                          R"({"frame":0,"kind":"event","name":"event"})",
                          R"({"frame":0,"kind":"java","name":"late","args":["x",1,true]})",
                      }));
}

TEST_F(TraceTest, ASceneSwapNamesTheIncomingSceneClass) {
    director()->runWithScene(Scene::create());
    // runWithScene only queues the scene. The line is written when the step swaps it in.
    EXPECT_TRUE(lines_.empty());
    step();
    EXPECT_EQ(lines_, (std::vector<std::string>{R"({"frame":0,"kind":"scene","name":"Scene"})"}));
}

TEST_F(TraceTest, SoundsThatStartOrStopAreNamedByTheirPathUnderTheResources) {
    // The contents are not real audio. What decides whether a start is traced here is that the
    // file exists.
    write("Music/bg.mp3", "music");
    write("Music/click.mp3", "effect");
    const std::string savedRoot = config().resourceRoot;
    // Sound names are cut relative to this root, so it points at the test directory for a while.
    // The configuration is shared, so the old root is put back before the checks.
    config().resourceRoot = pathOf("");
    auto* audio = audio::SimpleAudio::getInstance();
    audio->stopBackgroundMusic();  // nothing playing: nothing stops
    audio->playBackgroundMusic(pathOf("Music/bg.mp3"), true);
    const unsigned click = audio->playEffect(pathOf("Music/click.mp3"));
    audio->playEffect(pathOf("Music/missing.mp3"));  // not found: nothing starts
    audio->stopEffect(click);
    audio->stopBackgroundMusic();
    config().resourceRoot = savedRoot;
    auto line = [](const char* file, const char* op) {
        return R"({"frame":0,"kind":"sound","name":")" + std::string(file) + R"(","op":")" + op + "\"}";
    };
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          line("Music/bg.mp3", "playBackgroundMusic"),
                          line("Music/click.mp3", "playEffect"),
                          line("Music/click.mp3", "stopEffect"),
                          line("Music/bg.mp3", "stopBackgroundMusic"),
                      }));
}

TEST_F(TraceTest, ARequestAndItsDeliveredReplyNameThePathAfterTheServerBase) {
    test::LoopbackServer server;
    server.setReply("/api/global", {200, "{}"});
    Trace::noteServerBase(server.baseUrl());
    auto* request = new net::HttpRequest();
    request->setUrl(server.baseUrl() + "api/global");
    request->setRequestType(net::HttpRequest::Type::POST);
    request->setRequestData("a=28", 4);
    bool delivered = false;
    request->setResponseCallback([&delivered](net::HttpClient*, net::HttpResponse*) { delivered = true; });
    net::HttpClient::getInstance()->send(request);
    // This gives back the hold that came with new. From here on the client has to keep the request
    // alive until the reply is delivered.
    request->release();
    // The reply is delivered during a step. The limit keeps a lost reply from hanging the test,
    // and the check after the loop then fails.
    for (int i = 0; i < 10 && !delivered; ++i) step();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          R"({"frame":0,"kind":"request","name":"api/global","body":"a=28"})",
                          R"({"frame":0,"kind":"reply","name":"api/global","status":200})",
                      }));
}

TEST_F(TraceTest, AFinishedAndAFailedDownloadNameThePathAfterTheDownloadBase) {
    test::LoopbackServer server;
    server.setReply("/game/Game7/Game7.zip", {200, "zip", "application/octet-stream"});
    Trace::noteServerBase(server.baseUrl());
    // This base lies inside the server base, so both match the URLs below and the longer one must
    // win.
    Trace::noteDownloadBase(server.baseUrl() + "game/");
    net::Downloader downloader;
    int reported = 0;
    downloader.onFileTaskSuccess = [&reported](const net::DownloadTask&) { ++reported; };
    downloader.onTaskError = [&reported](const net::DownloadTask&, int, int, const std::string&) {
        ++reported;
    };
    downloader.createDownloadFileTask(server.baseUrl() + "game/Game7/Game7.zip", pathOf("Game7.zip"));
    // The second download starts only after the first has reported, which fixes the order of the
    // two lines.
    for (int i = 0; i < 10 && reported < 1; ++i) step();
    downloader.createDownloadFileTask(server.baseUrl() + "game/missing.png", pathOf("missing.png"));
    for (int i = 0; i < 10 && reported < 2; ++i) step();
    ASSERT_EQ(reported, 2);
    ASSERT_EQ(lines_.size(), 2u);
    // The frame number is left out of the match because a download may take a varying number of
    // steps.
    EXPECT_NE(lines_[0].find(R"("kind":"download","name":"Game7/Game7.zip","ok":true})"), std::string::npos)
        << lines_[0];
    EXPECT_NE(lines_[1].find(R"("kind":"download","name":"missing.png","ok":false})"), std::string::npos)
        << lines_[1];
}

}  // namespace
}  // namespace pf
