/*
 * Converts backend sessions into plain SessionRuntimeState values, either from stored tokens or
 * from a refresh. Restore and RefreshAsync share FromSession, which maps a null backend session to
 * an empty optional. A caught BackendError is sorted by Classify and wrapped by Failure, so
 * callers branch on the attempt's status.
 */
#include "game/accounts/session/SessionLifecycleClient.h"

#include "net/backend/Client.h"

namespace {

using Status = SessionRefreshAttemptStatus;

constexpr int kForbidden = 403;

SessionRefreshAttempt Failure(Status status, std::string error) {
    return {status, std::nullopt, std::move(error)};
}

Status Classify(const backend::BackendError& error) {
    // Tested first, so an unauthenticated or 403 answer counts as expired credentials even when
    // the error is also transient.
    if (error.IsUnauthenticated() || error.httpStatus == kForbidden) return Status::CredentialsExpired;
    return error.IsTransient() ? Status::TransientFailure : Status::PermanentFailure;
}

}  // namespace

NakamaSessionLifecycleClient::NakamaSessionLifecycleClient(std::shared_ptr<backend::Client> client)
    : client(std::move(client)) {
    // The parameter has been moved from by now, so the check must go through this-> to reach the
    // member it shadows.
    if (!this->client) throw std::invalid_argument("client");
}

std::optional<SessionRuntimeState> NakamaSessionLifecycleClient::FromSession(const backend::SessionPtr& nativeSession) {
    if (!nativeSession) return std::nullopt;
    return SessionRuntimeState{nativeSession->userId,           nativeSession->authToken,
                               nativeSession->refreshToken,     nativeSession->authExpiresAt,
                               nativeSession->refreshExpiresAt, nativeSession};
}

std::optional<SessionRuntimeState> NakamaSessionLifecycleClient::Restore(const std::string& authToken,
                                                                         const std::string& refreshToken) {
    return FromSession(backend::Session::FromTokens(authToken, refreshToken));
}

Task<SessionRefreshAttempt> NakamaSessionLifecycleClient::RefreshAsync(SessionRuntimeState session) {
    if (!session.NativeSession) {
        co_return Failure(Status::PermanentFailure, "A native Nakama session is required for refresh.");
    }
    try {
        const auto refreshed = FromSession(co_await client->Refresh(session.NativeSession));
        // Success needs a user id and both tokens; a null or partial answer becomes
        // PermanentFailure.
        if (refreshed && refreshed->IsComplete()) co_return SessionRefreshAttempt{Status::Success, refreshed};
        co_return Failure(Status::PermanentFailure, "Nakama returned an incomplete refreshed session.");
    } catch (const backend::BackendError& error) {
        co_return Failure(Classify(error), error.what());
    }
}
