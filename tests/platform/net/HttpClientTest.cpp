/*
 * Runs the shared HTTP client against a loopback server while the test steps the frame clock by
 * hand. The fixture's send() turns a URL, body and tag into a request whose callback appends a
 * record to `delivered`, and tests read that list after step(), because replies are handed over
 * during a step and not inside the send call. What the server saw is read back through
 * requestsTo(). The client is a singleton, so cookie settings would leak from test to test if
 * TearDown did not reset them.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "pf/base/Config.h"
#include "pf/net/HttpClient.h"
#include "pf/net/HttpRequest.h"
#include "pf/net/HttpResponse.h"
#include "platform/FrameFixture.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace pf::net {
namespace {

// Copy of what a callback saw, so assertions made after step() don't depend on how long the
// response object lives. `code` starts at -1 because 0 is a real result here: it is what a network
// failure reports.
struct Delivered {
    std::uint64_t frame = 0;
    std::thread::id thread;
    std::string tag;
    bool ok = false;
    long code = -1;
    std::string error;
    std::string body;
};

class HttpClientTest : public test::FrameFixture {
protected:
    // Cookies are switched off first and the filename is asked for afterwards, so the file removed
    // is the one the client names at that point. A missing file does no harm: std::remove then
    // just returns an error, which is ignored.
    void TearDown() override {
        HttpClient::getInstance()->enableCookies(nullptr);
        std::remove(HttpClient::getInstance()->getCookieFilename().c_str());
        test::FrameFixture::TearDown();
    }

    // Sends a request whose delivery is recorded in `delivered`.
    void send(const std::string& url, const std::string& body, const std::string& tag,
              HttpRequest::Type type = HttpRequest::Type::POST) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(type);
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        // The lambda captures the fixture, so a request sent this way must be delivered before the
        // test body ends. Tests using it therefore step far enough to receive their replies.
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            Delivered d;
            d.frame = frame();
            d.thread = std::this_thread::get_id();
            d.tag = response->getHttpRequest()->getTag();
            d.ok = response->isSucceed();
            d.code = response->getResponseCode();
            d.error = response->getErrorBuffer();
            // Copied by iterator range, so zero bytes in a body survive; building the string from
            // a plain char pointer would stop at the first one.
            d.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            delivered.push_back(d);
        });
        HttpClient::getInstance()->send(request);
        // Gives up the reference that came with `new`. The callback runs in a later step, so
        // delivery relies on the client holding the request itself from send() onwards.
        request->release();
    }

    test::LoopbackServer server;
    std::vector<Delivered> delivered;
};

TEST_F(HttpClientTest, PostBodyArrivesExactlyAndReplyIsDeliveredOnMainThreadNextStep) {
    server.setReply("/api/login", {200, R"({"errorcode":0})"});
    // The zero byte is appended as a char, giving 17 + 1 + 1 = 19 bytes. Code that measured the
    // body with strlen would send 17 and fail the comparison with what the server received.
    const std::string body = std::string("a=28&b=1.0.0&bin=") + '\0' + "x";
    step();
    const auto sentIn = frame();
    send(server.baseUrl() + "api/login", body, "login");
    // Even if the loopback server has already answered, nothing may be delivered before the next
    // step.
    EXPECT_TRUE(delivered.empty());
    step();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].frame, sentIn + 1);
    // The test thread is the one calling step(), so equal ids mean the callback ran inside step()
    // and not on a worker thread.
    EXPECT_EQ(delivered[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(delivered[0].ok);
    EXPECT_EQ(delivered[0].code, 200);
    EXPECT_EQ(delivered[0].body, R"({"errorcode":0})");
    const auto requests = server.requestsTo("/api/login");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, RepliesOfOneStepAreDeliveredInSendOrder) {
    for (int i = 0; i < 5; ++i) server.setReply("/r" + std::to_string(i), {200, std::to_string(i)});
    // The tag is the loop index, so the order of tags in `delivered` can be compared directly with
    // the order of sending, however the transfers finish among themselves.
    for (int i = 0; i < 5; ++i) send(server.baseUrl() + "r" + std::to_string(i), "", std::to_string(i));
    step();
    ASSERT_EQ(delivered.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(delivered[static_cast<std::size_t>(i)].tag, std::to_string(i));
}

// One row of expectations: the status the server answers with, whether that counts as success, and
// the exact error text, which is empty on success.
struct StatusCase {
    int status;
    bool ok;
    const char* error;
};

// A 403 is a finished transfer but still a failure: `ok` is false, `code` stays 403, the error
// reads "HTTP status 403" and the page sent with it remains readable.
TEST_F(HttpClientTest, SuccessMeansTransferWithout2xxFailureAndBodyIsKeptOnFailure) {
    const StatusCase cases[] = {{200, true, ""},
                                {204, true, ""},
                                {403, false, "HTTP status 403"},
                                {404, false, "HTTP status 404"},
                                {500, false, "HTTP status 500"}};
    for (const auto& c : cases) {
        // Cleared for each row, so that index 0 is this row's reply and the size check would catch
        // a second delivery.
        delivered.clear();
        server.setReply("/s", {c.status, "<html>body</html>", "text/html"});
        send(server.baseUrl() + "s", "", "s");
        step();
        ASSERT_EQ(delivered.size(), 1u) << c.status;
        EXPECT_EQ(delivered[0].ok, c.ok) << c.status;
        EXPECT_EQ(delivered[0].code, c.status);
        EXPECT_EQ(delivered[0].error, c.error);
        // HTTP allows no content in a 204 response, so the configured body can't be expected to
        // arrive there.
        if (c.status != 204) {
            EXPECT_EQ(delivered[0].body, "<html>body</html>") << c.status;
        }
    }
}

// Code 0 separates "no HTTP answer at all" from an error status. Both a refused connection and a
// non-HTTP scheme must end this way, with an error text and an empty body; for the file URL the
// empty body also shows that no local content was returned.
TEST_F(HttpClientTest, NoServerOrOtherSchemeIsNetworkFailureWithCodeZero) {
    const int closedPort = test::LoopbackServer::unusedPort();
    send("http://127.0.0.1:" + std::to_string(closedPort) + "/x", "", "refused");
    send("file:///etc/passwd", "", "file");
    step();
    ASSERT_EQ(delivered.size(), 2u);
    for (const auto& d : delivered) {
        EXPECT_FALSE(d.ok) << d.tag;
        EXPECT_EQ(d.code, 0) << d.tag;
        EXPECT_FALSE(d.error.empty()) << d.tag;
        EXPECT_TRUE(d.body.empty()) << d.tag;
    }
}

// Tests run side by side, each starting servers on ports the system picks: a port handed
// out as closed must stay out of their reach, even for a server sharing ports as ours do.
TEST_F(HttpClientTest, AClosedPortCannotBeTakenByAServerStartedMeanwhile) {
    const int closedPort = test::LoopbackServer::unusedPort();
    // Both sharing options are set before bind(), because that is when they count. The attempt is
    // thus as permissive as a port-sharing server's, and a refusal can't be put down to missing
    // options.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(closedPort));
    // The result is kept in a variable so that the descriptor can be closed before the check;
    // bind() returns 0 only if it got the port.
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
    EXPECT_NE(bound, 0);
}

// The callback is emptied after send(), so the client has to look at it when delivering and accept
// that it is empty. Two steps are run, one more than an undelayed reply needs.
TEST_F(HttpClientTest, EmptiedCallbackCancelsDeliverySafely) {
    server.setReply("/x", {200, "{}"});
    auto* request = new HttpRequest();
    request->setUrl(server.baseUrl() + "x");
    request->setRequestType(HttpRequest::Type::POST);
    bool called = false;
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; });
    HttpClient::getInstance()->send(request);
    request->setResponseCallback(nullptr);
    request->release();
    step(2);
    EXPECT_FALSE(called);
}

// 5000 ms of delay equals 300 steps of 1/60 s. After 299 steps the reply is still held, and the
// 300th delivers it; the delay is counted in stepped frames, so the test doesn't sleep for five
// seconds.
TEST_F(HttpClientTest, GameTimeDelayHoldsTheReplyWithoutRealWaiting) {
    test::LoopbackServer::Reply held{200, "late"};
    held.delayMs = 5000;
    server.setReply("/held", held);
    send(server.baseUrl() + "held", "", "held");
    const auto sentIn = frame();
    step(299);
    EXPECT_TRUE(delivered.empty());
    step();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].frame, sentIn + 300);
}

TEST_F(HttpClientTest, CookiesPersistInTheCookieFileAndDeletingItDropsThem) {
    pf::test::TempDir dir;
    const std::string file = dir.path() + "cookies.txt";
    HttpClient::getInstance()->enableCookies(file.c_str());
    EXPECT_EQ(HttpClient::getInstance()->getCookieFilename(), file);
    server.setReply("/set", {200, "{}", "application/json", {{"Set-Cookie", "session=abc; Path=/"}}});
    server.setReply("/use", {200, "{}"});
    // The step between the two requests matters: the cookie from the first reply has to be stored
    // before the second request is built. The server then sees just "session=abc", without the
    // Path attribute.
    send(server.baseUrl() + "set", "", "set");
    step();
    send(server.baseUrl() + "use", "", "use");
    step();
    ASSERT_EQ(server.requestsTo("/use").size(), 1u);
    EXPECT_EQ(server.requestsTo("/use")[0].cookie, "session=abc");
    {
        // The file is deleted under the client's own cookie mutex, so the deletion can't overlap
        // file access made under that lock. The braces release it before the next request goes
        // out.
        std::lock_guard<std::mutex> lock(HttpClient::getInstance()->getCookieFileMutex());
        std::remove(file.c_str());
    }
    send(server.baseUrl() + "use", "", "use");
    step();
    ASSERT_EQ(server.requestsTo("/use").size(), 2u);
    // The empty cookie shows that the file is the source of truth: a copy kept in memory would
    // still have sent "session=abc".
    EXPECT_EQ(server.requestsTo("/use")[1].cookie, "");
}

TEST_F(HttpClientTest, ACookieTheServerChangesIsSentWithItsNewValue) {
    pf::test::TempDir dir;
    HttpClient::getInstance()->enableCookies((dir.path() + "cookies.txt").c_str());
    server.setReply("/set", {200, "{}", "application/json", {{"Set-Cookie", "session=abc; Path=/"}}});
    server.setReply("/change", {200, "{}", "application/json", {{"Set-Cookie", "session=xyz; Path=/"}}});
    server.setReply("/use", {200, "{}"});
    // Both cookies share name and path, so the second replaces the first instead of joining it.
    // The two visits to "use" sample the value before and after the change, and stepping after
    // each send keeps the four requests strictly in order.
    for (const char* path : {"set", "use", "change", "use"}) {
        send(server.baseUrl() + path, "", path);
        step();
    }
    const auto uses = server.requestsTo("/use");
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].cookie, "session=abc");
    EXPECT_EQ(uses[1].cookie, "session=xyz");
}

}  // namespace
}  // namespace pf::net
