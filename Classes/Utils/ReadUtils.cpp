/*
 * Resolves a name through the engine's file utilities and reads the whole file, without caching,
 * so repeated calls read again.
 */
#include "Utils/ReadUtils.h"

#include "pf/files/FileUtils.h"

std::string ReadUtils::readConfigFromFile(const std::string& path) const {
    pf::FileUtils* files = pf::FileUtils::getInstance();
    return files->getStringFromFile(files->fullPathForFilename(path));
}

std::string ReadUtils::readCundang(const std::string& path) const { return readConfigFromFile(path); }
