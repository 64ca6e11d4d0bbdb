#pragma once
// One reel symbol of a machine's symbol table ("GameRes/Game%d/Config/SlotConfig.json").
// A plain value record, copied and moved field by field; a default one has empty texts.

#include <string>
#include <vector>

struct SlotConfig {
    // The member name the symbol stands under (ids start at 0).
    int symbolId = 0;
    // "SlotType": the symbol's kind.
    int symbolType = 0;
    // "FileName": the symbol's picture (or layout, for animated symbols).
    std::string picture;
    // "HitSound" / "HitAnimation": played when the symbol is part of a win; empty for none.
    std::string hitSound;
    std::string hitAnimation;
    // "ActiveSound" / "ActiveAnimation": played when the symbol triggers a feature.
    std::string activeSound;
    std::string activeAnimation;
    // The reels the symbol may appear on; empty after loading, filled by the loading scene
    // from the server's "slotAppear".
    std::vector<int> columnList;
    // "BigPic": the picture covering several cells; empty for none.
    std::string bigPicture;
};
