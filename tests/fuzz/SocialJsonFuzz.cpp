// The social network's JSON texts the Java part hands over: read both as a friend list
// and as the player's app requests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Bridge/SocialJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    std::vector<ThirdUserInfo> friends;
    SocialJson::parseFriends(json, "NrequestUsedAppFriendsList", &friends);
    std::vector<FBRequestInfo> requests;
    SocialJson::parseAppRequests(json, &requests);
    return 0;
}
