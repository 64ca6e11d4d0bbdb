#pragma once
// Picking the calls of one Java method out of what the stand-in records. Each recorded line
// reads {"method":"<name>","args":<JSON array>}.

#include <string>
#include <vector>

#include "pf/jni/JavaStandIn.h"

// The opening of a recorded line of `method`, up to its argument array.
inline std::string recordedHead(const std::string& method) {
    return "{\"method\":\"" + method + "\",\"args\":";
}

// A whole recorded line of a call of `method` with `args` (a JSON array).
inline std::string recordedCall(const std::string& method, const std::string& args = "[]") {
    return recordedHead(method) + args + "}";
}

// The lines of `lines` that record a call of `method`, in order.
inline std::vector<std::string> callsOf(const std::vector<std::string>& lines, const std::string& method) {
    const std::string head = recordedHead(method);
    std::vector<std::string> calls;
    for (const std::string& line : lines)
        if (line.compare(0, head.size(), head) == 0) calls.push_back(line);
    return calls;
}

// The recorded calls of `method` since the last take; every recorded call is taken.
inline std::vector<std::string> takeCallsOf(const std::string& method) {
    return callsOf(pf::jni::JavaStandIn::takeCalls(), method);
}

// takeCallsOf, each call given as its argument array's JSON text.
inline std::vector<std::string> takeArgsOf(const std::string& method) {
    const std::size_t headSize = recordedHead(method).size();
    std::vector<std::string> args;
    for (const std::string& line : takeCallsOf(method))
        args.push_back(line.substr(headSize, line.size() - headSize - 1));
    return args;
}
