/*
 * Keeps the live hub in one file-local reference, and refuses further claims while it is set.
 */
#include "game/common/GarageHub.h"

#include "engine/core/Ref.h"

namespace {

Ref<GarageHub> current;

}  // namespace

GarageHub* GarageHub::Current() {
    return current;
}

bool GarageHub::Claim(GarageHub& hub) {
    if (current) return false;
    current = &hub;
    return true;
}
