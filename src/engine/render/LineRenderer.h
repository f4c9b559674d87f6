#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// A ribbon through points in world space, turned towards the camera.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    bool loop = false;
    float width = 0.1f;         ///< m
    float leastAngle = 0.002f;  ///< radians that it stays wide however far away it is
    Color color;
    MaterialPtr material = Material::Create({.shading = Shading::Unlit, .blend = Blend::Alpha, .doubleSided = true});

    void Submit(RenderQueue& queue) override;

private:
    void AddEnd(size_t index, Vec3 direction, Vec3 eye);

    Mesh mesh;
};
