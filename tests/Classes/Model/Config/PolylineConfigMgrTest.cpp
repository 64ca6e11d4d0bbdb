/*
 * Checks the drawn form of pay lines: a list of points and one colour per line, looked up by line
 * id and window shape. Some tests write a small drawing file and check how its values are
 * converted; others load the shipped files and compare lookups between shapes. One test loads the
 * pay line tables as well and checks that each drawing bends the same way as the row numbers of
 * its line. Ids count from 1 and follow the order of the "lines" array in the file.
 */
#include "ConfigFixture.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"

namespace {

using PolylineConfigMgrTest = ConfigFixture;

bool sameColor(const pf::Color4B& c, int r, int g, int b, int a) {
    return c.r == r && c.g == g && c.b == b && c.a == a;
}

}  // namespace

TEST_F(PolylineConfigMgrTest, KeepsPointsInOrderAndTheLastColourCutToBytes) {
    write("Config/PolylineConfig.json", R"({"resource": {"lines": [
        {"points": [{"point": {"x": 0, "y": 65.5}, "color": {"r": 1, "g": 2, "b": 3, "a": 4}},
                    {"point": {"x": 75, "y": 195}, "color": {"r": 300, "g": -1, "b": 10, "a": 255}}]},
        {"points": []}
    ]}})");
    PolylineConfigMgr table;
    ASSERT_TRUE(table.init());
    const PolylineConfig& first = table.get(1, 3, 5);
    ASSERT_EQ(first.points.size(), 2u);
    EXPECT_EQ(first.points[0], pf::Vec2(0, 65.5f));
    EXPECT_EQ(first.points[1], pf::Vec2(75, 195));
    // The second point's colour wins over the first. Cutting to a byte keeps the value modulo 256:
    // 300 - 256 = 44, and -1 becomes 255.
    EXPECT_TRUE(sameColor(first.color, 44, 255, 10, 255));
    // A line without points still takes up an id, so the lines after it keep their numbers.
    const PolylineConfig& empty = table.get(2, 3, 5);
    EXPECT_TRUE(empty.points.empty());
    EXPECT_TRUE(sameColor(empty.color, 0, 0, 0, 0));
    EXPECT_FALSE(anyAssertion());
}

TEST_F(PolylineConfigMgrTest, OtherShapesUseTheThreeByFiveDrawings) {
    PolylineConfigMgr table;
    ASSERT_TRUE(table.init());
    // Comparing addresses shows that 5x5 answers the very record of 3x5 and not an equal copy,
    // while 4x5 and 3x3 have records of their own.
    EXPECT_EQ(&table.get(1, 5, 5), &table.get(1, 3, 5));
    EXPECT_NE(&table.get(1, 4, 5), &table.get(1, 3, 5));
    EXPECT_NE(&table.get(1, 3, 3), &table.get(1, 3, 5));
    EXPECT_FALSE(anyAssertion());
}

TEST_F(PolylineConfigMgrTest, UnknownLineAssertsAndAnswersDefault) {
    PolylineConfigMgr table;
    ASSERT_TRUE(table.init());
    const PolylineConfig& line = table.get(99, 3, 5);
    EXPECT_TRUE(asserted("get", ""));
    EXPECT_TRUE(line.points.empty());
    EXPECT_TRUE(sameColor(line.color, 0, 0, 0, 0));
}

TEST_F(PolylineConfigMgrTest, ShippedDrawingsMatchThePayLines) {
    struct Case {
        int rows, reels, lines;
    };
    const Case cases[] = {{3, 5, 25}, {4, 5, 40}, {3, 3, 8}};
    PolylineConfigMgr table;
    PayLineConfigMgr payLines;
    ASSERT_TRUE(table.init());
    ASSERT_TRUE(payLines.init());
    for (const Case& c : cases) {
        for (int id = 1; id <= c.lines; ++id) {
            const PolylineConfig& line = table.get(id, c.rows, c.reels);
            // Through each reel's cell centre, plus one point on each window edge.
            ASSERT_EQ(line.points.size(), static_cast<std::size_t>(c.reels + 2)) << id;
            EXPECT_EQ(line.color.a, 255);
            const std::vector<int> cells = payLines.get(id, c.rows, c.reels).cells;
            for (int reel = 1; reel < c.reels; ++reel) {
                // y grows downwards in the window: a higher row has a smaller y.
                const int rowStep = cells[reel] - cells[reel - 1];
                // Point 0 lies on the window edge, so the cell of reel r is point r + 1. For reel
                // 1 this compares cells 0 and 1 with points 1 and 2.
                const float yStep = line.points[reel + 1].y - line.points[reel].y;
                EXPECT_EQ(rowStep > 0, yStep < 0) << id;
                // Together the two checks also cover a flat step: with rowStep 0 both left sides
                // are false, so yStep must be 0 too.
                EXPECT_EQ(rowStep<0, yStep> 0) << id;
            }
        }
    }
    EXPECT_FALSE(anyAssertion());
}

TEST_F(PolylineConfigMgrTest, MalformedDrawingsReadDefaults) {
    write(
        "Config/PolylineConfigL3C3.json",
        R"({"resource": {"lines": [{"points": [{"point": {"x": "a"}, "color": {"r": 5}}]}, {"pts": []}]}})");
    PolylineConfigMgr table;
    ASSERT_TRUE(table.init());
    const PolylineConfig& line = table.get(1, 3, 3);
    ASSERT_EQ(line.points.size(), 1u);
    // x has the wrong type and y is absent; both read as 0 and the point itself is kept.
    EXPECT_EQ(line.points[0], pf::Vec2(0, 0));
    EXPECT_TRUE(sameColor(line.color, 5, 0, 0, 0));
    EXPECT_TRUE(table.get(2, 3, 3).points.empty());
    EXPECT_TRUE(logged("JsonRead: \"x\" is not"));
}

TEST_F(PolylineConfigMgrTest, BrokenFileStopsTheLoad) {
    write("Config/PolylineConfigL4C5.json", "{");
    PolylineConfigMgr table;
    EXPECT_FALSE(table.init());
    EXPECT_TRUE(asserted("init", ""));
    EXPECT_FALSE(table.get(1, 3, 5).points.empty());  // read before the broken file
    // Empties the record, so the assertion found below must come from the lookup that follows.
    pf::LogRecorder::clear();
    EXPECT_TRUE(table.get(1, 3, 3).points.empty());  // after it: not read
    EXPECT_TRUE(asserted("get", ""));
}
