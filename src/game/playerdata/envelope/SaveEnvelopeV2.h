#pragma once

#include <optional>

#include "game/playerdata/json/SaveValue.h"
#include "game/playerdata/records/ProgressRecord.h"

/// The player's progress as it is stored and hashed.
struct PlayerProgressV2 : PlayerProgress, RamadanProgress, OpenRecord {
    int currentCar = 0;
    ProfileData profileData;

    static void Fields(auto& self, auto&& field) {
        PlayerProgress::Fields(self, field);
        RamadanProgress::Fields(self, field);
        field("currentCar", self.currentCar);
        field("profileData", self.profileData);
    }
};

/// One copy of a player's progress outside memory, in a slot file or in the cloud, with its identity and history.
struct SaveEnvelopeV2 : OpenRecord {
    static constexpr int CurrentSchemaVersion = 2;
    static constexpr const char* CollectionName = "PrivateDataV2";
    static constexpr const char* KeyName = "UserDataV2";

    int schemaVersion = CurrentSchemaVersion;
    std::string ownerUserId;  ///< a backend user id, or the key of the provisional slot
    std::string accountKind;  ///< see AccountKind.h
    std::string createdInstallId;
    std::string lastWriterInstallId;
    std::string lineageId;              ///< drawn for a slot's first envelope and then carried over
    std::string progressVersion = "0";  ///< unsigned decimal
    int64_t authorityEpoch = 0;         ///< the higher one wins a reconcile
    std::vector<std::string> appliedMutationIds;
    std::string baseCloudStorageVersion;  ///< of the cloud copy that this one follows
    std::string baseCloudContentHash;
    std::string contentHash;  ///< SHA-256 of the canonical text of `progress`
    bool dirty = false;       ///< holds progress that the cloud has not acknowledged
    std::string lastCloudAckProgressVersion;
    std::string lastCloudAckContentHash;
    PlayerProgressV2 progress;

    /// False when the text had null in its place.
    bool HasProgress() const;

    /// Nothing unless `progressVersion` is digits alone and fits.
    std::optional<uint64_t> ProgressVersionNumber() const;

    static void Fields(auto& self, auto&& field) {
        field("schemaVersion", self.schemaVersion);
        field("ownerUserId", self.ownerUserId);
        field("accountKind", self.accountKind);
        field("createdInstallId", self.createdInstallId);
        field("lastWriterInstallId", self.lastWriterInstallId);
        field("lineageId", self.lineageId);
        field("progressVersion", self.progressVersion);
        field("authorityEpoch", self.authorityEpoch);
        field("appliedMutationIds", self.appliedMutationIds);
        field("baseCloudStorageVersion", self.baseCloudStorageVersion);
        field("baseCloudContentHash", self.baseCloudContentHash);
        field("contentHash", self.contentHash);
        field("dirty", self.dirty);
        field("lastCloudAckProgressVersion", self.lastCloudAckProgressVersion);
        field("lastCloudAckContentHash", self.lastCloudAckContentHash);
        field("progress", self.progress);
    }
};
