#pragma once

#include <functional>

#include "game/accounts/cloud/ISaveSyncTransport.h"

namespace backend {
class BackendError;
}

/// Keeps the cloud copy in a private object of the backend, on whatever session is held at each call.
class NakamaSaveSyncTransport : public ISaveSyncTransport {
public:
    std::function<Task<bool>()> SessionRefreshHook;

    Task<SaveCloudReadResult> ReadAsync(std::string ownerUserId) override;
    Task<SaveCloudWriteResult> WriteAsync(SaveEnvelopeV2 snapshot, std::string expectedStorageVersion) override;
    Task<bool> RefreshSessionAsync() override;

    static bool IsVersionMismatch(const backend::BackendError& error);
    static SaveCloudReadResult ToReadFailure(const std::exception& error);
    static SaveCloudWriteResult ToWriteFailure(const std::exception& error);
};
