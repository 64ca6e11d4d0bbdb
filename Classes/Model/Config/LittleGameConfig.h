#pragma once
// One bonus mini-game entry of "GameRes/Game%d/Config/LittleGameConfig.json". A plain value
// record; a default one is all zeros.

struct LittleGameConfig {
    // The member name the entry was read under.
    int id = 0;
    // "BonusType": which mini-game the machine plays.
    int bonusType = 0;
    // "SpecialItemMultiple": 0 when the entry has none.
    int specialItemMultiple = 0;
};
