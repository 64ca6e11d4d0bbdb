#pragma once
// One gift or gold-transfer entry (elements of the player model's two gift lists and of
// the gift screens' own lists). A plain value record.

#include <cstdint>
#include <string>

struct FreeCoinsInfo {
    // "Name": the sender's display name.
    std::string name;
    // "Coin": gold of the gift or transfer.
    std::int64_t coin = 0;
    // Id of the social network's app request the gift came with (social gifts only).
    std::string requestId;
    // Social-network id of the sender (social gifts only).
    std::string senderId;
    // "IsGiftBack": the gift answers one the player sent.
    bool giftBack = false;
    // "ID": server id used to collect the gift and to remove the entry.
    std::string serverId;
    // Set by the gift screens once the player has collected it.
    bool collected = false;
    // "GiftType": the kind of gift as the server sends it; 3 when absent.
    int giftType = 3;
};
