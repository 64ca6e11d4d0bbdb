#pragma once
// A gift request the Java part has sent to friends: the payload of
// NOTIFICATION_SEND_FREECOIN_SUCCESS. A plain value record.

#include <string>
#include <vector>

struct SentFreeCoin {
    // The social-network ids of the friends the request went to.
    std::vector<std::string> recipientIds;
    // The platform's id of the request.
    std::string requestId;
};
