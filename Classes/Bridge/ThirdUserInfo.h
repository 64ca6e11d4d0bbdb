#pragma once
// One person of the social network: the player's own account or a friend. A plain
// value record; vectors of it are the payload of the friend-list events.

#include <string>

// A result code from the Java part's social and store services; 0 means success.
using ThirdSDKRequestResult = int;

struct ThirdUserInfo {
    std::string firstName;
    std::string lastName;
    // Address of the profile picture.
    std::string pictureUrl;
    // The person's id in the social network.
    std::string id;
    // The picture is the network's default silhouette.
    bool isSilhouette = false;
};
