// The development server on a free loopback port: fixed replies, replies taken in turn from
// a command's folder, unknown commands and paths outside the fixtures.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>

#include "DevServer.h"
#include "support/TestEnvironment.h"

namespace {

// Starts a server over freshly written fixture files for each test and talks to it through a real
// HTTP client. The server listens on its own thread while the test body posts commands and
// compares whole reply bodies. The folder turns and the tournament switch live in the server, so a
// new one per test keeps the tests independent of their order. The port is bound before the thread
// starts, because the tests build their addresses from it.
class DevServerReplies : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures.write("global.json", R"({"errorcode": 0, "value": "${BASE}game/"})");
        // Written before 01-first.json, so an answer in order of creation would not pass for name
        // order.
        fixtures.write("spin/02-second.json", R"({"errorcode": 0, "value": 2})");
        fixtures.write("spin/01-first.json", R"({"errorcode": 0, "value": 1})");
        // Only ".json" files count as replies: this one must not take a turn in "spin", and the
        // one below leaves "empty" a folder without replies.
        fixtures.write("spin/notes.txt", "not a reply");
        fixtures.write("empty/notes.txt", "");
        fixtures.write("enterscene.json", R"({"errorcode": 0, "value": {"sceneId": 1}})");
        fixtures.write("enterscene-2.json", R"({"errorcode": 0, "value": {"sceneId": 2}})");
        fixtures.write("login.json",
                       R"({"errorcode": 0, "value": {"app": {"OpenMatch": false}, "x": "OpenMatch"}})");
        ASSERT_TRUE(server.bind(0));
        thread = std::thread([this] { server.listen(); });
    }
    // stop() makes listen() return, which lets join() finish. The thread must be joined before the
    // members go, as destroying a joinable std::thread ends the process.
    void TearDown() override {
        server.stop();
        thread.join();
    }
    std::string post(const std::string& command, const std::string& body = "a=1") {
        // The client wants scheme, host and port only, so the closing "/" of the base address is
        // cut off.
        httplib::Client client(server.baseUrl().substr(0, server.baseUrl().size() - 1));
        client.set_connection_timeout(5);
        const auto result =
            client.Post(("/api/" + command).c_str(), body, "application/x-www-form-urlencoded");
        // A failed connection gives a text that matches no expected reply, so it shows up as an
        // ordinary mismatch.
        return result ? result->body : "(no reply)";
    }

    pf::test::TempDir fixtures;
    pf::test::TempDir downloads;
    // Declared after the two folders because its initializer reads their paths; it is also
    // destroyed before them.
    DevServer server{fixtures.path(), downloads.path()};
    std::thread thread;
};

TEST_F(DevServerReplies, AFixtureFileAnswersEveryTimeWithTheServersOwnBase) {
    const std::string expected = R"({"errorcode": 0, "value": ")" + server.baseUrl() + R"(game/"})";
    EXPECT_EQ(post("global"), expected);
    EXPECT_EQ(post("global"), expected);
}

// "sceneid=7" is a valid word without a file of its own. "..%2Fglobal" decodes to "../global",
// which is no command word, and a body without "sceneid" gives an empty one; all fall back to
// enterscene.json.
TEST_F(DevServerReplies, AMachinesOwnReplyAnswersForItsSceneIdAndTheCommonOneForAnyOther) {
    EXPECT_EQ(post("enterscene", "sceneid=2&sceneversion=1.0.0"),
              R"({"errorcode": 0, "value": {"sceneId": 2}})");
    for (const char* body : {"sceneid=1&fieldID=1", "sceneid=7", "sceneid=..%2Fglobal", "fieldID=1"})
        EXPECT_EQ(post("enterscene", body), R"({"errorcode": 0, "value": {"sceneId": 1}})") << body;
}

// The switch changes the reply as it is built, not the file. Only the key with its false value is
// replaced, so the plain string "OpenMatch" under "x" stays.
TEST_F(DevServerReplies, OpenTournamentsTurnEveryClosedTournamentFlagOpen) {
    EXPECT_EQ(post("login"), R"({"errorcode": 0, "value": {"app": {"OpenMatch": false}, "x": "OpenMatch"}})");
    server.openTournaments();
    EXPECT_EQ(post("login"), R"({"errorcode": 0, "value": {"app": {"OpenMatch": true}, "x": "OpenMatch"}})");
}

// The folder's counter runs 0, 1, 2 and is taken modulo its two files, giving files 0, 1 and 0
// again.
TEST_F(DevServerReplies, AFolderAnswersItsRepliesInNameOrderAndStartsAgain) {
    EXPECT_EQ(post("spin"), R"({"errorcode": 0, "value": 1})");
    EXPECT_EQ(post("spin"), R"({"errorcode": 0, "value": 2})");
    EXPECT_EQ(post("spin"), R"({"errorcode": 0, "value": 1})");
}

// "nosuch" has no file and "empty" no replies; "Spin" and "global.json" fail the word check for
// the capital and the dot, even though global.json exists. rfind(prefix, 0) == 0 tests that the
// reply starts with the prefix.
TEST_F(DevServerReplies, UnknownCommandsEmptyFoldersAndOddWordsAnswerAnError) {
    for (const char* command : {"nosuch", "empty", "Spin", "global.json"})
        EXPECT_EQ(post(command).rfind(R"({"errorcode": 1, "value": "unknown command )", 0), 0u) << command;
}

}  // namespace
