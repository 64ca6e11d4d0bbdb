#pragma once
// The cookie file in curl's Netscape format, read and merged by transfers. Internal.

#include <map>
#include <string>
#include <vector>

namespace pf::net {

class CookieFile {
public:
    // The cookie lines of `path` (comments and blank lines dropped); none when missing.
    static std::vector<std::string> read(const std::string& path);
    // Writes `received` into the file: each line replaces the line with the same domain,
    // path and name, others are kept. Written atomically ("<path>.part", then rename).
    static bool merge(const std::string& path, const std::vector<std::string>& received);
    // Domain, path and name of a cookie line, the identity of a cookie.
    static std::string key(const std::string& line);
};

}  // namespace pf::net
