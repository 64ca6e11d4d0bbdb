/*
 * Parses a trace's text once into documents, then answers queries over them by kind, name and
 * audio op. Control runs one way: readTrace first, then traceFrames and javaCallArgs, which both
 * select through traceEntries, which in turn compares through traceText. The selected entries are
 * pointers into the caller's vector, so that vector must outlive them and must not grow or be
 * moved from while they are used.
 */
#include "TraceReader.h"

#include <sstream>

#include "pf/base/JsonParse.h"

namespace {

// FindMember may only be called on an object, so the type is checked first. The queries below call
// it unchecked and rely on readTrace having dropped everything else.
bool isEntry(const rapidjson::Document& line) {
    if (!line.IsObject()) return false;
    const auto kind = line.FindMember("kind");
    const auto name = line.FindMember("name");
    return kind != line.MemberEnd() && kind->value.IsString() && name != line.MemberEnd() &&
           name->value.IsString();
}

std::string argText(const rapidjson::Value& arg) {
    if (arg.IsString()) return arg.GetString();
    if (arg.IsBool()) return arg.GetBool() ? "true" : "false";
    return "";
}

}  // namespace

std::vector<rapidjson::Document> readTrace(const std::string& text) {
    std::vector<rapidjson::Document> entries;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        rapidjson::Document entry;
        if (pf::parseJson(&entry, line).IsError() || !isEntry(entry)) continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string traceText(const rapidjson::Value& entry, const char* key) {
    const auto member = entry.FindMember(key);
    return member != entry.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

std::vector<const rapidjson::Value*> traceEntries(const std::vector<rapidjson::Document>& trace,
                                                  const std::string& kind, const std::string& name) {
    std::vector<const rapidjson::Value*> found;
    for (const rapidjson::Document& entry : trace)
        if (traceText(entry, "kind") == kind && (name.empty() || traceText(entry, "name") == name))
            found.push_back(&entry);
    return found;
}

std::vector<long> traceFrames(const std::vector<rapidjson::Document>& trace, const std::string& kind,
                              const std::string& name, const std::string& op) {
    std::vector<long> frames;
    // Only "kind" and "name" are checked on reading, so every entry selected here must carry an
    // integer "frame".
    for (const rapidjson::Value* entry : traceEntries(trace, kind, name))
        if (op.empty() || traceText(*entry, "op") == op)
            frames.push_back(static_cast<long>((*entry)["frame"].GetInt64()));
    return frames;
}

std::vector<std::vector<std::string>> javaCallArgs(const std::vector<rapidjson::Document>& trace,
                                                   const std::string& method) {
    std::vector<std::vector<std::string>> calls;
    for (const rapidjson::Value* entry : traceEntries(trace, "java", method)) {
        std::vector<std::string> args;
        const auto member = entry->FindMember("args");
        // A call without an "args" array still adds an empty list, so the result keeps one element
        // per call.
        if (member != entry->MemberEnd() && member->value.IsArray())
            for (const rapidjson::Value& arg : member->value.GetArray()) args.push_back(argText(arg));
        calls.push_back(std::move(args));
    }
    return calls;
}
