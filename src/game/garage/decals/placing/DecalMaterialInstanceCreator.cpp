/*
 * Gives the projector a copy of its material on creation and takes that copy off again on
 * destruction.
 */
#include "game/garage/decals/placing/DecalMaterialInstanceCreator.h"

#include "engine/render/DecalProjector.h"
#include "engine/scene/Object.h"

void DecalMaterialInstanceCreator::OnCreate() {
    if (!projector) projector = Get<DecalProjector>();
    if (!projector || !projector->material) return;
    instanceMat = Material::Create(*projector->material);
    projector->SetMaterial(instanceMat);
}

void DecalMaterialInstanceCreator::OnDestroy() {
    // A material that something else has set since is left in place.
    if (projector && instanceMat && projector->material == instanceMat) projector->SetMaterial(nullptr);
    instanceMat.reset();
}
