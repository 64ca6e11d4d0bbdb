#include "pf/base/JsonParse.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <algorithm>
#include <cstring>

namespace pf {
namespace {

// Texts with at most this many opening brackets are parsed by rapidjson's recursive
// parse, which is faster than its iterative one: nesting never exceeds the number of
// opening brackets, so the recursion stays within this many levels.
constexpr std::size_t kRecursiveBracketLimit = 64;
// Bytes counted between checks of the running bracket count; lets the count be vectorised.
constexpr std::size_t kBracketBlock = 64;

bool isOpening(char c) { return c == '{' || c == '['; }

// Opening brackets among the kBracketBlock bytes at `text`; a fixed length lets the
// compiler vectorise the count.
unsigned blockBrackets(const char* text) {
    unsigned count = 0;
    for (std::size_t i = 0; i < kBracketBlock; ++i) count += isOpening(text[i]);
    return count;
}

// Whether the `length` bytes at `text` hold at most kRecursiveBracketLimit opening brackets.
bool fewBrackets(const char* text, std::size_t length) {
    std::size_t count = 0;
    std::size_t start = 0;
    for (; start + kBracketBlock <= length; start += kBracketBlock) {
        count += blockBrackets(text + start);
        if (count > kRecursiveBracketLimit) return false;
    }
    count += static_cast<std::size_t>(std::count_if(text + start, text + length, isOpening));
    return count <= kRecursiveBracketLimit;
}

// Hands every parse event on to the document and refuses the array or object that
// would open one level deeper than the limit.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned i) { return document_.Uint(i); }
    bool Int64(std::int64_t i) { return document_.Int64(i); }
    bool Uint64(std::uint64_t i) { return document_.Uint64(i); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy) {
        return document_.RawNumber(str, length, copy);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        return document_.String(str, length, copy);
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) {
        return document_.Key(str, length, copy);
    }
    bool StartObject() { return open() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType memberCount) {
        --depth_;
        return document_.EndObject(memberCount);
    }
    bool StartArray() { return open() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elementCount) {
        --depth_;
        return document_.EndArray(elementCount);
    }

private:
    bool open() { return ++depth_ <= kJsonDepthLimit; }

    rapidjson::Document& document_;
    unsigned depth_ = 0;
};

template <unsigned flags, typename Stream>
rapidjson::ParseResult parseStream(rapidjson::Document* document, Stream& stream, bool recursive) {
    rapidjson::ParseResult result;
    auto generate = [&stream, &result, recursive](rapidjson::Document& target) {
        DepthLimitedHandler handler(target);
        rapidjson::Reader reader;
        result = recursive ? reader.Parse<flags>(stream, handler)
                           : reader.Parse<flags | rapidjson::kParseIterativeFlag>(stream, handler);
        return !result.IsError();
    };
    document->SetNull();
    document->Populate(generate);
    return result;
}

}  // namespace

rapidjson::ParseResult parseJson(rapidjson::Document* document, const char* text, std::size_t length) {
    rapidjson::MemoryStream memory(text, length);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
    return parseStream<rapidjson::kParseDefaultFlags>(document, stream, fewBrackets(text, length));
}

rapidjson::ParseResult parseJson(rapidjson::Document* document, const std::string& text) {
    return parseJson(document, text.data(), text.size());
}

rapidjson::ParseResult parseJsonInsitu(rapidjson::Document* document, char* text) {
    rapidjson::InsituStringStream stream(text);
    return parseStream<rapidjson::kParseInsituFlag>(document, stream, fewBrackets(text, std::strlen(text)));
}

}  // namespace pf
