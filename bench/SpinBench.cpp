// A "spin" reply from its bytes to the reel layer's stop lists and checked results, against
// a bare rapidjson parse of the same bytes. The ratio counters give time(reel path) /
// time(bare parse): "ratio_layer" for the project's bounded parse plus the reply reading
// the reel layer does, "ratio_framework" for the whole way through the request framework
// (which also logs every reply body).

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>

#include "Model/Config/SceneConfig.h"
#include "Model/Spin/SpinReply.h"
#include "Net/HttpMessageHandler.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/net/HttpRequest.h"
#include "pf/net/HttpResponse.h"
#include "support/PlainMachine.h"

namespace {

// A 3 x 5 machine with 25 lines and the symbols 0 ... 12.
SceneConfig machine() { return pf::test::plainMachine(12); }

// A busy spin: four line wins, free spins anywhere on the screen, a bonus with extra data,
// experience, a level-up and an offer.
std::string spinReply() {
    std::string results;
    for (int line = 1; line <= 4; ++line)
        results +=
            R"({"WinType": 1, "WinMultiple": )" + std::to_string(line * 3) +
            R"(, "SameCount": 3, "IsSingleLineResult": true, "SingleLineResult": {"LineId": )" +
            std::to_string(line) +
            R"(, "PayLineConfig": [1, 1, 1, 0, 2], "IsSlotActive": [true, true, true, false, false]}}, )";
    results += R"({"WinType": 3, "WinMultiple": 10, "SameCount": 3, "IsSingleLineResult": false,
                  "AllScreenResult": {"ActiveIndex": [[0, 2], [], [1], [2], []]}}, )";
    results +=
        R"({"WinType": 2, "WinMultiple": 5, "SameCount": 4, "ExtData": {"items": [1, 2, 3], "name": "pick"},
                  "IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": [[1], [1], [1], [1]]}})";
    return R"({"errorcode": 0, "value": {"stopSlotId": [[3, 8, 6], [4, 8, 6], [5, 8, 6], [7, 8, 12], [9, 11, 3]],
              "result": [)" +
           results + R"(], "addExp": 25, "isUpgrade": true, "upgradeGold": 5000,
              "Sales": {"Gold": 100000, "Price": 4.99, "BundleID": "coins.5", "Gift": 2.0, "ShopType": 6}}})";
}

// What the reel layer does with a parsed reply: its "value" read for the machine.
bool readForReels(const rapidjson::Value& reply, const SceneConfig& config, SpinReply& spin) {
    const auto value = reply.FindMember("value");
    return value != reply.MemberEnd() && spin.read(value->value, config) && spin.results.size() == 6;
}

bool layerPath(const std::string& body, const SceneConfig& config) {
    rapidjson::Document document;
    if (pf::parseJson(&document, body).IsError()) return false;
    SpinReply spin;
    return readForReels(document, config, spin);
}

bool bareParse(const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    return !document.HasParseError();
}

// The reel layer's reply hook as the request framework calls it.
class SpinReader : public HttpMessageHandler {
public:
    void handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value& reply,
                           const std::string&) override {
        SpinReply spin;
        if (readForReels(reply, config, spin)) ++handled;
    }
    SceneConfig config = machine();
    int handled = 0;
};

// A finished "spin" response carrying `body`, as the HTTP client hands it to the framework.
class CannedSpinResponse {
public:
    explicit CannedSpinResponse(const std::string& body) : request_(new pf::net::HttpRequest()) {
        request_->setTag("http://127.0.0.1:9090/api/spin");
        response_ = new pf::net::HttpResponse(request_);
        response_->getResponseData()->assign(body.begin(), body.end());
        response_->setResult(true, 200, "");
    }
    ~CannedSpinResponse() {
        response_->release();
        request_->release();
    }
    CannedSpinResponse(const CannedSpinResponse&) = delete;
    CannedSpinResponse& operator=(const CannedSpinResponse&) = delete;
    pf::net::HttpResponse* get() const { return response_; }

private:
    pf::net::HttpRequest* request_;
    pf::net::HttpResponse* response_ = nullptr;
};

// Mean seconds of one call of `fn` over `rounds` calls.
template <class Fn>
double timeOf(Fn&& fn, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(fn());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_SpinReplyBareParse(benchmark::State& state) {
    const std::string body = spinReply();
    for (auto _ : state) benchmark::DoNotOptimize(bareParse(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_SpinReplyBareParse);

// The project's iterative, depth-bounded parse that every reply goes through, alone.
void BM_SpinReplyBoundedParse(benchmark::State& state) {
    const std::string body = spinReply();
    for (auto _ : state) {
        rapidjson::Document document;
        benchmark::DoNotOptimize(pf::parseJson(&document, body).IsError());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_SpinReplyBoundedParse);

void BM_SpinReplyToReelLists(benchmark::State& state) {
    const std::string body = spinReply();
    const SceneConfig config = machine();
    for (auto _ : state) {
        if (!layerPath(body, config)) state.SkipWithError("reply not read");
        pf::LogRecorder::clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_SpinReplyToReelLists);

void BM_SpinReplyThroughFramework(benchmark::State& state) {
    const std::string body = spinReply();
    SpinReader reader;
    const CannedSpinResponse response(body);
    for (auto _ : state) {
        reader.onHttpRequestComplete(nullptr, response.get());
        pf::LogRecorder::clear();
    }
    if (reader.handled != static_cast<int>(state.iterations())) state.SkipWithError("reply not handled");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_SpinReplyThroughFramework);

// Both ratios measured side by side, printed as counters.
void BM_SpinReplyRatio(benchmark::State& state) {
    const std::string body = spinReply();
    const SceneConfig config = machine();
    SpinReader reader;
    const CannedSpinResponse response(body);
    constexpr int kRounds = 200;
    double bare = 0, layer = 0, framework = 0;
    for (auto _ : state) {
        bare += timeOf([&] { return bareParse(body); }, kRounds);
        layer += timeOf([&] { return layerPath(body, config); }, kRounds);
        framework += timeOf(
            [&] {
                reader.onHttpRequestComplete(nullptr, response.get());
                return reader.handled;
            },
            kRounds);
        pf::LogRecorder::clear();
    }
    state.counters["ratio_layer"] = layer / bare;
    state.counters["ratio_framework"] = framework / bare;
    std::printf(
        "spin reply: bare parse %.2f us, reel path %.2f us (%.2fx), through the framework %.2f us (%.2fx)\n",
        bare / static_cast<double>(state.iterations()) * 1e6,
        layer / static_cast<double>(state.iterations()) * 1e6, layer / bare,
        framework / static_cast<double>(state.iterations()) * 1e6, framework / bare);
}
BENCHMARK(BM_SpinReplyRatio)->Iterations(50);

}  // namespace
