/*
 * Implements the account calls on top of the user and session stores and two token signers, one
 * for auth tokens and one for refresh tokens. A sign-in finds or creates the user, writes a
 * session row and answers with a token pair that names this row. A refresh exchanges the pair, and
 * calls that need a session pass through Check, which asks the stores again whether the token's
 * user and session still stand. Handlers rely on the transaction that their caller opens, except
 * the two that hash passwords: these open short ones of their own, so that the slow hashing holds
 * none.
 */
#include "server/backend/api/AccountApi.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/store/Database.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr std::size_t kMaxEmailBytes = 255;
constexpr std::size_t kMinPasswordLength = 8;
constexpr char kSessionInvalid[] = "The session is invalid or has expired.";
/// How long a used refresh token still works: two refreshes at once, or a restart that kept the previous pair, then
/// sign nobody out.
constexpr std::int64_t kRefreshGraceSeconds = 60;

struct EmailLogin {
    std::string email;
    std::string password;
};

bool IsAddress(std::string_view email) {
    const std::size_t at = email.find('@');
    const std::size_t dot = email.rfind('.');
    if (std::ranges::count(email, '@') != 1 || email.find(' ') != std::string_view::npos) return false;
    return at > 0 && dot != std::string_view::npos && dot > at + 1 && dot + 1 < email.size();
}

EmailLogin ReadEmailLogin(const Call& call) {
    EmailLogin login{body::Text(call.body, "email"), body::Text(call.body, "password")};
    RequireName("email address", login.email, kMaxEmailBytes);
    if (!IsAddress(login.email)) throw BackendError::Invalid("The email address is not valid.");
    if (Text::Length(login.password) < kMinPasswordLength) {
        throw BackendError::Invalid("The password must have at least 8 characters.");
    }
    return login;
}

std::string ReadDeviceId(const Call& call) {
    std::string deviceId = body::Text(call.body, "id");
    RequireName("device id", deviceId);
    return deviceId;
}

// Only the literal "false" forbids a new account; a missing parameter or another value allows it.
void RequireCreation(const Call& call) {
    if (call.Parameter("create") == "false") throw BackendError::NotFound("No such account.");
}

}  // namespace

// AccountApi keeps references to both arguments, so they must outlive it.
AccountApi::AccountApi(Database& database, const BackendOptions& options)
    : database(database),
      options(options),
      accounts(database),
      sessions(database),
      signUps(options.signUps),
      authTokens(database, "auth"),
      refreshTokens(database, "refresh") {
    accounts.DateUnknownCreations(options.clock().ticks);
}

// The handlers are bound to this object, so it must stay in place as long as the routes are used.
// The trailing true marks calls that hash a password, which BackendApi::Handle runs without a
// transaction around them.
void AccountApi::AddRoutes(std::vector<Route>& routes) {
    const auto to = [this](auto handler) { return std::bind_front(handler, this); };
    constexpr auto kServerKey = Route::Access::ServerKey;
    routes.push_back({"POST", "/v2/account/authenticate/device", to(&AccountApi::SignInWithDevice), kServerKey});
    routes.push_back({"POST", "/v2/account/authenticate/email", to(&AccountApi::SignInWithEmail), kServerKey, true});
    routes.push_back({"POST", "/v2/account/session/refresh", to(&AccountApi::Refresh), kServerKey});
    routes.push_back({"GET", "/v2/account", to(&AccountApi::Read)});
    routes.push_back({"PUT", "/v2/account", to(&AccountApi::Rename)});
    routes.push_back({"DELETE", "/v2/account", to(&AccountApi::Delete)});
    routes.push_back({"POST", "/v2/account/link/email", to(&AccountApi::LinkEmail), Route::Access::Session, true});
    routes.push_back({"POST", "/v2/account/link/device", to(&AccountApi::LinkDevice)});
    routes.push_back({"POST", "/v2/session/logout", to(&AccountApi::Logout)});
}

AccountApi::Caller AccountApi::Authenticate(std::string_view token, DateTime now) {
    const Bearer bearer = Check(authTokens, token, now);
    return {bearer.user.id, bearer.claims.sessionId};
}

// Runs inside the transaction of BackendApi::Handle, so the new user, its device and its session
// are committed with the call.
json AccountApi::SignInWithDevice(const Call& call) {
    const std::string deviceId = ReadDeviceId(call);
    if (const auto known = accounts.FindByDevice(deviceId)) return NewSession(*known, false, call.now);
    RequireCreation(call);
    const UserRow user = CreateUser(call);
    accounts.AddDevice(user.id, deviceId);
    return NewSession(user, true, call.now);
}

json AccountApi::SignInWithEmail(const Call& call) {
    const EmailLogin login = ReadEmailLogin(call);
    // The reading transaction ends with the lambda, before the slow password check begins.
    const auto known = [&] {
        const Transaction reading(database);
        return accounts.FindByEmail(login.email);
    }();
    if (known) {
        if (!PasswordMatches(known->passwordHash, login.password)) {
            throw BackendError::Unauthenticated("The password is wrong.");
        }
        // Comes after the password check, because a remembered device counts as one that knows the
        // password when BackendApi::Admit asks.
        RememberDevice(call, known->id);
        return NewSession(*known, false, call.now);
    }

    RequireCreation(call);
    // Hashed before the transaction opens, so that other writers do not wait for it. User,
    // address, device and session then share one commit, and a failure on the way leaves no
    // account without its login.
    const std::string hash = HashPassword(login.password, options.passwordCost);
    Transaction transaction(database);
    const UserRow user = CreateUser(call);
    accounts.SetEmail(user.id, login.email, hash);
    RememberDevice(call, user.id);
    json session = NewSession(user, true, call.now);
    transaction.Commit();
    return session;
}

// A refresh token works once, and for a minute after; the session it belongs to never outlives its first expiry.
json AccountApi::Refresh(const Call& call) {
    const auto [user, claims] = Check(refreshTokens, body::Text(call.body, "token"), call.now);
    // A token without a session id has no generation to compare, so its bearer moves over to a
    // named session.
    if (claims.sessionId.empty()) return NewSession(user, false, call.now);
    std::optional<SessionRow> session = sessions.Find(claims.sessionId);
    if (!session) throw BackendError::Unauthenticated(kSessionInvalid);
    const std::int64_t now = call.now.UnixSeconds();
    // With the stored generation at 5, a token of generation 5 rotates the session. One of
    // generation 4 gets tokens for generation 5 without another rotation, until previousUntil has
    // passed; 3 or 6 is refused. A rotation at second 1000 passes 1060 as the end of that grace.
    if (claims.generation == session->generation) {
        session = sessions.Rotate(*session, now + kRefreshGraceSeconds);
    } else if (claims.generation != session->generation - 1 || now > session->previousUntil) {
        throw BackendError::Unauthenticated(kSessionInvalid);
    }
    return SessionTokens(user, *session, false, call.now);
}

json AccountApi::Read(const Call& call) {
    // Authenticate has just found this user in the same transaction, so the row is there.
    const UserRow user = accounts.Find(call.userId).value();
    json devices = json::array();
    for (const std::string& digest : accounts.DeviceDigests(user.id)) devices.push_back({{"id", digest}});
    return {{"user", {{"id", user.id}, {"username", user.username}}}, {"email", user.email}, {"devices", devices}};
}

// Tokens signed earlier still carry the old username until they are refreshed. That does no harm
// to the calls here, since Check looks the user up by id and takes the name from the row.
json AccountApi::Rename(const Call& call) {
    const std::string username = body::Text(call.body, "username");
    RequireName("username", username);
    accounts.Rename(call.userId, username);
    return json::object();
}

// No token needs to be ended here: Check finds no user for them any more and refuses them.
json AccountApi::Delete(const Call& call) {
    accounts.Delete(call.userId);
    return json::object();
}

// A guest links a first address freely. Changing an address or a password takes the current password, and ends every
// other session of the account; linking the own address with its own password again changes nothing.
json AccountApi::LinkEmail(const Call& call) {
    const EmailLogin login = ReadEmailLogin(call);
    const auto user = [&] {
        const Transaction reading(database);
        return accounts.Find(call.userId);
    }();
    // This route has no transaction around it, so the account may have been deleted since the call
    // was authenticated.
    if (!user) throw BackendError::Unauthenticated(kSessionInvalid);
    const bool hadEmail = !user->email.empty();
    if (hadEmail) {
        // Repeating the present address and password needs no current_password, and returns before
        // any session is ended.
        if (Text::EqualsIgnoreCase(user->email, login.email) && PasswordMatches(user->passwordHash, login.password)) {
            return json::object();
        }
        if (!PasswordMatches(user->passwordHash, body::Text(call.body, "current_password"))) {
            throw BackendError::Unauthenticated("The current password is wrong.");
        }
    }
    const std::string hash = HashPassword(login.password, options.passwordCost);
    Transaction transaction(database);
    // Looked up a second time because the password check and the hashing ran outside a
    // transaction, and the account may have gone meanwhile.
    if (!accounts.Find(call.userId)) throw BackendError::Unauthenticated(kSessionInvalid);
    accounts.SetEmail(call.userId, login.email, hash);
    // Shares the commit with SetEmail, so a new password is not stored while the sessions opened
    // under the old one live on. A guest's first link leaves the other sessions alone.
    if (hadEmail) sessions.EndAllBut(call.userId, call.sessionId);
    transaction.Commit();
    return json::object();
}

json AccountApi::LinkDevice(const Call& call) {
    accounts.AddDevice(call.userId, ReadDeviceId(call));
    return json::object();
}

// Ends the sessions of the two tokens, where they are the caller's.
json AccountApi::Logout(const Call& call) {
    const std::int64_t now = call.now.UnixSeconds();
    // Each token is checked by its own signer, and both are handled because they may name
    // different sessions. One that fails the check or belongs to another user is skipped, and the
    // call still succeeds.
    for (const auto& [signer, name] : {std::pair{&authTokens, "token"}, std::pair{&refreshTokens, "refresh_token"}}) {
        const auto claims = signer->Verify(body::Text(call.body, name), now);
        if (!claims || claims->userId != call.userId) continue;
        // Such tokens name no session that could be ended singly, so they are ended for the user
        // as a group.
        if (claims->sessionId.empty()) {
            sessions.EndUnnamedTokens(call.userId);
        } else {
            sessions.End(claims->sessionId);
        }
    }
    return json::object();
}

/// Refuses a forged or expired token, a deleted user's, and one of a session that has ended.
AccountApi::Bearer AccountApi::Check(const TokenSigner& signer, std::string_view token, DateTime now) {
    const auto claims = signer.Verify(token, now.UnixSeconds());
    // User and session are read in one transaction, so both answers come from the same state of
    // the database.
    const Transaction reading(database);
    auto user = claims ? accounts.Find(claims->userId) : std::nullopt;
    // Covers a token that failed verification as well as a missing user, so claims is set from
    // here on. The refusals in this method share one text, which does not tell the client which
    // check failed.
    if (!user) throw BackendError::Unauthenticated(kSessionInvalid);
    if (claims->sessionId.empty()) {
        if (!sessions.AcceptsUnnamedTokens(user->id)) throw BackendError::Unauthenticated(kSessionInvalid);
    } else {
        const auto session = sessions.Find(claims->sessionId);
        // The session must also belong to the token's user; that it exists is not enough.
        if (!session || session->userId != user->id) throw BackendError::Unauthenticated(kSessionInvalid);
    }
    return {std::move(*user), *claims};
}

void AccountApi::RememberDevice(const Call& call, const std::string& userId) {
    const std::string deviceId = body::Text(call.body, "device");
    if (deviceId.empty()) return;
    RequireName("device id", deviceId);
    // Opens its own transaction because a sign-in to a known account has none at this point. For a
    // new account it nests in the one that creates the user.
    Transaction transaction(database);
    accounts.RememberPasswordDevice(userId, deviceId);
    transaction.Commit();
}

UserRow AccountApi::CreateUser(const Call& call) {
    const std::string username = call.Parameter("username");
    if (!username.empty()) RequireName("username", username);
    // Taken after the name check, so that a refused username does not use up part of the address's
    // share of new accounts.
    signUps.Take(call.address, call.now.UnixSeconds());
    return accounts.Create(username, call.now.ticks);
}

json AccountApi::NewSession(const UserRow& user, bool created, DateTime now) {
    Transaction transaction(database);
    // The session's end is fixed here: with the default 365 days, a sign-in at second
    // 1,700,000,000 gives 1,731,536,000. Later refresh tokens copy this expiry instead of starting
    // a new one.
    const SessionRow session = sessions.Create(user.id, now.UnixSeconds() + options.refreshTokenLifetime.count());
    transaction.Commit();
    return SessionTokens(user, session, created, now);
}

// The auth token's expiry counts from now, the refresh token's is the session's. Only the refresh
// token carries the generation, which Refresh compares with the stored one.
json AccountApi::SessionTokens(const UserRow& user, const SessionRow& session, bool created, DateTime now) const {
    const TokenClaims auth{user.id, user.username, now.UnixSeconds() + options.tokenLifetime.count(), session.id};
    const TokenClaims refresh{user.id, user.username, session.expiresAt, session.id, session.generation};
    return {{"created", created}, {"token", authTokens.Sign(auth)}, {"refresh_token", refreshTokens.Sign(refresh)}};
}

}  // namespace backend
