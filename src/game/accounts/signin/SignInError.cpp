/*
 * Maps exceptions from sign-in requests to the SignInError shown to the player. Both mappers test
 * for network failures first, then use the backend's status, and search the error text for what
 * the status does not tell apart. What fits no case becomes kServerError.
 */
#include "game/accounts/signin/SignInError.h"

#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"
#include "net/wire/backend/BackendError.h"

namespace SignInErrors {
namespace {

constexpr int kHttpRequestTimeout = 408;

const backend::BackendError* AsBackendError(const std::exception& error) {
    return dynamic_cast<const backend::BackendError*>(&error);
}

bool Says(const std::exception& error, std::string_view words) {
    return Text::ContainsIgnoreCase(error.what(), words);
}

SignInError OfRefusedPassword(const std::exception& error) {
    const bool tooShort = Says(error, "at least 8") || Says(error, "minimum") || Says(error, "too short");
    return tooShort ? kPasswordMin : kPasswordInvalid;
}

}  // namespace

bool ContainsNetworkException(const std::exception& error) {
    if (const auto* failure = AsBackendError(error)) {
        // A status of 0 or below counts as no answer, as does 408; a 503 does not.
        return failure->httpStatus <= 0 || failure->httpStatus == kHttpRequestTimeout;
    }
    try {
        // Returns normally when nothing is nested; otherwise the cause is examined in turn, so a
        // wrapped BackendError is found at any depth.
        std::rethrow_if_nested(error);
    } catch (const std::exception& cause) {
        return ContainsNetworkException(cause);
    }
    return dynamic_cast<const FileError*>(&error) != nullptr;
}

SignInError OfLoginRequest(const std::exception& error) {
    if (ContainsNetworkException(error)) return kOffline;
    const auto* refusal = AsBackendError(error);
    if (!refusal) return kServerError;
    if (refusal->grpcCode == backend::GrpcCode::ResourceExhausted) return kTooManyAttempts;
    if (refusal->IsNotFound()) return kAccountNotFound;
    if (refusal->IsUnauthenticated()) return kWrongPassword;
    return refusal->IsInvalid() ? OfRefusedPassword(error) : kServerError;
}

SignInError OfSignUpRequest(const std::exception& error, bool creatingEmailCredential) {
    if (ContainsNetworkException(error)) return kOffline;
    const auto* refusal = AsBackendError(error);
    // With the flag set, an unauthenticated refusal ends as kEmailInUse; without it, the same
    // refusal goes on to the later tests.
    const bool taken = refusal && (refusal->IsTaken() || (creatingEmailCredential && refusal->IsUnauthenticated()));
    // The text is searched too, which also covers exceptions that are not a BackendError.
    if (taken || Says(error, "already in use") || Says(error, "already exists")) return kEmailInUse;
    if (refusal && refusal->grpcCode == backend::GrpcCode::ResourceExhausted) return kTooManyAttempts;
    if (!refusal || !refusal->IsInvalid()) return kServerError;
    return Says(error, "email") ? kInvalidEmail : OfRefusedPassword(error);
}

}  // namespace SignInErrors
