/*
 * Builds small shader programs on a real offscreen GL context and checks both outcomes of the
 * two-step build, Start and then Finish. A good program must link and know its uniforms; a faulty
 * one must give an error that names the program and carries the message of the stage or link that
 * failed. The context is opened once for the suite and shared by the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/gl/program.hpp"
#include "tests/support/offscreen_gl.hpp"

namespace {

// vLink must have the same name and type here and in the fragment stage for the two to link. The
// uniforms of both stages are really used, because a linker may drop unused ones and their lookup
// would then give -1.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
out vec3 vLink;
void main() {
    vLink = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// In GLSL ES the fragment stage has no default precision for floats, so without the precision line
// it would not compile.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vLink;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor * vec4(vLink, 1.0);
}
)";

// Each stage's mistake names something only that stage has, so the message shows whose log it is.
constexpr const char* kVertexMistake = R"(#version 300 es
void main() {
    gl_Position = vec4(vertexOnlyMistake);
}
)";

constexpr const char* kFragmentMistake = R"(#version 300 es
precision highp float;
out vec4 fragColor;
void main() {
    fragColor = vec4(fragmentOnlyMistake);
}
)";

// Compiles alone, but reads vLink as another type than kVertex writes it.
constexpr const char* kFragmentMismatch = R"(#version 300 es
precision highp float;
in vec4 vLink;
out vec4 fragColor;
void main() {
    fragColor = vLink;
}
)";

class GlProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(gl_.Open("program test", 16, 16, error)) << error;
    }
    static void TearDownTestSuite() { gl_.Close(); }

    static inline testing_support::OffscreenGl gl_;
};

TEST_F(GlProgramTest, AProgramStartedThenFinishedLinksAndKnowsItsUniforms) {
    engine::gl::Program program = engine::gl::Program::Start("good", kVertex, kFragment);
    std::string error;
    ASSERT_TRUE(program.Finish(&error)) << error;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_GE(program.Uniform("uViewProjection"), 0);
    EXPECT_GE(program.Uniform("uColor"), 0);
    // -1 is GL's own answer for a name that is no active uniform.
    EXPECT_EQ(program.Uniform("uMissing"), -1);
}

TEST_F(GlProgramTest, AFailedBuildNamesTheProgramAndGivesTheFailingStagesMessage) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* inMessage;  // what only the failing stage's (or the link's) message holds
    };
    // In the third row both stages are wrong and the vertex stage's message is expected. In the
    // last row both compile, and the mistake shows only at the link.
    for (const Case& c : {Case{kVertexMistake, kFragment, "vertexOnlyMistake"},
                          Case{kVertex, kFragmentMistake, "fragmentOnlyMistake"},
                          Case{kVertexMistake, kFragmentMistake, "vertexOnlyMistake"},
                          Case{kVertex, kFragmentMismatch, "vLink"}}) {
        SCOPED_TRACE(c.inMessage);
        engine::gl::Program program = engine::gl::Program::Start("faulty", c.vertex, c.fragment);
        std::string error;
        EXPECT_FALSE(program.Finish(&error));
        // rfind with position 0 can match only at the very start, so the message has to begin with
        // the program's name.
        EXPECT_EQ(error.rfind("shader 'faulty': ", 0), 0u) << error;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << error;
    }
}

}  // namespace
