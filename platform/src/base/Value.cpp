/*
 * Implements a tagged value in which type_ decides whether the content sits in number_, string_,
 * or a heap-allocated vector or map. Copies are deep, and a moved-from value becomes NONE. Scalar
 * readers convert between kinds and fall back on zero, false or empty text. Container readers
 * don't convert: on a mismatch they assert and return an empty container.
 */
#include "pf/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "pf/base/Log.h"

namespace pf {
namespace {

// The shortest "%g" text that reads back as exactly v.
template <class T>
std::string shortestText(T v, int maxDigits) {
    char buf[48];
    // Precision rises until the text reads back as the same T: the float 0.1 stops at one digit
    // with "0.1", although its exact value differs. NaN never equals itself, so the loop runs to
    // its end and the last text stands.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (static_cast<T>(std::strtod(buf, nullptr)) == v) break;
    }
    return buf;
}

// Saturating conversion, so huge or NaN numbers never overflow an int.
int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // In range by now, so the cast only drops the fraction: -2.7 gives -2. Out of range it would
    // be undefined, hence the tests above.
    return static_cast<int>(v);
}

const ValueVector& emptyVector() {
    // Static, because callers receive a reference that must outlive the call.
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

}  // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(int v) : type_(Type::INTEGER) { number_.i = v; }
Value::Value(float v) : type_(Type::FLOAT) { number_.f = v; }
Value::Value(double v) : type_(Type::DOUBLE) { number_.d = v; }
Value::Value(bool v) : type_(Type::BOOLEAN) { number_.b = v; }
// Building a std::string from null is undefined, so null becomes an empty string value.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(std::move(other)); }
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    Value copy(other);  // copy first: `other` may live inside this value
    reset();
    moveFrom(std::move(copy));
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    Value taken;
    taken.moveFrom(std::move(other));  // detach first: `other` may live inside this value
    reset();
    moveFrom(std::move(taken));
    return *this;
}

void Value::reset() {
    type_ = Type::NONE;
    number_ = {};
    string_.clear();
    vector_.reset();
    map_.reset();
}

void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    number_ = other.number_;
    string_ = other.string_;
    // Expects a new or reset target: a container already held here would stay if `other` has none.
    if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
    if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
}

void Value::moveFrom(Value&& other) noexcept {
    type_ = other.type_;
    number_ = other.number_;
    string_ = std::move(other.string_);
    vector_ = std::move(other.vector_);
    map_ = std::move(other.map_);
    // Without this the source would keep a type whose content has been moved away.
    other.reset();
}

std::string Value::asString() const {
    switch (type_) {
        case Type::INTEGER:
            return std::to_string(number_.i);
        case Type::FLOAT:
            // Nine significant digits tell any two floats apart, as 17 do for doubles, so the
            // search ends with an exact text.
            return shortestText(number_.f, 9);
        case Type::DOUBLE:
            return shortestText(number_.d, 17);
        case Type::BOOLEAN:
            return number_.b ? "true" : "false";
        case Type::STRING:
            return string_;
        default:
            // NONE, vectors and maps give empty text without an assert.
            return "";
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::INTEGER:
            return number_.i;
        case Type::FLOAT:
            return number_.f;
        case Type::DOUBLE:
            return number_.d;
        case Type::BOOLEAN:
            return number_.b ? 1.0 : 0.0;
        case Type::STRING:
            // Reads the leading number and ignores the rest: "12px" gives 12 and "abc" gives 0.
            return std::strtod(string_.c_str(), nullptr);
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    if (type_ == Type::FLOAT) return number_.f;
    return static_cast<float>(asDouble());
}

int Value::asInt() const {
    switch (type_) {
        case Type::INTEGER:
            return number_.i;
        case Type::STRING: {
            // Parsed as a decimal integer, not through asDouble, so "1e3" gives 1 here but 1000
            // there. Oversized text saturates: "9999999999" ends as the largest int.
            const long long v = std::strtoll(string_.c_str(), nullptr, 10);
            return clampToInt(static_cast<double>(v));
        }
        default:
            return clampToInt(asDouble());
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return number_.b;
        case Type::STRING:
            // Exact text match, so "0.0" and "False" count as true.
            return !(string_.empty() || string_ == "0" || string_ == "false");
        default:
            return asDouble() != 0.0;
    }
}

const ValueVector& Value::asValueVector() const {
    // Type VECTOR implies that vector_ is set: constructors and copies allocate it, and a
    // moved-from value goes back to NONE. The same holds for MAP and map_.
    if (type_ == Type::VECTOR) return *vector_;
    PF_ASSERT(false, "Value is not a vector");
    return emptyVector();
}

ValueVector& Value::asValueVector() {
    // An unset value turns into an empty vector, so callers can fill a new Value in place. The
    // const overload asserts instead.
    if (type_ == Type::NONE) *this = Value(ValueVector{});
    if (type_ == Type::VECTOR) return *vector_;
    PF_ASSERT(false, "Value is not a vector");
    // After a mismatch the caller writes into a throwaway vector that this value never sees. It is
    // shared by the whole thread and cleared at each mismatch, so don't keep the reference.
    thread_local ValueVector scratch;
    scratch.clear();
    return scratch;
}

const ValueMap& Value::asValueMap() const {
    if (type_ == Type::MAP) return *map_;
    PF_ASSERT(false, "Value is not a map");
    return emptyMap();
}

ValueMap& Value::asValueMap() {
    // As with vectors, an unset value becomes an empty map that can be filled at once.
    if (type_ == Type::NONE) *this = Value(ValueMap{});
    if (type_ == Type::MAP) return *map_;
    PF_ASSERT(false, "Value is not a map");
    thread_local ValueMap scratch;
    scratch.clear();
    return scratch;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: integer 1 and double 1.0 are unequal.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::INTEGER:
            return number_.i == other.number_.i;
        case Type::FLOAT:
            return number_.f == other.number_.f;
        case Type::DOUBLE:
            return number_.d == other.number_.d;
        case Type::BOOLEAN:
            return number_.b == other.number_.b;
        case Type::STRING:
            return string_ == other.string_;
        case Type::VECTOR:
            // Compares element by element, going down into nested containers.
            return *vector_ == *other.vector_;
        case Type::MAP:
            return *map_ == *other.map_;
    }
    return false;
}

}  // namespace pf
