// Handling a large login reply (about 58 KB) through the request framework's envelope and
// the player model's reply parsing, against a bare rapidjson parse of the same bytes.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Model/User.h"
#include "Net/HttpMessageHandler.h"
#include "Utils/JsonRead.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/net/HttpRequest.h"
#include "pf/net/HttpResponse.h"

namespace {

std::string loginReply() {
    std::ifstream in(std::string(BENCH_SOURCE_DIR) + "tests/fixtures/login_reply.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Hands every member of a login reply's "value" to the player model, as the login does.
class LoginReplyReader : public HttpMessageHandler {
public:
    void handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value& reply,
                           const std::string&) override {
        const rapidjson::Value* value = readObject(reply, "value");
        if (!value) return;
        User* user = User::getInstance();
        const auto member = [&](const char* key) -> const rapidjson::Value& {
            const rapidjson::Value* found = findMember(*value, key);
            static const rapidjson::Value null;
            return found ? *found : null;
        };
        user->parseUserInfo(member("user"));
        user->parseAppInfo(member("app"));
        user->parseFieldMap(member("fieldList"));
        user->parseSceneVec(member("sceneList"));
        user->parseFreeCoinInfo(member("freeCoin"));
        user->parseUserCoinInfo(member("userCoin"));
        user->parseAllBundleID(member("AllBundleID"));
        user->parseFortuneWheels(member("fortuneWheel"));
        ++handled;
    }
    int handled = 0;
};

// Runs `reader` over the login reply once per iteration, through onHttpRequestComplete.
template <class Reader>
void runThroughFramework(benchmark::State& state, Reader& reader) {
    const std::string body = loginReply();
    auto* request = new pf::net::HttpRequest();
    request->setTag("http://127.0.0.1:9090/api/login");
    auto* response = new pf::net::HttpResponse(request);
    response->getResponseData()->assign(body.begin(), body.end());
    response->setResult(true, 200, "");
    for (auto _ : state) {
        reader.onHttpRequestComplete(nullptr, response);
        pf::LogRecorder::clear();
    }
    response->release();
    request->release();
    if (reader.handled != static_cast<int>(state.iterations())) state.SkipWithError("reply not handled");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// The envelope alone: logging, one parse and the errorcode check, with a handler that reads nothing.
class EnvelopeOnly : public HttpMessageHandler {
public:
    void handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value&,
                           const std::string&) override {
        ++handled;
    }
    int handled = 0;
};

void BM_LoginReplyThroughFramework(benchmark::State& state) {
    LoginReplyReader reader;
    runThroughFramework(state, reader);
}
BENCHMARK(BM_LoginReplyThroughFramework);

void BM_LoginReplyEnvelopeOnly(benchmark::State& state) {
    EnvelopeOnly reader;
    runThroughFramework(state, reader);
}
BENCHMARK(BM_LoginReplyEnvelopeOnly);

bool bareParse(rapidjson::Document* document, const std::string& body) {
    document->Parse(body.data(), body.size());
    return !document->HasParseError();
}

bool boundedParse(rapidjson::Document* document, const std::string& body) {
    return !pf::parseJson(document, body).IsError();
}

// The reply parsed alone: by rapidjson's default (recursive) parse, and by the project's
// iterative, depth-bounded routine every reply goes through.
void BM_LoginReplyParse(benchmark::State& state, bool (*parse)(rapidjson::Document*, const std::string&)) {
    const std::string body = loginReply();
    for (auto _ : state) {
        rapidjson::Document document;
        benchmark::DoNotOptimize(parse(&document, body));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK_CAPTURE(BM_LoginReplyParse, bare, bareParse);
BENCHMARK_CAPTURE(BM_LoginReplyParse, bounded, boundedParse);

}  // namespace
