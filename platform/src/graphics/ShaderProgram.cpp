/*
 * Reads a vertex and a fragment source file into strings and keeps them, with their file names, in
 * a new autoreleased program object. Nothing here compiles or links the sources.
 */
#include "pf/graphics/ShaderProgram.h"

#include <new>
#include <vector>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace pf {
namespace {

// The file's text through FileUtils; false (logged) when it cannot be read.
bool readSource(const std::string& name, std::string* source) {
    std::vector<std::uint8_t> data;
    if (name.empty() || !FileUtils::getInstance()->readFile(name, &data)) {
        log("shader: cannot read %s", name.c_str());
        return false;
    }
    source->assign(data.begin(), data.end());
    return true;
}

}  // namespace

ShaderProgram* ShaderProgram::createWithFilenames(const std::string& vertexFile,
                                                  const std::string& fragmentFile) {
    std::string vertex, fragment;
    // Both files are read before the object is created, so a failed read leaves nothing to free;
    // the || also skips the fragment file once the vertex file fails.
    if (!readSource(vertexFile, &vertex) || !readSource(fragmentFile, &fragment)) return nullptr;
    ShaderProgram* program = new (std::nothrow) ShaderProgram;
    if (!program) return nullptr;
    program->vertexFile_ = vertexFile;
    program->fragmentFile_ = fragmentFile;
    program->vertexSource_ = std::move(vertex);
    program->fragmentSource_ = std::move(fragment);
    program->autorelease();
    return program;
}

}  // namespace pf
