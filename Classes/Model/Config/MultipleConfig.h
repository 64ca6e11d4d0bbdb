#pragma once
// One row of the multiplier table ("Config/MultipleConfig.json"), a plain value record.

struct MultipleConfig {
    // "Multiple": the multiplier.
    int multiple = 0;
};
