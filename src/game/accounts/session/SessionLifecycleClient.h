/*
 * Defines the interface through which sessions are rebuilt and refreshed, with its Nakama
 * implementation. Restore is synchronous and gives an optional state; RefreshAsync is a coroutine
 * whose outcome is a SessionRefreshAttempt, to be read by Status before Session.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/accounts/session/SessionRuntimeState.h"

namespace backend {
class Client;
}

enum class SessionRefreshAttemptStatus { Success, CredentialsExpired, TransientFailure, PermanentFailure };

struct SessionRefreshAttempt {
    // Defaults to failure, so an attempt that nobody filled in does not pass for a success.
    SessionRefreshAttemptStatus Status = SessionRefreshAttemptStatus::PermanentFailure;
    std::optional<SessionRuntimeState> Session;  ///< only with `Success`
    std::string Error;
};

/// Rebuilds and refreshes sessions. Failures are results, never exceptions.
class ISessionLifecycleClient {
public:
    virtual ~ISessionLifecycleClient() = default;

    /// Reads the tokens locally; nothing when they are unreadable.
    virtual std::optional<SessionRuntimeState> Restore(const std::string& authToken,
                                                       const std::string& refreshToken) = 0;
    // Takes the state by value, so the coroutine keeps its own copy while it is suspended.
    virtual Task<SessionRefreshAttempt> RefreshAsync(SessionRuntimeState session) = 0;
};

class NakamaSessionLifecycleClient : public ISessionLifecycleClient {
public:
    explicit NakamaSessionLifecycleClient(std::shared_ptr<backend::Client> client);

    static std::optional<SessionRuntimeState> FromSession(const backend::SessionPtr& nativeSession);

    std::optional<SessionRuntimeState> Restore(const std::string& authToken, const std::string& refreshToken) override;
    Task<SessionRefreshAttempt> RefreshAsync(SessionRuntimeState session) override;

private:
    std::shared_ptr<backend::Client> client;
};
