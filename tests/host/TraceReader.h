#pragma once
// Reading a host trace (`--trace FILE`: one JSON object a line, each with "frame",
// "kind" and "name", see the README) in whole-host tests.

#include <rapidjson/document.h>

#include <string>
#include <vector>

// The trace's entries in order; a line that is not a JSON object with a string "kind"
// and "name" is skipped.
std::vector<rapidjson::Document> readTrace(const std::string& text);

// The entries of `kind`, and of `name` when it is not empty, in order.
std::vector<const rapidjson::Value*> traceEntries(const std::vector<rapidjson::Document>& trace,
                                                  const std::string& kind, const std::string& name = "");

// The text member `key` of `entry`, or "" when it has none.
std::string traceText(const rapidjson::Value& entry, const char* key);

// The frames of the entries of `kind` and `name` (and of the audio call `op`, when given).
std::vector<long> traceFrames(const std::vector<rapidjson::Document>& trace, const std::string& kind,
                              const std::string& name, const std::string& op = "");

// The arguments of each "java" entry of `method`, in order, as text: a string as it is, a
// bool as "true" or "false", anything else as "".
std::vector<std::vector<std::string>> javaCallArgs(const std::vector<rapidjson::Document>& trace,
                                                   const std::string& method);
