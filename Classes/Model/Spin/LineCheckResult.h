#pragma once
// One winning result of a spin, as the server sends it in the "result" array of its
// "spin" reply. A plain value record: copies are deep. Rows count from the bottom of the
// reel window, row 0 lowest.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "Model/Spin/AllScreenResult.h"
#include "Model/Spin/SingleLineResult.h"

class LineCheckResult {
public:
    // The kind of a win.
    enum SlotWinType : std::int32_t {
        LINE = 1,   // paid as winMultiple x bet per line
        BONUS = 2,  // starts the bonus mini-game
        FREE = 3,   // awards winMultiple free spins
    };

#ifdef NDEBUG
    static constexpr bool kLogsValues = false;
#else
    // Whether read writes each value to the debug log (debug builds only).
    static constexpr bool kLogsValues = true;
#endif

    LineCheckResult() = default;
    // The record of one "result" element; a key missing or of another type leaves its
    // member at the default (see read).
    explicit LineCheckResult(const rapidjson::Value& entry);

    // Fills `out` from one "result" element: "WinType", "WinMultiple", "SameCount" (ints),
    // "ExtData" (any JSON, kept as compact JSON text; empty when absent),
    // "IsSingleLineResult" (bool), then "SingleLineResult" {"LineId", "PayLineConfig",
    // "IsSlotActive"} or "AllScreenResult" {"ActiveIndex"}. A debug build logs each value read.
    // `isPlayed` is false. False at the first required key that is missing or of another
    // type (logged); `out` then holds what was read before it.
    static bool read(const rapidjson::Value& entry, LineCheckResult& out);

    // "WinType".
    SlotWinType winType = LINE;
    // "SameCount": like symbols forming the win; picks the win sound, orders bonus results.
    std::int32_t sameCount = 0;
    // "WinMultiple": LINE pay multiple, FREE spins awarded, BONUS multiple for the script.
    std::int32_t winMultiple = 0;
    // "IsSingleLineResult": the win lies on one pay line (singleLineResult is filled),
    // otherwise anywhere on the screen (allScreenResult is filled).
    bool isSingleLineResult = false;
    SingleLineResult singleLineResult;
    AllScreenResult allScreenResult;
    // Set by the playback once a BONUS or FREE result has been presented.
    bool isPlayed = false;
    // "ExtData" written back as compact JSON text (a string keeps its quotes).
    std::string extData;
};
