#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/backend/api/Route.h"
#include "server/backend/api/SignUpThrottle.h"
#include "server/backend/store/AccountStore.h"
#include "server/backend/store/SessionStore.h"
#include "server/backend/store/TokenSigner.h"

namespace backend {

struct BackendOptions;

/// The calls under /v2/account: signing in, sessions and the account itself.
class AccountApi {
public:
    AccountApi(Database& database, const BackendOptions& options);

    void AddRoutes(std::vector<Route>& routes);

    struct Caller {
        std::string userId;
        std::string sessionId;
    };

    /// Whom the auth token belongs to. Refuses a forged or expired token, a deleted user's, and one of an ended
    /// session.
    Caller Authenticate(std::string_view token, DateTime now);

private:
    nlohmann::json SignInWithDevice(const Call& call);
    nlohmann::json SignInWithEmail(const Call& call);
    nlohmann::json Refresh(const Call& call);
    nlohmann::json Read(const Call& call);
    nlohmann::json Rename(const Call& call);
    nlohmann::json Delete(const Call& call);
    nlohmann::json LinkEmail(const Call& call);
    nlohmann::json LinkDevice(const Call& call);
    nlohmann::json Logout(const Call& call);

    struct Bearer {
        UserRow user;
        TokenClaims claims;
    };

    Bearer Check(const TokenSigner& signer, std::string_view token, DateTime now);
    UserRow CreateUser(const Call& call);
    /// Keeps the device that the sign-in names, if any, as one that knows the account's password.
    void RememberDevice(const Call& call, const std::string& userId);
    nlohmann::json NewSession(const UserRow& user, bool created, DateTime now);
    nlohmann::json SessionTokens(const UserRow& user, const SessionRow& session, bool created, DateTime now) const;

    Database& database;
    const BackendOptions& options;
    AccountStore accounts;
    SessionStore sessions;
    SignUpThrottle signUps;
    TokenSigner authTokens;
    TokenSigner refreshTokens;
};

}  // namespace backend
