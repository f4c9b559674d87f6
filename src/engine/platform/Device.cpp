/*
 * Reports what the game runs on: hardware figures, a lasting id and whether a network is there.
 * The figures are measured when MeasuredFigures is constructed and handed out by reference, so
 * changes made through Device() are seen by later callers. DeviceId needs an open data folder,
 * because the id is stored there.
 */
#include "engine/platform/Device.h"

#include <algorithm>
#include <fstream>

#include <SDL_cpuinfo.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include "engine/core/Guid.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace {

// Takes the largest card, so that a small integrated one does not hide a bigger one. A missing
// file leaves `bytes` at 0. A card that reports 8589934592 bytes gives 8192.
int GraphicsMemoryMb() {
    constexpr int kCardsToTry = 4;
    constexpr int64_t kBytesPerMb = 1 << 20;
    int64_t largest = 0;
    for (int card = 0; card < kCardsToTry; ++card) {
        int64_t bytes = 0;
        std::ifstream(fmt::format("/sys/class/drm/card{}/device/mem_info_vram_total", card)) >> bytes;
        largest = std::max(largest, bytes);
    }
    return static_cast<int>(largest / kBytesPerMb);
}

struct MeasuredFigures : DeviceFigures {
    MeasuredFigures() {
        // If uname fails, the three texts stay empty.
        if (utsname machine; uname(&machine) == 0) {
            model = machine.machine;
            name = machine.nodename;
            system = fmt::format("{} {}", machine.sysname, machine.release);
        }
        memoryMb = SDL_GetSystemRAM();
        processorCount = SDL_GetCPUCount();
        graphicsMemoryMb = GraphicsMemoryMb();
    }
};

RunLocal<MeasuredFigures> figures;
RunLocal<bool> simulatedOffline;

}  // namespace

DeviceFigures& platform::Device() {
    return *figures;
}

std::string platform::DeviceId() {
    const files::Path file = DataFolder() / "device-id";
    // A blank file counts as missing and gets a new id. Any other read failure throws, so storage
    // trouble does not replace an existing id.
    std::string id = Text::Trim(files::ReadIfPresent(file).value_or(""));
    if (id.empty()) {
        id = Guid::New().ToHex();
        // Written atomically, because a half-written id would be taken for a different one on the
        // next start.
        files::WriteAtomically(file, id);
    }
    return id;
}

bool platform::IsNetworkReachable() {
    if (*simulatedOffline) return false;
    ifaddrs* interfaces = nullptr;
    // Where the list is withheld, as in some sandboxes, let the connection itself decide.
    if (getifaddrs(&interfaces) != 0) return true;
    bool anyUp = false;
    // IFF_UP tells that the interface is switched on, not that anything can be reached through it.
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) anyUp |= (entry->ifa_flags & IFF_UP) != 0;
    freeifaddrs(interfaces);
    return anyUp;
}

void platform::SimulateOffline(bool offline) {
    simulatedOffline = offline;
}
