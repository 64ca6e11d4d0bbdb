#pragma once
// One simulated player shown beside the reels. A plain value record; a default one has an
// empty name and zeros.

#include <cstdint>
#include <string>

struct EasyUserConfig {
    // "Name".
    std::string name;
    // "Gold": the player's coins (unsigned 64-bit).
    std::uint64_t gold = 0;
    // "HeadPic": index of the head picture.
    int headPicture = 0;
    // "GameID": the machine the player is shown at.
    int gameId = 0;
};
