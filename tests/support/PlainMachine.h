#pragma once
// A machine configuration without tables, for tests and benchmarks of the spin reply:
// 3 rows, 5 reels, 25 lines and the symbols 0 ... lastSymbol.

#include "Model/Config/SceneConfig.h"

namespace pf::test {

inline SceneConfig plainMachine(int lastSymbol) {
    SceneConfig config;
    config.machineId = 1;
    config.rows = 3;
    config.reels = 5;
    config.maxLines = 25;
    for (int id = 0; id <= lastSymbol; ++id) {
        SlotConfig symbol;
        symbol.symbolId = id;
        config.symbols.push_back(symbol);
    }
    return config;
}

}  // namespace pf::test
