#pragma once
// The pay lines as drawings, one table per reel-window shape (3 x 5
// "Config/PolylineConfig.json", 4 x 5 "Config/PolylineConfigL4C5.json", 3 x 3
// "Config/PolylineConfigL3C3.json"): "resource"."lines"[i]."points"[j] = {"point": {"x",
// "y"}, "color": {"r", "g", "b", "a"}}, element i being line id i + 1. Read once; a table
// that holds lines is never read again. One instance through GetPolylineConfigMgr(). Main
// thread.

#include <array>
#include <unordered_map>

#include "Model/Config/PolylineConfig.h"

class PolylineConfigMgr {
public:
    // Reads the shapes' tables that are still empty, in shape order. A file that is
    // missing or not a JSON object stops at once with false, leaving it and the shapes
    // after it unread. Each line keeps its points in order and the colour of its last point,
    // each channel cut to its lowest 8 bits; missing or wrong-typed values read 0 (logged).
    // True after the third shape.
    bool init();
    // The drawing of `lineId`: 4 x 5 and 3 x 3 use their own tables, every other shape the
    // 3 x 5 one. An id not in the chosen table: a failed assertion (logged only) and a
    // default drawing. The reference lives as long as the manager.
    const PolylineConfig& get(int lineId, int rows, int reels) const;

    // Forgets the table: the next init reads it again (tests).
    void resetForTests() { *this = PolylineConfigMgr(); }

private:
    using Table = std::unordered_map<int, PolylineConfig>;
    std::array<Table, 3> tables_;  // in ReelWindowShape::all() order
    PolylineConfig missing_;
};

// The one polyline table, created on the first call and destroyed at process exit.
PolylineConfigMgr* GetPolylineConfigMgr();
