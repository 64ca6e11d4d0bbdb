#pragma once
// A shader program known by its two source files. Headless: the sources are read to
// check that they exist, and nothing is compiled. Main thread only.

#include <string>

#include "pf/base/Ref.h"

namespace pf {

class ShaderProgram : public Ref {
public:
    // Both names must resolve and read through FileUtils, else logs
    // "shader: cannot read %s" (the first that fails) and returns null. Autoreleased.
    static ShaderProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    // The names as given.
    const std::string& getVertexFile() const { return vertexFile_; }
    const std::string& getFragmentFile() const { return fragmentFile_; }
    // The sources as read.
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

private:
    ShaderProgram() = default;

    std::string vertexFile_, fragmentFile_;
    std::string vertexSource_, fragmentSource_;
};

}  // namespace pf
