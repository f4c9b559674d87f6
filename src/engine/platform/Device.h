#pragma once

#include <cstdint>
#include <string>

struct DeviceFigures {
    std::string model;
    std::string name;
    std::string system;
    int memoryMb = 0;
    int processorCount = 0;
    std::string graphicsName;  ///< set by the renderer once it has a context
    int graphicsMemoryMb = 0;  ///< 0 when the driver does not tell

    /// When the game was installed and last updated, in Unix milliseconds. Linux does not tell, which leaves both 0.
    int64_t firstInstallTime = 0;
    int64_t lastUpdateTime = 0;
};

namespace platform {

/// Measured on first use. A test may overwrite the figures to stand for another device.
DeviceFigures& Device();

/// 32 hexadecimal digits, drawn once for each data folder. It opens the guest account, so never log or show it.
std::string DeviceId();

/// True when any network interface is up. Loopback counts, because the game can be its own server.
bool IsNetworkReachable();

/// Makes the network look unreachable for the rest of this run, or stops doing so.
void SimulateOffline(bool offline);

}  // namespace platform
