#pragma once

#include <utility>

#include <GLES3/gl3.h>

namespace gl {

/// Owns one OpenGL object, which is made when it is first used.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Handle {
public:
    Handle() = default;
    Handle(Handle&& other) noexcept : name(std::exchange(other.name, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(name, other.name);
        return *this;
    }
    ~Handle() {
        if (name) Delete(1, &name);
    }

    operator GLuint() const {
        if (!name) Generate(1, &name);
        return name;
    }

private:
    mutable GLuint name = 0;
};

using BufferHandle = Handle<glGenBuffers, glDeleteBuffers>;
using FramebufferHandle = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using RenderbufferHandle = Handle<glGenRenderbuffers, glDeleteRenderbuffers>;
using TextureHandle = Handle<glGenTextures, glDeleteTextures>;
using VertexArrayHandle = Handle<glGenVertexArrays, glDeleteVertexArrays>;

/// Sets how the bound texture is sampled.
inline void SetSampling(GLint minification, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

inline void SetEnabled(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

/// Feeds a shader input from the bound buffer of `Vertex`. Bytes are read as 0..1.
template <class Vertex>
void SetAttribute(GLuint location, GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace gl
