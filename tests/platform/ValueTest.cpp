/*
 * Pins down how pf::Value behaves as a variant of null, number, boolean, text, vector and map: its
 * conversions, copying, moving and equality. A conversion that makes no sense gives zero, false or
 * empty text instead of failing. Asking for a container is stricter: null turns into one when
 * accessed for writing, while another kind logs an assertion and yields an empty container. The
 * tests share nothing but the log recorder, which is cleared before it is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pf/base/Log.h"
#include "pf/base/Value.h"

using pf::Value;
using pf::ValueMap;
using pf::ValueVector;

TEST(Value, DefaultIsNullAndReadsAsZero) {
    const Value v;
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.getType(), Value::Type::NONE);
    EXPECT_EQ(v.asInt(), 0);
    EXPECT_EQ(v.asDouble(), 0.0);
    EXPECT_FALSE(v.asBool());
    EXPECT_EQ(v.asString(), "");
}

TEST(Value, ConstructorsSetTheKind) {
    struct Case {
        Value value;
        Value::Type type;
    };
    // The string literal needs a constructor taking const char*. Without one, C++ would prefer
    // turning the pointer into bool over building a std::string, and the kind would come out as
    // BOOLEAN.
    const Case cases[] = {
        {Value(3), Value::Type::INTEGER},
        {Value(1.5f), Value::Type::FLOAT},
        {Value(2.5), Value::Type::DOUBLE},
        {Value(true), Value::Type::BOOLEAN},
        {Value("x"), Value::Type::STRING},
        {Value(std::string("y")), Value::Type::STRING},
        {Value(ValueVector{}), Value::Type::VECTOR},
        {Value(ValueMap{}), Value::Type::MAP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.getType(), c.type);
        EXPECT_FALSE(c.value.isNull());
    }
}

TEST(Value, ScalarConversionsTable) {
    struct Case {
        Value value;
        std::string asString;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Fractions are cut toward zero, so -3.9 gives -3. In the text rows only "", "0" and "false"
    // are false, so "abc" is true although it reads as the number 0. Text too large for int stops
    // at the maximum.
    const Case cases[] = {
        {Value(12), "12", 12, 12.0, true},
        {Value(0), "0", 0, 0.0, false},
        {Value(-7), "-7", -7, -7.0, true},
        {Value(1.5f), "1.5", 1, 1.5, true},
        {Value(0.1f), "0.1", 0, static_cast<double>(0.1f), true},
        {Value(2.75), "2.75", 2, 2.75, true},
        {Value(0.1), "0.1", 0, 0.1, true},
        {Value(-3.9), "-3.9", -3, -3.9, true},
        {Value(true), "true", 1, 1.0, true},
        {Value(false), "false", 0, 0.0, false},
        {Value("12"), "12", 12, 12.0, true},
        {Value("3.5"), "3.5", 3, 3.5, true},
        {Value("abc"), "abc", 0, 0.0, true},
        {Value("0"), "0", 0, 0.0, false},
        {Value("false"), "false", 0, 0.0, false},
        {Value(""), "", 0, 0.0, false},
        {Value("99999999999"), "99999999999", std::numeric_limits<int>::max(), 99999999999.0, true},
    };
    for (const Case& c : cases) {
        // Names the row by its text when one of the checks fails.
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asString(), c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    }
}

// Casting NaN or an out-of-range double to int is undefined in C++, so asInt has to handle these
// values before any cast.
TEST(Value, HugeAndNanNumbersSaturateAsInt) {
    EXPECT_EQ(Value(1e20).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-1e20).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
}

TEST(Value, NullCharPointerIsEmptyString) {
    // The cast picks the const char* constructor. Building a std::string from a null pointer is
    // undefined, so the constructor has to test for null itself.
    const Value v(static_cast<const char*>(nullptr));
    EXPECT_EQ(v.getType(), Value::Type::STRING);
    EXPECT_EQ(v.asString(), "");
}

TEST(Value, CopiesAreDeep) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    // The change is made two levels down, inside the list within the map. Shared storage at either
    // level would make the original grow to 3 elements as well.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);
    EXPECT_NE(original, copy);
}

TEST(Value, MoveLeavesSourceNull) {
    Value source(ValueVector{Value(1)});
    Value target = std::move(source);
    // The source becomes null and does not stay behind as an empty vector.
    EXPECT_TRUE(source.isNull());  // NOLINT(bugprone-use-after-move): moved-from state is specified
    ASSERT_EQ(target.getType(), Value::Type::VECTOR);
    EXPECT_EQ(target.asValueVector()[0].asInt(), 1);
}

TEST(Value, AssigningAnInnerElementToItsContainerKeepsIt) {
    Value outer(ValueVector{Value(ValueVector{Value(5)})});
    // The right-hand side lives inside the vector that this assignment replaces. The element must
    // be taken out before the old contents are dropped, or it would be read after being freed.
    // Here [[5]] becomes [5].
    outer = outer.asValueVector()[0];
    ASSERT_EQ(outer.getType(), Value::Type::VECTOR);
    EXPECT_EQ(outer.asValueVector()[0].asInt(), 5);

    Value moved(ValueVector{Value("inner")});
    // The move form has the same hazard: ["inner"] becomes the text "inner".
    moved = std::move(moved.asValueVector()[0]);
    EXPECT_EQ(moved.asString(), "inner");
}

// A null Value has no container to hand out a reference to, so the access itself creates one in
// place and the write stays in the Value.
TEST(Value, NonConstContainerAccessTurnsNullIntoContainer) {
    Value list;
    list.asValueVector().push_back(Value(4));
    EXPECT_EQ(list.getType(), Value::Type::VECTOR);
    Value map;
    map.asValueMap()["k"] = Value("v");
    EXPECT_EQ(map.getType(), Value::Type::MAP);
    EXPECT_EQ(map.asValueMap().at("k").asString(), "v");
}

TEST(Value, WrongKindContainerAccessAssertsAndGivesEmpty) {
    pf::LogRecorder::clear();
    // Being const, this Value goes through the read-only accessors, which log and return an empty
    // container.
    const Value number(3);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: Value is not a vector"));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: Value is not a map"));

    Value text("t");
    // Unlike null, text is not converted. The write goes to a scratch container, and the next
    // access finds that empty again.
    text.asValueVector().push_back(Value(1));
    EXPECT_TRUE(text.asValueVector().empty());  // the scratch container does not keep writes
    EXPECT_EQ(text.asString(), "t");
}

TEST(Value, ContainersReadAsZeroAndEmptyText) {
    const Value list(ValueVector{Value(1)});
    EXPECT_EQ(list.asInt(), 0);
    EXPECT_EQ(list.asString(), "");
    // Even a vector with elements reads as false, so asBool does not tell whether a container is
    // empty.
    EXPECT_FALSE(list.asBool());
}

TEST(Value, EqualityComparesKindAndContents) {
    EXPECT_EQ(Value(1), Value(1));
    // The kind is compared as well as the contents, so 1 and 1.0 differ although both read as the
    // same number.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(1)}}));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}));
    EXPECT_EQ(Value::Null, Value());
}
