/*
 * Sends a draw list's vertices and indices to the device and draws its batches in order, blended
 * over what the target holds. The two public draws differ in their matrix, their depth test and
 * whether clip rectangles count as screen pixels, which decides if the scissor can do the
 * clipping.
 */
#include "engine/render/gl/CanvasPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/gl/Device.h"

namespace gl {

void CanvasPass::DrawOnScreen(const DrawList& list, Vec2 screenSize) {
    glDisable(GL_DEPTH_TEST);
    // The origin is the bottom left corner, as it is for the scissor, so clip rectangles need no
    // flipping.
    Draw(list, glm::ortho(0.f, screenSize.x, 0.f, screenSize.y), true);
}

void CanvasPass::DrawInWorld(const DrawList& list, const Mat4& toPicture, bool depthTest) {
    SetEnabled(GL_DEPTH_TEST, depthTest);
    Draw(list, toPicture, false);
}

void CanvasPass::Upload(const DrawList& list) {
    // Comes first because the vertex array records the index buffer and the attributes bound after
    // it.
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, std::span(list.Vertices()).size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(list.Indices()).size_bytes(), list.Indices().data(),
                 GL_STREAM_DRAW);
    SetLayout();
}

void CanvasPass::SetLayout() {
    using Vertex = DrawList::Vertex;
    SetAttribute<Vertex>(0, 2, GL_FLOAT, offsetof(Vertex, position));
    SetAttribute<Vertex>(1, 4, GL_FLOAT, offsetof(Vertex, box));
    SetAttribute<Vertex>(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    SetAttribute<Vertex>(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    SetAttribute<Vertex>(4, 4, GL_FLOAT, offsetof(Vertex, style));
}

void CanvasPass::Draw(const DrawList& list, const Mat4& toPicture, bool inPixels) {
    if (list.Indices().empty()) return;
    Upload(list);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Blending, culling and depth writes stay as set here after the draw, so a later pass must set
    // what it needs.
    glDepthMask(false);
    for (const DrawList::Batch& batch : list.Batches()) {
        const Rect& clip = batch.clip.rect;
        if (batch.clip.active && clip.IsEmpty()) continue;
        // The scissor cuts only upright rectangles of pixels; rounded corners and lists in the
        // world are left to the shader.
        const bool shapedClip = batch.clip.active && (!inPixels || batch.clip.cornerRadius > 0.f);
        if (batch.texture) device.Bind(Unit::Base, *batch.texture);
        const Program& program =
            device.Use(Shader::Canvas,
                       (batch.texture ? kTextured : 0) | (batch.hasBoxes ? kBoxes : 0) | (shapedClip ? kClipped : 0));
        program.Set(Uniform::Model, toPicture);
        program.Set(Uniform::ClipBox, Vec4(clip.Center(), clip.Size() / 2.f));
        program.Set(Uniform::Surface, Vec4(batch.clip.cornerRadius));

        // Rounds the corners and not the size, so neighbouring clips still share an edge: 10.4 to
        // 20.6 gives 10 and a size of 11.
        const Vec2i low = glm::round(clip.Min());
        const Vec2i size = Vec2i(glm::round(clip.Max())) - low;
        SetEnabled(GL_SCISSOR_TEST, batch.clip.active && inPixels);
        glScissor(low.x, low.y, size.x, size.y);
        device.DrawIndexed(batch.firstIndex, batch.indexCount);
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace gl
