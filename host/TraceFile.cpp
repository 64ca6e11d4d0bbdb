#include "TraceFile.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/base/Trace.h"
#include "pf/jni/JavaStandIn.h"

TraceFile::~TraceFile() {
    if (!file_) return;
    // The last calls need the sink still installed, and the sink holds the raw file pointer, so it
    // must be removed before the file closes.
    writeJavaCalls();
    pf::Trace::setSink({});
    pf::Trace::setFlusher({});
    std::fclose(file_);
}

bool TraceFile::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    pf::jni::JavaStandIn::takeCalls();  // calls before the trace began are not its own
    std::FILE* file = file_;
    pf::Trace::setSink([file](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
    });
    pf::Trace::setFlusher(&TraceFile::writeJavaCalls);
    return true;
}

void TraceFile::writeJavaCalls() {
    for (const std::string& call : pf::jni::JavaStandIn::takeCalls()) {
        rapidjson::Document document;
        if (!pf::parseJson(&document, call.data(), call.size()) || !document.IsObject() ||
            !document.HasMember("method") || !document["method"].IsString() || !document.HasMember("args") ||
            !document["args"].IsArray()) {
            pf::log("trace: a Java call record that is not {\"method\":...,\"args\":[...]} is skipped");
            continue;
        }
        // The arguments are written back as compact JSON text, so spacing in the record does not
        // reach the trace.
        rapidjson::StringBuffer args;
        rapidjson::Writer<rapidjson::StringBuffer> writer(args);
        document["args"].Accept(writer);
        pf::Trace::java(document["method"].GetString(), std::string(args.GetString(), args.GetSize()));
    }
}
