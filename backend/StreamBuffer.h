#pragma once

#include <GLES3/gl3.h>

#include <initializer_list>
#include <vector>

namespace backend {

/// A vertex array for geometry rebuilt every frame (particles, lines, UI): float attributes
/// interleaved in the order given, data replaced on every draw. Needs a current context.
class StreamBuffer {
public:
    /// One attribute: its shader location and how many floats it takes.
    struct Attribute {
        GLuint location;
        int size;
    };

    explicit StreamBuffer(std::initializer_list<Attribute> attributes);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    /// Floats per vertex.
    int Stride() const { return stride_; }
    /// Uploads `vertices` (whole vertices, Stride() floats each) and draws them as `mode`.
    void Draw(GLenum mode, const std::vector<float>& vertices);

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    int stride_ = 0;
};

}  // namespace backend
