/*
 * Records the free camera that started last and leaves the orbiting to SmoothOrbit.
 */
#include "game/driverview/cameras/OrbitFreeCamera.h"

namespace {

Ref<OrbitFreeCamera> instance;

}  // namespace

OrbitFreeCamera* OrbitFreeCamera::Instance() {
    return instance;
}

void OrbitFreeCamera::OnStart() {
    instance = this;
    SmoothOrbit::OnStart();
}
