#pragma once

enum class SaveSlotLoadStatus {
    Valid,
    Recovered,  ///< from a backup
    AdoptedLegacy,
    NotFound,
    Corrupt,
    IdentityMismatch,  ///< the legacy save belongs to another account
    Failed,            ///< an adoption could not be written
};

inline const char* NameOf(SaveSlotLoadStatus status) {
    constexpr const char* kNames[] = {"Valid",   "Recovered",        "AdoptedLegacy", "NotFound",
                                      "Corrupt", "IdentityMismatch", "Failed"};
    return kNames[static_cast<int>(status)];
}
