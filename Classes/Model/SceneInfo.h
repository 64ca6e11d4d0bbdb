#pragma once
// One slot machine of the lobby (an element of the login reply's "sceneList"). A plain
// value record, copied into the game scene, the loading scene and the download queue.
// A default SceneInfo (id 0) stands for a machine the lobby does not list.

#include <string>

struct SceneInfo {
    // "SceneId": the machine; its package and resource folder are "Game%d" with this id.
    int sceneId = 0;
    // Id of the first room (in room-id order) that lists the machine; "" when none does.
    std::string fieldId;
    // "SceneVersion": version of the machine's package, sent with the entry request.
    std::string sceneVersion;
    // "RequireMinAppVersion": the application version the machine needs.
    std::string requireMinAppVersion;
    // "Open": only open machines are listed.
    bool open = false;
    // "NeedLevel": the level that unlocks the machine.
    int needLevel = 0;
    // "SceneName": display name.
    std::string sceneName;
    // "Price": price of a paid machine.
    float price = 0.0f;
    // "BuyID": the store product bought to unlock a paid machine.
    std::string buyId;
};
