#pragma once
// Reads whole configuration files as text through the engine's search paths.

#include <string>

#include "Utils/Singleton.h"

class ReadUtils : public Singleton<ReadUtils> {
public:
    // The whole file `path` as text; a relative path is found through the search paths
    // (and resource packs). A missing or unreadable file gives the empty text. Main thread.
    std::string readConfigFromFile(const std::string& path) const;
    // Same as readConfigFromFile.
    std::string readCundang(const std::string& path) const;
};
