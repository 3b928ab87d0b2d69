/*
 * Owns a vertex array and a buffer for interleaved floats. The constructor records the layout
 * once, and each Draw replaces the data and issues one draw call.
 */
#include "backend/StreamBuffer.h"

namespace backend {

StreamBuffer::StreamBuffer(std::initializer_list<Attribute> attributes) {
    // The full stride is needed before the first attribute pointer can be set.
    for (const Attribute& attribute : attributes) stride_ += attribute.size;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Sizes 3, 2 and 4 give a stride of 9 floats, or 36 bytes, with the attributes at bytes 0, 12
    // and 20. Each pointer call also records the buffer bound at that moment.
    int offset = 0;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.size, GL_FLOAT, GL_FALSE,
                              stride_ * static_cast<int>(sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += attribute.size;
    }
    glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void StreamBuffer::Draw(GLenum mode, const std::vector<float>& vertices) {
    // Leftover floats short of a whole vertex are not drawn.
    GLsizei count = static_cast<GLsizei>(vertices.size() / static_cast<std::size_t>(stride_));
    if (count == 0) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Orphan the old storage so the driver need not wait for the previous frame's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, count);
    glBindVertexArray(0);
}

}  // namespace backend
