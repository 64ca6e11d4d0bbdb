// Reading a friend list of 1,000 people as the natives' closure does on the main thread
// (budget: well under one 16.7 ms frame), and encrypting a 1 KiB text.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Bridge/SocialJson.h"
#include "Utils/EncryptUtils.h"

namespace {

// Every id has seven digits (1000000 to 1000999 for 1,000 people), so the entries are equally
// long. The comma goes before each entry but the first, so a count of 0 still gives valid JSON.
std::string friendList(int count) {
    std::string json = "{\"data\":[";
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(1000000 + i);
        json += (i ? "," : "") + std::string("{\"id\":\"") + id + "\",\"first_name\":\"First" + id +
                "\",\"last_name\":\"Last\",\"picture\":{\"data\":{\"url\":\"http://graph.example/" + id +
                "/picture.jpg\",\"is_silhouette\":false}}}";
    }
    return json + "]}";
}

void BM_FriendListOf1000(benchmark::State& state) {
    const std::string json = friendList(1000);
    for (auto _ : state) {
        std::vector<ThirdUserInfo> friends;
        SocialJson::parseFriends(json, "NrequestUsedAppFriendsList", &friends);
        // A parse that dropped entries would look faster, so a short list fails the run. The
        // vector is new in each round, so the count covers one parse and its growth is timed.
        if (friends.size() != 1000) state.SkipWithError("friends lost");
        benchmark::DoNotOptimize(friends.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_FriendListOf1000)->Unit(benchmark::kMicrosecond);

void BM_EncryptAndDecrypt1KiB(benchmark::State& state) {
    const std::string text(1024, 'q');
    for (auto _ : state) {
        // Both directions are timed as one figure; the check compares lengths, not contents.
        const std::string back = EncryptUtils::decrypt(EncryptUtils::encrypt(text));
        if (back.size() != text.size()) state.SkipWithError("round trip lost bytes");
    }
}
BENCHMARK(BM_EncryptAndDecrypt1KiB)->Unit(benchmark::kMicrosecond);

}  // namespace
