#pragma once
// Property lists (XML form) read into engine values: dict → ValueMap, array →
// ValueVector, string (whitespace kept, entities decoded) → string, integer → int
// (double when it does not fit), real → double, true / false → bool, date and data →
// their text. Safe from any thread that may read files.

#include <string>

#include "pf/base/Value.h"

namespace pf {

class FileUtils;

// Parses plist text whose top-level value is a dict. False (with a description in
// `error` when given) for malformed text or another top-level kind; `out` is then empty.
bool parsePlist(const std::string& text, ValueMap* out, std::string* error = nullptr);

// Reads `plist` through `files` (null: FileUtils::getInstance(); packs included) and
// parses it. A missing file logs "plist: cannot read %s"; a malformed one logs
// "plist: cannot parse %s (%s)"; both give an empty map.
ValueMap getValueMapFromFile(const std::string& plist, const FileUtils* files = nullptr);

}  // namespace pf
