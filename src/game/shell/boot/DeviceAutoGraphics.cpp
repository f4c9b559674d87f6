/*
 * Scores the device by memory, processor cores and graphics chip, and applies the matching preset.
 * OnCreate does this unless one of two stored flags says that it has been done or that the player
 * has chosen settings. Applying a preset writes the player data, the shadow preference and the
 * live quality settings, and the flag is stored last.
 */
#include "game/shell/boot/DeviceAutoGraphics.h"

#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Quality.h"
#include "game/common/EventHandler.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/boot/MobilePerfBootstrap.h"

namespace {

struct Preset {
    const char* name;
    int qualityLevel;
    int textures;
    bool shadows;
    int mipLimit;
};

// Indexed by DeviceTier, so the rows must keep the enum's order. In each row mipLimit is 2 minus
// textures, the same sum StoredGraphics uses to restore it.
constexpr Preset kPresets[] = {
    {"Low", 0, 0, false, 2},
    {"Mid", 1, 1, true, 1},
    {"High", 2, 2, true, 0},
    {"Ultra", 3, 2, true, 0},
};

constexpr std::string_view kStrongGpus[] = {"adreno 7", "adreno 6", "mali-g7", "mali-g9", "xclipse", "immortalis"};
constexpr int kStrongGpuBonus = 2;
constexpr int kUltraScore = 8;
constexpr int kHighScore = 7;
constexpr int kMidScore = 4;

// Stays Mid in a run where detection is skipped, whichever preset was applied earlier.
RunLocal<DeviceTier> detectedTier{DeviceTier::Mid};

const Preset& PresetOf(DeviceTier tier) {
    return kPresets[static_cast<int>(tier)];
}

/// How many of the three thresholds the value reaches, going by the highest.
int Score(int value, int low, int mid, int high) {
    // Thresholds are inclusive: with 3000, 6000 and 8000, a value of 6000 scores 2 and 5999 scores
    // 1.
    if (value >= high) return 3;
    if (value >= mid) return 2;
    return value >= low ? 1 : 0;
}

void StoreFlag(const char* key) {
    Preferences::SetInt(key, 1);
    Preferences::Save();
}

}  // namespace

DeviceTier DeviceAutoGraphics::DetectedTier() {
    return detectedTier;
}

int DeviceAutoGraphics::SystemRam() {
    return platform::Device().memoryMb;
}

int DeviceAutoGraphics::CpuCores() {
    return platform::Device().processorCount;
}

const std::string& DeviceAutoGraphics::GpuName() {
    return platform::Device().graphicsName;
}

int DeviceAutoGraphics::GpuMemory() {
    return platform::Device().graphicsMemoryMb;
}

void DeviceAutoGraphics::MarkUserChangedSettings() {
    StoreFlag(USER_CHANGED_KEY);
    Log::Info("[DeviceAutoGraphics] User changed settings - auto-detection disabled");
}

void DeviceAutoGraphics::ResetAutoDetection() {
    Preferences::Delete(AUTO_GRAPHICS_KEY);
    Preferences::Delete(USER_CHANGED_KEY);
    Preferences::Save();
    Log::Info("[DeviceAutoGraphics] Auto-detection reset");
}

void DeviceAutoGraphics::RedetectAndApply() {
    ResetAutoDetection();
    // The thresholds belong to the component, so detection needs one in the scene. Without it only
    // the flags are cleared, and the next component to be created detects afresh.
    if (const auto* detector = scene::Find<DeviceAutoGraphics>()) {
        detector->LogDeviceInfo();
        detector->DetectAndApply();
    }
}

void DeviceAutoGraphics::OnCreate() {
    LogDeviceInfo();
    std::string outcome;
    // forceRedetect overrides both flags. The player's choice is tested first, so it is the reason
    // logged when both are set.
    if (!forceRedetect && Preferences::GetInt(USER_CHANGED_KEY) == 1) {
        outcome = "User has manually changed settings - skipping auto-detection";
    } else if (!forceRedetect && Preferences::GetInt(AUTO_GRAPHICS_KEY) == 1) {
        outcome = "Auto-detection already applied";
    } else {
        DetectAndApply();
        outcome = fmt::format("Applied {} preset for device", PresetOf(detectedTier).name);
    }
    if (logDeviceInfo) Log::Info("[DeviceAutoGraphics] {}", outcome);
}

void DeviceAutoGraphics::LogDeviceInfo() const {
    if (!logDeviceInfo) return;
    const DeviceFigures& device = platform::Device();
    Log::Info(
        "[DeviceAutoGraphics] Device Info:\n  RAM: {}MB\n  CPU Cores: {}\n  GPU: {}\n  VRAM: {}MB\n  Device Model: {}\n"
        "  Device Name: {}\n  OS: {}",
        SystemRam(), CpuCores(), GpuName(), GpuMemory(), device.model, device.name, device.system);
}

void DeviceAutoGraphics::DetectAndApply() const {
    detectedTier = DetectTier();
    ApplyPreset(detectedTier);
    // Stored after the preset has been applied, so a run that ends earlier detects again next
    // time.
    StoreFlag(AUTO_GRAPHICS_KEY);
}

DeviceTier DeviceAutoGraphics::DetectTier() const {
    // Three scores of 0 to 3 give a sum of 0 to 9.
    int score = Score(SystemRam(), lowRamThreshold, midRamThreshold, highRamThreshold) +
                Score(CpuCores(), lowCpuCores, midCpuCores, highCpuCores) + Score(GpuMemory(), 2000, 4000, 6000);
    if (std::ranges::any_of(kStrongGpus, [](auto name) { return Text::ContainsIgnoreCase(GpuName(), name); })) {
        // Ultra is tested before the bonus, so the bonus alone cannot reach it: a strong chip with
        // 7 rises to 9 and is still High. With 6000 MB of memory, 6 cores and 2000 MB of graphics
        // memory the sum is 5, which is High with a strong chip and Mid without.
        if (score >= kUltraScore) return DeviceTier::Ultra;
        score += kStrongGpuBonus;
    }
    if (score >= kHighScore) return DeviceTier::High;
    return score >= kMidScore ? DeviceTier::Mid : DeviceTier::Low;
}

void DeviceAutoGraphics::ApplyPreset(DeviceTier tier) const {
    const Preset& preset = PresetOf(tier);
    // Without a store the preset still applies to this run but is not kept in the player data.
    if (const auto store = DataHandler::Instance()) {
        store->inGameData->graphicsSettings = preset.qualityLevel;
        store->inGameData->texturesSettings = preset.textures;
        store->SaveData(true);
    }
    // Has to precede ReapplyRuntimeClamps, which reads this key. The Save in StoreFlag follows
    // once DetectAndApply goes on.
    Preferences::SetInt(MobilePerfBootstrap::kShadowsKey, preset.shadows);
    Quality::Current().level = preset.qualityLevel;
    EventHandler::RaiseQualityChanged(preset.qualityLevel);
    // Comes after the level change and its event, so that the phone limits have the last word.
    MobilePerfBootstrap::ReapplyRuntimeClamps();
    Quality::Current().mipLimit = preset.mipLimit;
    if (!logDeviceInfo) return;
    Log::Info("[DeviceAutoGraphics] Applied settings:\n  Graphics: {} (level {})\n  Textures: {}\n  Shadows: {}",
              preset.name, preset.qualityLevel, preset.textures, preset.shadows);
}
