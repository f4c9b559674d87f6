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

/// Owns the backend client and the current session. Read both here at each use and keep neither: a sign-out can end
/// the session during any wait.
class NakamaSessionHolder {
public:
    /// Names the backend in use, so that what one backend issued is kept apart from another's: empty for the game's
    /// private server, else the address of the settings in a canonical form.
    static std::string BackendName();
    static std::string BackendNameOf(std::string_view address);

    /// Null while nobody is signed in, and while the account's session is refused.
    static backend::SessionPtr Session();
    static void SetSession(backend::SessionPtr session);
    /// The signed-in user's id, also while the session is refused; empty while nobody is signed in.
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
    ///
    /// When the backend refuses the session, or its refresh token has run out, its stored tokens are cleared, so that
    /// the next start asks for a sign-in. The account stays signed in until then, refused: its save slot goes on
    /// saving on this device, where dropping it would leave the slot without its owner, and nothing more is sent for
    /// it.
    static Task<bool> RefreshSessionAsync();
    static bool IsSessionRefused();
    /// Stores the held session's tokens. A failure is logged.
    static bool SaveTokens();

    /// Drops the session, and leaves its stored tokens.
    static void DetachSession();
    /// Drops the session and every stored form of its tokens.
    static void ClearTokens();

    /// Takes over a session that the client refreshed by itself.
    static void OnSessionUpdated(backend::SessionPtr updatedSession);
};
