#pragma once

#include <GLES3/gl3.h>

#include "backend/GlError.h"

namespace backend {

/// One linked GLSL ES 3.00 program, deleted with the object. Needs a current context for its
/// whole life.
class GlProgram {
public:
    /// Compiles and links; throws GlError naming `label` and the driver's log.
    GlProgram(const char* label, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    /// The uniform's location (-1 when the driver optimised it away; setting -1 is harmless).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace backend
