#pragma once
// One bet step of "GameRes/Game%d/Config/BetConfig.json", a plain value record.

struct BetConfig {
    // "Bet": the bet value.
    int bet = 0;
};
