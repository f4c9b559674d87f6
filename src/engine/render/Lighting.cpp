/*
 * Fills in an indoor place: a nearly black sky without glow or clouds, light stronger from above
 * than from below, and closer fog than the default. Shadows keep their default mode.
 */
#include "engine/render/Lighting.h"

Lighting Lighting::Studio() {
    return {.toSun = {0.3f, 0.85f, 0.45f},
            .sunColor = {1.f, 0.98f, 0.95f},
            .sunStrength = 0.8f,
            .skyLight = {0.66f, 0.68f, 0.73f},
            .groundLight = {0.36f, 0.36f, 0.39f},
            .zenithColor = {0.1f, 0.11f, 0.13f},
            .horizonColor = {0.06f, 0.07f, 0.09f},
            .glowColor = {0.f, 0.f, 0.f},
            .groundColor = {0.08f, 0.08f, 0.09f},
            .cloudColor = {0.f, 0.f, 0.f, 0.f},
            .fogDistance = 200.f,
            .indoors = true};
}
