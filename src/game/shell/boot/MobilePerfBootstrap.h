#pragma once

/// Holds the renderer to what a phone can draw, whatever the quality level.
class MobilePerfBootstrap {
public:
    static constexpr const char* kShadowsKey = "set.shadows";

    /// Before the first scene.
    static void Bootstrap();

    /// Once the first scene has loaded.
    static void AuditLog();

    /// After anything has changed the quality level or the shadow preference.
    static void ReapplyRuntimeClamps();

    static bool MobileShadowsEnabled();
    static float CurrentShadowDistance();
    static int CurrentShadowQuality();
    static bool IsUltraQualityLevel();
};
