#pragma once
// One ranked player of a tournament, as the standings of the "matchinfo" reply list it. A
// plain value record: the HUD keeps the ranking as a list of them and hands copies to the
// tournament panel. A default record (empty name, zeros) stands for "no player here".

#include <rapidjson/fwd.h>

#include <string>

struct MatchPlayer {
    // "Name": the player's nickname.
    std::string name;
    // "WinGold": gold won in this tournament.
    int winGold = 0;
    // "Ticket": this player's tickets (a JSON number, truncated toward zero).
    int ticket = 0;
    // "Ranking": rank, 1 = best.
    int ranking = 0;

    // Sets the four fields from the object `value`; each key is required: a missing or
    // mistyped one is logged and reads as empty or zero, and so does a `value` that is not
    // an object.
    void parseMatchPlayer(const rapidjson::Value& value);
};
