/*
 * Fills one ranked player from a JSON object, narrowing the ticket number to an int.
 */
#include "Model/MatchPlayer.h"

#include <rapidjson/document.h>

#include <cmath>
#include <limits>

#include "Utils/JsonRead.h"

namespace {

// A JSON number truncated toward zero into the int range (NaN gives 0).
int truncatedInt(double number) {
    if (std::isnan(number)) return 0;
    const double truncated = std::trunc(number);
    // The bounds are tested before the cast, since casting a double outside the int range is
    // undefined: 3e9 gives 2147483647, and -2.7 gives -2.
    if (truncated <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (truncated >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

}  // namespace

void MatchPlayer::parseMatchPlayer(const rapidjson::Value& value) {
    name = readString(value, "Name");
    winGold = readInt(value, "WinGold");
    ticket = truncatedInt(readDouble(value, "Ticket"));
    ranking = readInt(value, "Ranking");
}
