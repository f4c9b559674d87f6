#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/accounts/session/LegacySessionCredentialSource.h"
#include "game/accounts/session/SessionClock.h"
#include "game/accounts/session/SessionCredentialStore.h"
#include "game/accounts/session/SessionLifecycleClient.h"

enum class SessionBootstrapOutcome {
    Restored,                ///< the stored auth token is still valid
    Refreshed,               ///< it had expired, and the new tokens are stored
    FirstLaunch,             ///< nothing is stored
    AuthenticationRequired,  ///< what was stored is unusable
    OfflineLocked,           ///< signed in, but without the cloud: the refresh, or storing its tokens, failed
};

std::string_view NameOf(SessionBootstrapOutcome outcome);

struct SessionBootstrapResult {
    SessionBootstrapOutcome Outcome = SessionBootstrapOutcome::FirstLaunch;
    std::optional<SessionRuntimeState> Session;  ///< nothing when a login is needed
    std::string Reason;
};

/// Continues the last session at start-up without asking for a login. It must outlive the task of `RestoreAsync`.
class SessionBootstrapCoordinator {
public:
    /// `clock` defaults to the device's, and `legacySource` may be null.
    SessionBootstrapCoordinator(std::shared_ptr<ISessionCredentialStore> store,
                                std::shared_ptr<ISessionLifecycleClient> client, std::shared_ptr<ISessionClock> clock,
                                std::shared_ptr<ILegacySessionCredentialSource> legacySource);

    /// `expectedUserId`, unless empty, is the only user whose legacy tokens are taken over.
    Task<SessionBootstrapResult> RestoreAsync(std::string expectedUserId);

    /// Nothing for an incomplete session. A creation time below 1 means now.
    static std::optional<SessionCredentialEnvelope> CreateEnvelope(const SessionRuntimeState& session,
                                                                   int64_t createdAtUnixSeconds);
    static bool IdentityMatches(const SessionCredentialEnvelope& envelope,
                                const std::optional<SessionRuntimeState>& session,
                                std::string_view expectedUserId = {});

private:
    /// Gives the result that ends the restore, or nothing when it goes on with the migrated `envelope`.
    std::optional<SessionBootstrapResult> TryMigrateLegacy(const std::string& expectedUserId,
                                                           std::optional<SessionCredentialEnvelope>& envelope);
    Task<SessionBootstrapResult> RefreshAsync(SessionCredentialEnvelope record, SessionRuntimeState expired);
    SessionBootstrapResult DiscardLegacy(std::string reason);
    SessionBootstrapResult RequireAuthentication(std::string reason);

    std::shared_ptr<ISessionCredentialStore> store;
    std::shared_ptr<ILegacySessionCredentialSource> legacySource;
    std::shared_ptr<ISessionLifecycleClient> client;
    std::shared_ptr<ISessionClock> clock;
};
