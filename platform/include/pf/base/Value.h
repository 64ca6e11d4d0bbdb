#pragma once
// The engine's dynamic value: none, int, float, double, bool, string, vector or
// string-keyed map. Plists and layouts are read into it. A value owns its
// contents outright: copies are deep, moves leave the source as NONE.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

    Value();
    Value(int v);
    Value(float v);
    Value(double v);
    Value(bool v);
    Value(const char* v);  // a null pointer gives an empty string
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Conversions between the scalar kinds. A string is parsed like atoi/atof
    // (non-numbers read 0); as a bool only "", "0" and "false" are false.
    // Numbers print in decimal (floats as the shortest text that reads back
    // exactly), bools as "true"/"false". NONE, vectors and maps read as 0,
    // false and "".
    std::string asString() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;

    // The held vector or map. On another kind the const forms assert and return
    // an empty container; the non-const forms turn NONE into an empty container
    // and assert (returning a scratch container) on any other kind.
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();

    // Same kind and same contents (containers compared element by element).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

private:
    void reset();
    void copyFrom(const Value& other);
    void moveFrom(Value&& other) noexcept;

    Type type_ = Type::NONE;
    union {
        int i;
        float f;
        double d;
        bool b;
    } number_{};
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace pf
