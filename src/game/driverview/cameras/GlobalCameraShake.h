#pragma once

/// Shakes the driving camera, for effects that do not know which one is in use.
struct GlobalCameraShake {
    GlobalCameraShake() = delete;

    /// In m and s.
    static void Shake(float magnitude, float duration);
};
