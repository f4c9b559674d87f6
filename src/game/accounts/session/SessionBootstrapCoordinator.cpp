/*
 * Turns stored tokens into a start-up outcome. `RestoreAsync` reads the store, falls back to the
 * legacy tokens when it yields no record, then checks the identity and the expiry times, and calls
 * `RefreshAsync` when just the auth token has run out. Credentials found unusable are cleared on
 * the way to a login, while temporary failures end in `OfflineLocked` and leave the stored ones in
 * place for another try.
 */
#include "game/accounts/session/SessionBootstrapCoordinator.h"

#include <array>

namespace {

using Outcome = SessionBootstrapOutcome;
using Result = SessionBootstrapResult;

Result LoginNeeded(std::string reason) {
    return {Outcome::AuthenticationRequired, std::nullopt, std::move(reason)};
}

}  // namespace

std::string_view NameOf(SessionBootstrapOutcome outcome) {
    // The position in this list is the enum's numeric value, so a new outcome must be added at the
    // same place in both. `at` throws for a value beyond the list.
    constexpr std::array kNames = {"Restored", "Refreshed", "FirstLaunch", "AuthenticationRequired", "OfflineLocked"};
    return kNames.at(static_cast<size_t>(outcome));
}

SessionBootstrapCoordinator::SessionBootstrapCoordinator(std::shared_ptr<ISessionCredentialStore> store,
                                                         std::shared_ptr<ISessionLifecycleClient> client,
                                                         std::shared_ptr<ISessionClock> clock,
                                                         std::shared_ptr<ILegacySessionCredentialSource> legacySource)
    : store(std::move(store)),
      legacySource(std::move(legacySource)),
      client(std::move(client)),
      clock(clock ? std::move(clock) : std::make_shared<SystemSessionClock>()) {
    // `this->` is needed: the parameters of the same name were moved from above and are null by
    // now.
    if (!this->store) throw std::invalid_argument("store");
    if (!this->client) throw std::invalid_argument("client");
}

Task<Result> SessionBootstrapCoordinator::RestoreAsync(std::string expectedUserId) {
    auto [status, record] = store->Read();
    const bool corrupt = status == SessionCredentialReadStatus::Corrupt;
    // A damaged record is removed before the legacy tokens are tried, so they can still save the
    // session.
    if (corrupt) store->Clear();
    // When this gives no result, `record` is filled, either from the store or by the migration,
    // and may be dereferenced below. After a corrupt record, `FirstLaunch` is replaced by a login
    // request, because this device did hold a session.
    if (const auto result = record ? std::nullopt : TryMigrateLegacy(expectedUserId, record)) {
        co_return corrupt && result->Outcome == Outcome::FirstLaunch
            ? LoginNeeded("Stored session envelope is corrupt.")
            : *result;
    }

    const auto restored = client->Restore(record->authToken, record->refreshToken);
    if (!IdentityMatches(*record, restored)) {
        co_return RequireAuthentication("Stored session identity is invalid or mismatched.");
    }
    const int64_t now = clock->UtcNowUnixSeconds();
    // The auth token is checked first, so a valid one is enough whatever the refresh token's
    // state. With auth expiring at 1000 and refresh at 5000, a clock of 500 restores, 2000
    // refreshes and 6000 asks for a login.
    if (!restored->IsAuthExpired(now)) co_return Result{Outcome::Restored, restored, "Stored auth token is valid."};
    if (restored->IsRefreshExpired(now)) co_return RequireAuthentication("Auth and refresh tokens are expired.");
    co_return co_await RefreshAsync(*record, *restored);
}

Task<Result> SessionBootstrapCoordinator::RefreshAsync(SessionCredentialEnvelope record, SessionRuntimeState expired) {
    const SessionRefreshAttempt attempt = co_await client->RefreshAsync(expired);
    if (attempt.Status == SessionRefreshAttemptStatus::CredentialsExpired) {
        co_return RequireAuthentication("Refresh token was rejected or revoked.");
    }
    // A refreshed session for another user, or an incomplete one, is treated like an outage: its
    // tokens are not stored and the old record stays.
    if (attempt.Status != SessionRefreshAttemptStatus::Success || !IdentityMatches(record, attempt.Session)) {
        co_return Result{Outcome::OfflineLocked, expired,
                         attempt.Error.empty() ? "Session refresh is temporarily unavailable." : attempt.Error};
    }
    // Dereferencing is valid because `IdentityMatches` has already required a complete session.
    // The creation time is carried over from the old record, so a refresh does not reset it.
    if (!store->Write(*CreateEnvelope(*attempt.Session, record.createdAtUnixSeconds))) {
        co_return Result{Outcome::OfflineLocked, attempt.Session, "Refreshed tokens could not be persisted."};
    }
    co_return Result{Outcome::Refreshed, attempt.Session, "Expired auth token refreshed silently."};
}

std::optional<Result> SessionBootstrapCoordinator::TryMigrateLegacy(
    const std::string& expectedUserId, std::optional<SessionCredentialEnvelope>& envelope) {
    if (!legacySource || !legacySource->HasAnyToken()) {
        return Result{Outcome::FirstLaunch, std::nullopt, "No stored session exists."};
    }
    const auto pair = legacySource->TryReadPair();
    if (!pair) return DiscardLegacy("Legacy token storage contains a partial pair.");
    const auto session = client->Restore(pair->authToken, pair->refreshToken);
    if (!session || !session->IsComplete()) return DiscardLegacy("Legacy tokens are unreadable.");
    // Unlike the other refusals, this one keeps the legacy tokens, so a later start that expects
    // their owner can still take them over.
    if (!expectedUserId.empty() && expectedUserId != session->UserId) {
        return LoginNeeded("Legacy tokens do not match the expected account identity.");
    }
    const int64_t now = clock->UtcNowUnixSeconds();
    // Both must be expired to give up. With just the auth token expired, the migration goes on and
    // `RestoreAsync` refreshes the session afterwards.
    if (session->IsAuthExpired(now) && session->IsRefreshExpired(now)) {
        return DiscardLegacy("Legacy tokens are fully expired.");
    }

    const auto migrated = CreateEnvelope(*session, now);
    if (!store->Write(*migrated)) {
        return Result{Outcome::OfflineLocked, session, "Legacy tokens could not be migrated to durable storage."};
    }
    envelope = migrated;
    // Cleared after the write has succeeded; in the other order, a failed write would lose the
    // session's last copy.
    legacySource->Clear();
    return std::nullopt;
}

Result SessionBootstrapCoordinator::DiscardLegacy(std::string reason) {
    if (legacySource) legacySource->Clear();
    return LoginNeeded(std::move(reason));
}

Result SessionBootstrapCoordinator::RequireAuthentication(std::string reason) {
    // Both places are emptied. If the legacy tokens stayed, the next start would find no record
    // and migrate them again.
    store->Clear();
    return DiscardLegacy(std::move(reason));
}

std::optional<SessionCredentialEnvelope> SessionBootstrapCoordinator::CreateEnvelope(const SessionRuntimeState& session,
                                                                                     int64_t createdAtUnixSeconds) {
    if (!session.IsComplete()) return std::nullopt;
    // `IsComplete` demands a creation time above 0, and an envelope with 0 would be refused on
    // serialization. The device's clock is used here, since a static method can't reach the
    // injected one.
    if (createdAtUnixSeconds < 1) createdAtUnixSeconds = SystemSessionClock().UtcNowUnixSeconds();
    return SessionCredentialEnvelope{1, session.UserId, session.AuthToken, session.RefreshToken, createdAtUnixSeconds};
}

bool SessionBootstrapCoordinator::IdentityMatches(const SessionCredentialEnvelope& envelope,
                                                  const std::optional<SessionRuntimeState>& session,
                                                  std::string_view expectedUserId) {
    return envelope.IsComplete() && session && session->IsComplete() && envelope.userId == session->UserId &&
           (expectedUserId.empty() || expectedUserId == session->UserId);
}
