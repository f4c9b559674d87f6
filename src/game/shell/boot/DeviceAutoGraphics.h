#pragma once

#include "engine/scene/Component.h"

enum class DeviceTier { Low, Mid, High, Ultra };

/// Chooses the graphics settings that suit the device, once, unless the player has chosen their own.
class DeviceAutoGraphics : public Component {
public:
    static constexpr const char* AUTO_GRAPHICS_KEY = "auto.graphics.applied";
    static constexpr const char* USER_CHANGED_KEY = "user.graphics.changed";

    int lowRamThreshold = 3000;   ///< MB
    int midRamThreshold = 6000;   ///< MB
    int highRamThreshold = 8000;  ///< MB
    int lowCpuCores = 4;
    int midCpuCores = 6;
    int highCpuCores = 8;
    bool forceRedetect = false;
    bool logDeviceInfo = true;

    static DeviceTier DetectedTier();
    static int SystemRam();  ///< MB
    static int CpuCores();
    static const std::string& GpuName();
    static int GpuMemory();  ///< MB

    static void MarkUserChangedSettings();
    static void ResetAutoDetection();
    static void RedetectAndApply();

private:
    void OnCreate() override;

    void LogDeviceInfo() const;
    void DetectAndApply() const;
    DeviceTier DetectTier() const;
    void ApplyPreset(DeviceTier tier) const;
};
