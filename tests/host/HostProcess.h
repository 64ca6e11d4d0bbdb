#pragma once
// Runs the brannoch host (or another of the project's programs) as a separate process, as
// the Android application would run it.

#include <string>

struct HostRun {
    int status = -1;     // exit status, -1 when the process did not exit normally
    std::string output;  // standard output and error, interleaved
};

// Runs `program` with `args` (already quoted as a shell would need) and waits for it.
HostRun runProgram(const std::string& program, const std::string& args);
// runProgram with the brannoch host.
HostRun runHost(const std::string& args);

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
