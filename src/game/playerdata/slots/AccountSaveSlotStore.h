#pragma once

#include <functional>
#include <optional>

#include "game/playerdata/envelope/SaveEnvelopeV2.h"
#include "game/playerdata/legacy/SaveSystem.h"
#include "game/playerdata/slots/AccountSlotRegistry.h"
#include "game/playerdata/slots/GlobalDeviceSettingsStore.h"
#include "game/playerdata/slots/SaveSlotPaths.h"

struct SaveSlotLoadResult {
    SaveSlotLoadStatus Status = SaveSlotLoadStatus::NotFound;
    std::optional<SaveEnvelopeV2> Envelope;
    std::filesystem::path Path;
    std::string Detail;

    bool HasEnvelope() const { return Envelope.has_value(); }
};

/// Reads and writes the slot files of one installation. What it hands out belongs to the slot's owner, matches its
/// hash and is valid. A load reports a bad file in its result; every other failure throws.
class AccountSaveSlotStore {
public:
    using LegacyLoader = std::function<UnscopedSaveLoadResult()>;

    AccountSaveSlotStore(const std::filesystem::path& storageRoot, std::string installId);

    const SaveSlotPathResolver& Paths() const { return paths; }
    AccountSlotRegistry& Registry() { return registry; }
    const GlobalDeviceSettingsStore& DeviceSettings() const { return settingsStore; }

    /// Sets a broken file aside and falls back on the backup.
    SaveSlotLoadResult LoadSlot(const SaveSlotPaths& slot);
    SaveSlotLoadResult LoadProvisional(const std::string& provisionalId);
    /// An account without a slot adopts the legacy save, if no other account has.
    SaveSlotLoadResult LoadOrAdoptAccount(const std::string& userId, const std::string& accountKindHint,
                                          const std::string& localEmail, const LegacyLoader& legacyLoader);

    /// Sees an envelope that is being saved once its hash is stamped. It may change the members outside the progress.
    using Stamped = std::function<void(SaveEnvelopeV2&)>;

    /// Without its hash, which `SaveEnvelope` stamps.
    SaveEnvelopeV2 CreateEnvelope(const ProgressRecord& data, const std::string& ownerUserId,
                                  const std::string& accountKind, const SaveEnvelopeV2* previous = nullptr) const;
    /// Stamps the envelope with this installation and its hash, then writes it.
    void SaveEnvelope(const SaveSlotPaths& slot, SaveEnvelopeV2& envelope, const std::string& localEmail,
                      const Stamped& stamped = {});

    void DeleteAccountSlot(const std::string& userId);
    void DeleteProvisionalSlot(const std::string& provisionalId);

    static std::string NormalizeAccountKind(std::optional<bool> isGuest, const std::string& knownKind);

private:
    SaveSlotLoadResult Adopt(const SaveSlotPaths& slot, const ProgressRecord& legacy, const std::string& accountKind,
                             const std::string& sourceHash, const std::string& localEmail);
    void DeleteSlot(const SaveSlotPaths& slot);

    std::string installId;
    SaveSlotPathResolver paths;
    AccountSlotRegistry registry;
    GlobalDeviceSettingsStore settingsStore;
    std::recursive_mutex storeLock;  ///< taken before the registry's
};
