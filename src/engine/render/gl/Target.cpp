/*
 * Keeps a color texture in one framebuffer and, for several samples, draws into a second one made
 * of renderbuffers. `Configure` comes first, then `Bind` and the drawing; `Resolve` must follow
 * before the texture or `Read` shows the result of a multisampled draw.
 */
#include "engine/render/gl/Target.h"

#include <algorithm>

namespace gl {

void Target::Configure(Vec2i newSize, int newSamples) {
    if (size == newSize && samples == newSamples) return;
    *this = {};
    size = newSize;
    samples = newSamples;

    glBindTexture(GL_TEXTURE_2D, color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, plain);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    constexpr GLfloat kClear[4] = {};
    // New storage has undefined contents; this makes the texture transparent black until something
    // is drawn or resolved.
    glClearBufferfv(GL_COLOR, 0, kClear);

    // `Attach` works on whichever framebuffer is bound, so the one to be drawn into is chosen
    // first.
    Bind();
    if (samples > 1) Attach(GL_COLOR_ATTACHMENT0, sampledColor, GL_RGBA8);
    Attach(GL_DEPTH_ATTACHMENT, depth, GL_DEPTH_COMPONENT24);
}

void Target::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 1 ? sampled : plain);
    glViewport(0, 0, size.x, size.y);
}

void Target::Resolve() const {
    if (samples <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Image Target::Read() const {
    Image image(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, plain);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    // OpenGL returns the bottom row first.
    image.FlipVertically();
    for (Pixel& pixel : image.Pixels()) {
        if (pixel.a == 0 || pixel.a == 255) continue;
        // Divides the color by its alpha: 64 at alpha 128 becomes 127. A channel above its alpha
        // would pass 255, hence the limit; zero alpha is skipped as it cannot divide.
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = std::min(*channel * 255 / pixel.a, 255);
    }
    return image;
}

void Target::Attach(GLenum attachment, GLuint buffer, GLenum format) const {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

}  // namespace gl
