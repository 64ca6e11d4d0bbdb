#pragma once
// The host's trace file (--trace): installs the platform trace's sink, which appends each
// line to the file, and its flusher, which writes the calls the Java stand-in received
// since the last line in their place. Removes both when destroyed.
//
// Ownership: holds the open file; one instance for the run.
#include <cstdio>
#include <string>

class TraceFile {
public:
    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Creates (or empties) `path` and starts tracing into it; false when it cannot be written.
    bool open(const std::string& path);

private:
    // Writes a "java" line for every call the stand-in recorded since the last look.
    static void writeJavaCalls();

    std::FILE* file_ = nullptr;
};
