/*
 * Treats a tab-separated cookie file as plain lines and never interprets a cookie's value. merge
 * takes the old lines from read, matches them to the received ones by key, and swaps in the result
 * through a temporary file. Nothing here locks, so callers must serialise merges on the same path
 * or one may overwrite another.
 */
#include "net/CookieFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace pf::net {

std::vector<std::string> CookieFile::read(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // curl marks an HttpOnly cookie by putting this prefix before its domain, so the line
        // looks like a comment but holds a cookie.
        const bool httpOnly = line.rfind("#HttpOnly_", 0) == 0;
        if (line.empty() || (line[0] == '#' && !httpOnly)) continue;
        lines.push_back(line);
    }
    return lines;
}

std::string CookieFile::key(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // A line with fewer than six fields is its own key, so it only replaces an identical line.
    if (fields.size() < 6) return line;
    return fields[0] + '\t' + fields[2] + '\t' + fields[5];
}

bool CookieFile::merge(const std::string& path, const std::vector<std::string>& received) {
    std::map<std::string, std::string> cookies;
    std::vector<std::string> order;
    const auto put = [&](const std::string& line) {
        const std::string k = key(line);
        // The first sight of a key fixes its place in the file; a later line changes the text but
        // not the position.
        if (cookies.emplace(k, line).second)
            order.push_back(k);
        else
            cookies[k] = line;
    };
    for (const auto& line : read(path)) put(line);
    for (const auto& line : received) put(line);
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        if (!out) return false;
        out << "# Netscape HTTP Cookie File\n";
        for (const auto& k : order) out << cookies[k] << '\n';
        if (!out.flush()) return false;
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}

}  // namespace pf::net
