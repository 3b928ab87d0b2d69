/*
 * Builds a GL program from two shader sources, or throws with the driver's log in the message. The
 * constructor compiles each stage, links them and keeps just the program's name. An object whose
 * constructor throws gets no destructor call, so each failure path deletes the GL objects made so
 * far before the exception leaves.
 */
#include "backend/GlProgram.h"

#include <vector>

namespace backend {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // Holds at least one zero byte, so the result is a valid empty string when the driver reports
    // a length of 0.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.data();
}

GLuint Compile(const char* label, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is copied out before the shader is deleted.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw GlError(std::string(label) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                      " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* label, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(label, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(label, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A fragment shader that fails has deleted itself in Compile; the vertex shader is still
        // ours to release.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL only marks an attached shader for deletion, so both live on until the program goes, also
    // when linking fails.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw GlError(std::string(label) + " program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

}  // namespace backend
