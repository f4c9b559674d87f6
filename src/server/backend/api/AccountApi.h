#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/backend/api/Route.h"
#include "server/backend/store/AccountStore.h"
#include "server/backend/store/TokenSigner.h"

namespace backend {

struct BackendOptions;

/// The calls under /v2/account: signing in, sessions and the account itself.
class AccountApi {
public:
    AccountApi(Database& database, const BackendOptions& options);

    void AddRoutes(std::vector<Route>& routes);

    /// The id of the user whom the auth token belongs to. Refuses a forged or expired token, and a deleted user's.
    std::string Authenticate(std::string_view token, DateTime now);

private:
    nlohmann::json SignInWithDevice(const Call& call);
    nlohmann::json SignInWithEmail(const Call& call);
    nlohmann::json Refresh(const Call& call);
    nlohmann::json Read(const Call& call);
    nlohmann::json Rename(const Call& call);
    nlohmann::json Delete(const Call& call);
    nlohmann::json LinkEmail(const Call& call);
    nlohmann::json LinkDevice(const Call& call);

    UserRow Bearer(const TokenSigner& signer, std::string_view token, DateTime now);
    UserRow CreateUser(const Call& call);
    nlohmann::json NewSession(const UserRow& user, bool created, DateTime now) const;

    Database& database;
    const BackendOptions& options;
    AccountStore accounts;
    TokenSigner authTokens;
    TokenSigner refreshTokens;
};

}  // namespace backend
