/*
 * Checks that a shader program is created from two readable source files and that a missing one
 * gives null and a log line naming it.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "pf/graphics/ShaderProgram.h"

namespace {

class ShaderProgramTest : public pf::test::ResourceFixture {};

TEST_F(ShaderProgramTest, BothFilesMustResolve) {
    write("shaders/grey.vsh", "attribute vec4 a_position;");
    write("shaders/grey.fsh", "void main() { gl_FragColor = vec4(0.5); }");
    pf::ShaderProgram* program =
        pf::ShaderProgram::createWithFilenames("shaders/grey.vsh", "shaders/grey.fsh");
    ASSERT_NE(program, nullptr);
    // The getters return the names as passed in, not the resolved paths in the temporary
    // directory.
    EXPECT_EQ(program->getVertexFile(), "shaders/grey.vsh");
    EXPECT_EQ(program->getFragmentFile(), "shaders/grey.fsh");
    EXPECT_EQ(program->getFragmentSource(), "void main() { gl_FragColor = vec4(0.5); }");

    struct Case {
        const char* vsh;
        const char* fsh;
        const char* logged;
    };
    // One file is missing per case while the other exists, so the logged name shows which of the
    // two failed.
    const Case cases[] = {
        {"shaders/none.vsh", "shaders/grey.fsh", "shader: cannot read shaders/none.vsh"},
        {"shaders/grey.vsh", "shaders/none.fsh", "shader: cannot read shaders/none.fsh"},
    };
    for (const Case& c : cases) {
        // Drops the messages of the previous case, so a match must come from this call.
        pf::LogRecorder::clear();
        EXPECT_EQ(pf::ShaderProgram::createWithFilenames(c.vsh, c.fsh), nullptr);
        EXPECT_TRUE(pf::LogRecorder::contains(c.logged)) << c.logged;
    }
}

}  // namespace
