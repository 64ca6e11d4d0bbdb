#include "HostOptions.h"

#include <cstdlib>

namespace {

bool parseCount(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--fast") {
            options.fast = true;
            continue;
        }
        std::string* target = nullptr;
        if (arg == "--res")
            target = &options.resourceDir;
        else if (arg == "--data")
            target = &options.dataDir;
        else if (arg == "--server")
            target = &options.serverUrl;
        else if (arg == "--java")
            target = &options.javaAnswers;
        else if (arg == "--java-log")
            target = &options.javaLog;
        else if (arg == "--play")
            target = &options.playScript;
        else if (arg != "--frames") {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (target) {
            *target = value;
        } else if (!parseCount(value, options.frames)) {
            error = "--frames needs a non-negative number, got " + value;
            return std::nullopt;
        }
    }
    return options;
}

const char* HostOptions::usage() {
    return "usage: brannoch [--res DIR] [--data DIR] [--server URL] [--java FILE] [--java-log FILE]\n"
           "                [--play FILE] [--frames N] [--fast]\n";
}
