/*
 * Hands out the shared settings by reference, so that a change made through it is seen by later
 * callers.
 */
#include "engine/render/Quality.h"

#include "engine/core/RunLocal.h"

Quality& Quality::Current() {
    static RunLocal<Quality> current;
    return *current;
}
