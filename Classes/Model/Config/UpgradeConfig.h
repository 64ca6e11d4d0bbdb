#pragma once
// One row of the level table ("Config/Upgrade.json"), a plain value record.

struct UpgradeConfig {
    // "Exp": the experience that completes the level.
    int exp = 0;
    // "MaxBetId": the highest bet id allowed at the level.
    int maxBetId = 0;
};
