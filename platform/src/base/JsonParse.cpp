#include "pf/base/JsonParse.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

namespace pf {
namespace {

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
rapidjson::ParseResult parseStream(rapidjson::Document* document, Stream& stream) {
    rapidjson::ParseResult result;
    auto generate = [&stream, &result](rapidjson::Document& target) {
        DepthLimitedHandler handler(target);
        rapidjson::Reader reader;
        result = reader.Parse<flags | rapidjson::kParseIterativeFlag>(stream, handler);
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
    return parseStream<rapidjson::kParseDefaultFlags>(document, stream);
}

rapidjson::ParseResult parseJson(rapidjson::Document* document, const std::string& text) {
    return parseJson(document, text.data(), text.size());
}

rapidjson::ParseResult parseJsonInsitu(rapidjson::Document* document, char* text) {
    rapidjson::InsituStringStream stream(text);
    return parseStream<rapidjson::kParseInsituFlag>(document, stream);
}

}  // namespace pf
