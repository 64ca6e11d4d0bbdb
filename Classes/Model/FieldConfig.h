#pragma once
// One room of the lobby (an element of the login reply's "fieldList"). A plain value
// record: the player model keeps the rooms by room id and hands out copies.

#include <string>
#include <vector>

struct FieldConfig {
    // "FieldID": key of the room map; sent as "fieldID" with the lobby's and machines' requests.
    std::string fieldId;
    // "FieldName": shown on the room card.
    std::string fieldName;
    // "MinGold" / "MaxGold": gold bounds of the room.
    int minGold = 0;
    int maxGold = 0;
    // "MinBetID" / "MaxBetID": bet-id bounds of the room.
    int minBetId = 0;
    int maxBetId = 0;
    // "SceneIDs": the machines of the room, in server order.
    std::vector<int> sceneIds;
};
