#pragma once
// One pending app request of the social network addressed to the player (a gift, an
// invitation). A plain value record; vectors of it are the payload of the request-list
// event.

#include <string>

struct FBRequestInfo {
    // The request's data text: "SEND_FREE_COINS" for a gift, "INVITE FRIENDS" for an invitation.
    std::string data;
    // The sender's id and name in the social network.
    std::string fromId;
    std::string fromName;
    // The request's id without the recipient part.
    std::string requestId;
};
