/*
 * Checks random draws, angles and distances, polygon and rectangle tests, and a few small helpers,
 * largely through tables of worked values. The random tests draw often enough to see every
 * expected value or to compare hit counts with a probability. The fixture reseeds the engine's
 * generator and clears the log before each test, so draws repeat from run to run and log checks
 * see only their own test's messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Utils/MathUtils.h"
#include "pf/base/Log.h"
#include "pf/base/Random.h"

using pf::Rect;
using pf::Size;
using pf::Vec2;

namespace {

class MathUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Random::reseed();
        pf::LogRecorder::clear();
    }
};

// The corners are listed in order around the shape. The table below uses it for edge points as
// well: those on the left and lower edges count as inside, those on the right and upper edges as
// outside.
const Vec2 kSquare[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// A "U": the notch x in (4, 6), y in (4, 10) is outside.
const Vec2 kU[] = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}};

}  // namespace

TEST_F(MathUtilsTest, RandomIntWithEqualEndsGivesThatValue) {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(MathUtils::randomInt(5, 5), 5);
}

TEST_F(MathUtilsTest, RandomIntCoversBothEnds) {
    std::set<int> seen;
    // Were either end excluded, the set would hold one value. With even odds, 200 draws miss one
    // end with a chance of about 2 to the power -199.
    for (int i = 0; i < 200; ++i) {
        const int v = MathUtils::randomInt(0, 1);
        ASSERT_TRUE(v == 0 || v == 1) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(MathUtilsTest, RandomIntStaysInRangeAndReachesEveryValue) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = MathUtils::randomInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    // From -3 to 3 there are seven integers, zero included.
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(MathUtilsTest, OneArgumentRandomIntStartsAtOne) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(MathUtils::randomInt(4));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(MathUtilsTest, RandomIntUsesTheEngineGenerator) {
    pf::Random::reseed();
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(MathUtils::randomInt(1, 1000));
    pf::Random::reseed();
    // Equal sequences after the same reseed show that each call takes just one draw from the
    // engine's generator, with the same bounds. An extra draw would shift every later value.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pf::Random::randomInt(1, 1000), first[static_cast<size_t>(i)]);
}

TEST_F(MathUtilsTest, PointRotationByPointReflects) {
    // The first point is the centre and the second is turned half a circle around it: 2*1-4 = -2
    // and 2*2-6 = -2.
    EXPECT_EQ(MathUtils::pointRotationByPoint({1, 2}, {4, 6}), Vec2(-2, -2));
    EXPECT_EQ(MathUtils::pointRotationByPoint({0, 0}, {3, -1}), Vec2(-3, 1));
    EXPECT_EQ(MathUtils::pointRotationByPoint({5, 5}, {5, 5}), Vec2(5, 5));
}

TEST_F(MathUtilsTest, RotationAngleTable) {
    struct Case {
        Vec2 p;
        float degrees;
    };
    // Zero points towards negative y. The angle falls through -90 at (1, 0) and -180 at (0, 1) to
    // -270 at (-1, 0), while (-1, -1) gives 45, so the jump lies at the negative x axis. Equal
    // points have no direction and give -270.
    const Case cases[] = {
        {{0, -1}, 0},    {{1, -1}, -45},
        {{1, 0}, -90},   {{1, 1}, -135},
        {{0, 1}, -180},  {{-1, 1}, -225},
        {{-1, 0}, -270}, {{-1, -1}, 45},
        {{0, 0}, -270},  {{2, -2 * std::sqrt(3.0f)}, -30},  // deg(sqrt 3) + 180 - 270
    };
    // A centre away from zero makes the test fail if the angle is taken from the raw position
    // instead of the difference.
    const Vec2 origin{10, 20};
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtils::getRotationAngleByPosition(origin + c.p, origin), c.degrees, 1e-4)
            << c.p.x << "," << c.p.y;
    }
}

TEST_F(MathUtilsTest, DistanceTable) {
    EXPECT_FLOAT_EQ(MathUtils::getDistanceByTwoPoint({0, 0}, {3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(MathUtils::getDistanceByTwoPoint({-1, -1}, {-1, -1}), 0.0f);
    // The difference is 2e20 and its square 4e40, beyond the float limit of about 3.4e38, so the
    // intermediate values need a wider type or scaling.
    EXPECT_FLOAT_EQ(MathUtils::getDistanceByTwoPoint({1e20f, 0}, {-1e20f, 0}), 2e20f);  // no float overflow
}

TEST_F(MathUtilsTest, PointInPolygonTable) {
    struct Case {
        const Vec2* polygon;
        int count;
        Vec2 point;
        bool inside;
    };
    // Passing 3 for the square uses only its first three corners, which leaves the triangle under
    // the diagonal: (8, 2) is inside and (2, 8) is not. A count of 0 or a null polygon contains
    // nothing.
    const Case cases[] = {
        {kSquare, 4, {5, 5}, true},   {kSquare, 4, {15, 5}, false}, {kSquare, 4, {-1, 5}, false},
        {kSquare, 4, {5, -1}, false}, {kSquare, 4, {5, 11}, false}, {kSquare, 4, {0, 5}, true},
        {kSquare, 4, {10, 5}, false}, {kSquare, 4, {5, 0}, true},   {kSquare, 4, {5, 10}, false},
        {kU, 8, {2, 8}, true},        {kU, 8, {5, 8}, false},       {kU, 8, {8, 8}, true},
        {kU, 8, {5, 2}, true},        {kU, 8, {11, 2}, false},      {kSquare, 3, {8, 2}, true},
        {kSquare, 3, {2, 8}, false},  // triangle (0,0) (10,0) (10,10)
        {kSquare, 0, {5, 5}, false},  {nullptr, 4, {5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " vertices, point " << c.point.x << "," << c.point.y);
        EXPECT_EQ(MathUtils::pointInPolygon(c.point, c.polygon, c.count), c.inside);
        // The outside test is the exact opposite for points, even for an empty or null polygon.
        EXPECT_EQ(MathUtils::pointOutPolygon(c.point, c.polygon, c.count), !c.inside);
    }
}

TEST_F(MathUtilsTest, RectInAndOutOfPolygon) {
    struct Case {
        Vec2 centre;
        Size size;
        bool in, out;
    };
    // Both answers come from the four corners alone. In the fourth row they are (3, 6), (7, 6),
    // (3, 8) and (7, 8), all in the arms, so the rectangle counts as inside although it spans the
    // notch. When the corners are split, as in the fifth row, both answers are false, so one is
    // not the negation of the other.
    const Case cases[] = {
        {{5, 2}, {4, 2}, true, false},    // in the base of the U
        {{2, 7}, {2, 2}, true, false},    // in the left arm
        {{5, 7}, {1, 2}, false, true},    // inside the notch
        {{5, 7}, {4, 2}, true, false},    // corners in both arms: only the corners count
        {{5, 4}, {2, 2}, false, false},   // lower corners in the base, upper ones in the notch
        {{20, 20}, {2, 2}, false, true},  // far away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.centre.x << "," << c.centre.y);
        EXPECT_EQ(MathUtils::rectInPolygon(c.centre, c.size, kU, 8), c.in);
        EXPECT_EQ(MathUtils::rectOutPolygon(c.centre, c.size, kU, 8), c.out);
    }
}

TEST_F(MathUtilsTest, BoundingBoxAndFlip) {
    // The position is the centre: 10-4/2 = 8 and 20-6/2 = 17 give the lower corner.
    EXPECT_EQ(MathUtils::getBoundingBoxByPosition({10, 20}, {4, 6}), Rect(8, 17, 4, 6));
    EXPECT_EQ(MathUtils::getBoundingBoxByPosition({0, 0}, {0, 0}), Rect(0, 0, 0, 0));
    // Only x changes, by the width: 8-4 = 4.
    EXPECT_EQ(MathUtils::rectFlipY(Rect(8, 17, 4, 6)), Rect(4, 17, 4, 6));
    EXPECT_EQ(MathUtils::rectFlipY(Rect(0, 0, 0, 0)), Rect(0, 0, 0, 0));
}

TEST_F(MathUtilsTest, RateCheckProbabilities) {
    int zeroHits = 0, halfHits = 0;
    // A multiple of 101, so the expected counts are whole: 100 hits at rate 0 and 5100 at rate
    // 0.5. The tolerances below are about six and five standard deviations.
    const int draws = 10100;
    for (int i = 0; i < draws; ++i) {
        EXPECT_TRUE(MathUtils::rateCheck(1.0f));
        zeroHits += MathUtils::rateCheck(0.0f) ? 1 : 0;
        halfHits += MathUtils::rateCheck(0.5f) ? 1 : 0;
    }
    EXPECT_NEAR(zeroHits, draws / 101, 60);        // 1 in 101
    EXPECT_NEAR(halfHits, draws * 51 / 101, 250);  // 51 in 101
    // Rates of exactly 0 and 1 are within the permitted range and must not trigger the assertion.
    EXPECT_FALSE(pf::LogRecorder::contains("rateCheck"));
}

TEST_F(MathUtilsTest, RateCheckOutsideRangeAssertsAndGoesOn) {
    // The assertion only logs here; the draw is still compared with the rate, so one above the
    // range hits and one below it misses.
    EXPECT_TRUE(MathUtils::rateCheck(1.5f));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: rateCheck: rate outside [0, 1]"));
    // Both calls log the same text, so the first message has to go before the second is checked.
    pf::LogRecorder::clear();
    EXPECT_FALSE(MathUtils::rateCheck(-0.5f));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: rateCheck: rate outside [0, 1]"));
}

TEST_F(MathUtilsTest, GetRandomInVectorPicksEveryElement) {
    const std::vector<int> values{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(MathUtils::getRandomInVector(values));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
    EXPECT_EQ(MathUtils::getRandomInVector({7}), 7);
}

TEST_F(MathUtilsTest, GetRandomInEmptyVectorLogsAndGivesZero) {
    EXPECT_EQ(MathUtils::getRandomInVector({}), 0);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: getRandomInVector: empty vector"));
}

TEST_F(MathUtilsTest, IsIdInVectorReadsElementsAsInts) {
    // Each element is converted to an int before comparing: "12" matches 12, true matches 1, and
    // 7.9 is cut to 7, which is why 8 is not found below.
    const pf::ValueVector values{pf::Value(3), pf::Value("12"), pf::Value(7.9), pf::Value(true)};
    struct Case {
        int id;
        bool found;
    };
    const Case cases[] = {{3, true}, {12, true}, {7, true}, {1, true}, {8, false}, {0, false}};
    for (const Case& c : cases) EXPECT_EQ(MathUtils::isIdInVector(values, c.id), c.found) << c.id;
    EXPECT_FALSE(MathUtils::isIdInVector({}, 0));
}

TEST_F(MathUtilsTest, TimeScaleTable) {
    struct Case {
        Vec2 a, b;
        float scale;
    };
    // The scale is 2 minus the horizontal share of the distance: 2-5/5 = 1 for a level move, 2-0/5
    // = 2 for an upright one, and 2-3/5 = 1.4 for (3, 4). Equal points would divide by zero and
    // give 2.
    const Case cases[] = {
        {{0, 0}, {5, 0}, 1.0f}, {{0, 0}, {-5, 0}, 1.0f},
        {{0, 0}, {0, 5}, 2.0f}, {{0, 0}, {3, 4}, 2.0f - 3.0f / 5.0f},
        {{1, 1}, {1, 1}, 2.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MathUtils::getTimeScale(c.a, c.b), c.scale);
}
