/*
 * Lowers resolution, render scale, shadow distance and level of detail to fixed limits. Bootstrap
 * sets the resolution once, while ReapplyRuntimeClamps can be repeated, since it writes the same
 * values for the same shadow preference.
 */
#include "game/shell/boot/MobilePerfBootstrap.h"

#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Quality.h"
#include "engine/render/Screen.h"

namespace {

constexpr float kResolutionScale = 0.75f;
constexpr float kRenderScale = 0.75f;
constexpr float kShadowDistance = 30.f;  ///< m
constexpr int kAllShadowTypes = 2;
constexpr float kLodBias = 0.7f;

int Scaled(int pixels) {
    // Rounds down but never below 1: 1080 becomes 810, and 1 stays 1.
    return std::max(1, static_cast<int>(static_cast<float>(pixels) * kResolutionScale));
}

}  // namespace

void MobilePerfBootstrap::Bootstrap() {
    // Shadows start switched off, but a preference already stored is kept.
    if (!Preferences::Has(kShadowsKey)) {
        Preferences::SetInt(kShadowsKey, 0);
        Preferences::Save();
    }
    // Scales the current size, so a second call could shrink it again, from 810 to 607.
    Screen::RequestResolution({Scaled(Screen::Width()), Scaled(Screen::Height()), true});
    ReapplyRuntimeClamps();
}

void MobilePerfBootstrap::AuditLog() {
    const Quality& quality = Quality::Current();
    Log::Info(
        "[MobilePerfBootstrap] Audit. renderScale={} urpRenderScale={:.2f} urpMSAA=n/a urpHDR={} urpShadowDist={:.0f} "
        "QSshadows={} QSshadowDist={} QSpixelLights=1 QSlodBias={} QSvSync=0 targetFPS={}",
        kRenderScale, quality.renderScale, IsUltraQualityLevel(), quality.shadowDistance,
        quality.shadows ? "All" : "Disable", quality.shadowDistance, quality.lodBias, Application::TargetFrameRate());
}

void MobilePerfBootstrap::ReapplyRuntimeClamps() {
    Quality& quality = Quality::Current();
    // Shadows and their distance both come from the stored preference, so it must be written
    // before this call.
    quality.shadows = MobileShadowsEnabled();
    quality.shadowDistance = CurrentShadowDistance();
    quality.lodBias = kLodBias;
    quality.renderScale = kRenderScale;
}

bool MobilePerfBootstrap::MobileShadowsEnabled() {
    return Preferences::GetInt(kShadowsKey) == 1;
}

float MobilePerfBootstrap::CurrentShadowDistance() {
    return MobileShadowsEnabled() ? kShadowDistance : 0.f;
}

int MobilePerfBootstrap::CurrentShadowQuality() {
    return MobileShadowsEnabled() ? kAllShadowTypes : 0;
}

bool MobilePerfBootstrap::IsUltraQualityLevel() {
    // Levels count from 0, so the last is one less than their number.
    return Quality::Current().level == Quality::kLevels - 1;
}
