/*
 * Holds the one shared Config, built on first use, and normalises directory paths.
 */
#include "pf/base/Config.h"

namespace pf {

Config& config() {
    static Config instance;
    return instance;
}

std::string withTrailingSlash(std::string path) {
    // An empty path stays empty instead of becoming the root directory.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

}  // namespace pf
