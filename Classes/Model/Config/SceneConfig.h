#pragma once
// One machine's configuration, put together from its scene, symbol, little-game and bet
// tables by SceneConfigMgr::init. A plain value record; a default one is empty (numbers
// 0, lists empty, flag false).

#include <vector>

#include "Model/Config/LittleGameConfig.h"
#include "Model/Config/SlotConfig.h"

struct SceneConfig {
    // The game id the record was loaded for.
    int machineId = 0;
    // "Line": visible rows of the reel window (3 or 4).
    int rows = 0;
    // "Column": number of reels (5 or 3).
    int reels = 0;
    // "WinType".
    int winType = 0;
    // "MaxLine" / "MinLine": the machine's pay-line limits.
    int maxLines = 0;
    int minLines = 0;
    // "MaxMultipleId".
    int maxMultipleId = 0;
    // "MinBetId": the lowest bet id of the machine (held; no screen uses it).
    int minBetId = 0;
    // The entry named by the first element of "LittleGameConfigId".
    LittleGameConfig littleGame;
    // The symbols with ids 0 to 19 the symbol table holds, ascending id.
    std::vector<SlotConfig> symbols;
    // The machine's bet values, ascending.
    std::vector<int> betConfigVec;
    // Largest / smallest bet value; 0 when there is none.
    int maxBet = 0;
    int minBet = 0;
    // "AnywhereBonus": bonus symbols count wherever they stand.
    bool anywhereBonus = false;

    // Position of the first bet equal to `bet` in betConfigVec, -1 when absent. An empty
    // list also reports a failed assertion (logged only).
    int getIndexByBet(int bet) const;
};
