/*
 * Writes the three axis flags to the renderer as 1 or 0 and enables it; without a renderer just
 * the flags change.
 */
#include "game/garage/decals/painting/Decal.h"

#include "engine/render/MeshRenderer.h"

void Decal::ProjectDecal(bool x, bool y, bool z) {
    xProjection = x;
    yProjection = y;
    zProjection = z;
    ProjectDecal();
}

void Decal::ProjectDecal() {
    if (!renderer) return;
    renderer->SetEnabled(true);
    renderer->values.Set(kZValue, zProjection ? 1.f : 0.f);
    renderer->values.Set(kXValue, xProjection ? 1.f : 0.f);
    renderer->values.Set(kYValue, yProjection ? 1.f : 0.f);
}
