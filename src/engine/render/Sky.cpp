/*
 * Picks a camera's lighting from the enabled skies, which are listed in the order they were
 * enabled.
 */
#include "engine/render/Sky.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Camera.h"

namespace {

RunLocal<std::vector<Sky*>> skies;

}  // namespace

const Lighting& Sky::LightingFor(const Object& camera) {
    static const Lighting daylight;
    if (const Sky* own = camera.Get<Sky>()) return own->lighting;
    // The sky enabled last wins; one on a camera's object is passed over.
    for (auto sky = skies->rbegin(); sky != skies->rend(); ++sky) {
        if (!(*sky)->Get<Camera>()) return (*sky)->lighting;
    }
    return daylight;
}

void Sky::OnEnable() {
    skies->push_back(this);
}

void Sky::OnDisable() {
    std::erase(*skies, this);
}
