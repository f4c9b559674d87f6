#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "net/backend/Session.h"

namespace backend {
class Client;
}
class ILegacySessionCredentialSource;
class ISessionCredentialStore;
struct SessionBootstrapResult;

/// Owns the backend client and the current session. Read both here at each use and keep neither: a sign-out, or a
/// refused refresh, can end the session during any wait.
class NakamaSessionHolder {
public:
    /// Null while nobody is signed in.
    static backend::SessionPtr Session();
    static void SetSession(backend::SessionPtr session);
    /// The signed-in user's id; empty while nobody is signed in.
    static std::string UserId();

    /// Null until the sign-in controller has made it.
    static std::shared_ptr<backend::Client> NakamaClient();
    /// Without a store or a legacy source, the game's own are used.
    static void ConfigureClient(std::shared_ptr<backend::Client> client,
                                std::shared_ptr<ISessionCredentialStore> store = nullptr,
                                std::shared_ptr<ILegacySessionCredentialSource> legacySource = nullptr);

    static bool HasStoredCredentials();
    /// Continues the stored session, if there is one, and holds it.
    static Task<SessionBootstrapResult> RestoreSessionAsync(std::string expectedUserId);
    /// True when the session was refreshed and its new tokens are stored. Calls run one after another.
    static Task<bool> RefreshSessionAsync();
    /// Stores the held session's tokens. A failure is logged.
    static bool SaveTokens();

    /// Drops the session, and leaves its stored tokens.
    static void DetachSession();
    /// Drops the session and every stored form of its tokens.
    static void ClearTokens();

    /// Takes over a session that the client refreshed by itself.
    static void OnSessionUpdated(backend::SessionPtr updatedSession);
};
