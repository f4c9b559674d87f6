/*
 * Holds the one current backend session and keeps it in step with the stored credentials. A
 * session arrives by restore, sign-in, refresh or an update from the client, and goes through
 * Hold, which also lifts an earlier refusal. SaveTokens writes it to the credential store, and
 * refreshes run one after another so that each starts from the latest tokens. A refused session
 * stays in memory to name its user but is no longer handed out. ConfigureClient has to run before
 * a restore or a refresh can succeed.
 */
#include "game/accounts/NakamaSessionHolder.h"

#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/accounts/lifecycle/LegacyDisplayNameMigration.h"
#include "game/accounts/session/SessionBootstrapCoordinator.h"
#include "game/playerdata/DataHandler.h"
#include "net/backend/Client.h"
#include "net/backend/Endpoint.h"

namespace {

/// Tells the data store, which must exist before any session does, whom it saves for.
void AnswerTheDataStore() {
    DataHandler::accounts = {.signedInUserId = &NakamaSessionHolder::UserId,
                             .sessionRefused = &NakamaSessionHolder::IsSessionRefused,
                             .cloudSyncCompleted = &LegacyDisplayNameMigrationRuntime::TryStartForActiveSession};
}

struct Holder : Referable {
    Holder() { AnswerTheDataStore(); }

    std::shared_ptr<ISessionCredentialStore> credentialStore = SessionCredentialStoreFactory::Create();
    std::shared_ptr<ILegacySessionCredentialSource> legacyCredentialSource =
        std::make_shared<LegacyPreferenceSessionCredentialSource>();
    // Gates OnSessionUpdated. Configuring a client or saving tokens opens it; detaching, clearing
    // or a refusal closes it, so that a late update cannot bring back a session that was given up.
    bool sessionUpdatesEnabled = false;
    backend::SessionPtr session;
    bool refused = false;  ///< the backend no longer takes `session`
    std::shared_ptr<backend::Client> client;
    // The end of the queue of refreshes, which the next one waits for.
    Task<bool> lastRefresh;
};

RunLocal<Holder> holder;

void Hold(backend::SessionPtr session) {
    holder->session = std::move(session);
    holder->refused = false;
}

// Clears both stores so that the next start finds nothing to restore, but leaves the session in
// place: UserId still answers, while Session gives null and IsSessionRefused gives true.
void ForgetRefusedSession() {
    Log::Warning("[NakamaSessionHolder] The backend no longer takes this session: the next start asks for a sign-in.");
    holder->sessionUpdatesEnabled = false;
    holder->credentialStore->Clear();
    holder->legacyCredentialSource->Clear();
    holder->refused = true;
}

Task<bool> Refresh() {
    const auto current = NakamaSessionLifecycleClient::FromSession(holder->session);
    if (!holder->client || !current || holder->refused) co_return false;
    // A refresh token already past its time is not sent; the session is treated as refused at
    // once.
    if (current->IsRefreshExpired(SystemSessionClock().UtcNowUnixSeconds())) {
        ForgetRefusedSession();
        co_return false;
    }

    const SessionRefreshAttempt attempt = co_await NakamaSessionLifecycleClient(holder->client).RefreshAsync(*current);
    // The player may have signed out meanwhile, or in as someone else: then the answer is no longer ours to act on.
    if (NakamaSessionHolder::UserId() != current->UserId) co_return false;
    if (attempt.Status == SessionRefreshAttemptStatus::CredentialsExpired) ForgetRefusedSession();
    // A success for another user is not accepted either, as its tokens would end up under the
    // wrong player.
    if (attempt.Status != SessionRefreshAttemptStatus::Success || attempt.Session->UserId != current->UserId) {
        co_return false;
    }
    Hold(attempt.Session->NativeSession);
    // True means refreshed and stored. If the write fails, the new session is still held for this
    // run, but the caller gets false.
    co_return NakamaSessionHolder::SaveTokens();
}

// Takes the earlier task by value, since RefreshSessionAsync overwrites lastRefresh with the new
// one. Of two calls made together, the second waits for the first and then refreshes with the
// tokens that the first one stored, not with those it has used.
Task<bool> RefreshAfter(Task<bool> previous) {
    try {
        if (!previous.IsDone()) co_await previous;
    } catch (const std::exception&) {
        // That failure belongs to the previous caller.
    }
    co_return co_await Refresh();
}

}  // namespace

std::string NakamaSessionHolder::BackendName() {
    const Settings& settings = Settings::Current();
    return settings.privateBackend ? "" : BackendNameOf(settings.backendAddress);
}

// Reduces an address to a form that can be compared. One that does not parse is returned trimmed
// instead of throwing, so a mistyped backend still has a name.
std::string NakamaSessionHolder::BackendNameOf(std::string_view address) {
    const std::string trimmed = Text::Trim(address);
    if (trimmed.empty()) return "";
    try {
        const backend::Endpoint endpoint = backend::Endpoint::Parse(trimmed);
        return (endpoint.secure ? "https://" : "") + endpoint.Authority();
    } catch (const std::invalid_argument&) {
        return trimmed;
    }
}

backend::SessionPtr NakamaSessionHolder::Session() {
    return holder->refused ? nullptr : holder->session;
}

void NakamaSessionHolder::SetSession(backend::SessionPtr session) {
    Hold(std::move(session));
}

bool NakamaSessionHolder::IsSessionRefused() {
    return holder->session && holder->refused;
}

// Answers for a refused session too, so progress keeps its owner after the backend has stopped
// taking the session.
std::string NakamaSessionHolder::UserId() {
    return holder->session ? holder->session->userId : "";
}

std::shared_ptr<backend::Client> NakamaSessionHolder::NakamaClient() {
    return holder->client;
}

void NakamaSessionHolder::ConfigureClient(std::shared_ptr<backend::Client> client,
                                          std::shared_ptr<ISessionCredentialStore> store,
                                          std::shared_ptr<ILegacySessionCredentialSource> legacySource) {
    if (!client) throw std::invalid_argument("client");
    // The old client must be unsubscribed before it is replaced, or its updates would still reach
    // this holder. The held session itself is left as it is.
    if (holder->client) holder->client->sessionUpdated.Remove(*holder);
    holder->client = std::move(client);
    holder->credentialStore = store ? std::move(store) : SessionCredentialStoreFactory::Create();
    holder->legacyCredentialSource =
        legacySource ? std::move(legacySource) : std::make_shared<LegacyPreferenceSessionCredentialSource>();
    holder->sessionUpdatesEnabled = true;
    holder->client->sessionUpdated.Add(*holder, &OnSessionUpdated);
}

// Tells that something is stored, not that it still works; the restore finds that out.
bool NakamaSessionHolder::HasStoredCredentials() {
    return holder->credentialStore->Read().Status == SessionCredentialReadStatus::Success ||
           holder->legacyCredentialSource->HasAnyToken();
}

Task<SessionBootstrapResult> NakamaSessionHolder::RestoreSessionAsync(std::string expectedUserId) {
    if (!holder->client) {
        co_return SessionBootstrapResult{SessionBootstrapOutcome::AuthenticationRequired, std::nullopt,
                                         "Nakama client is not configured."};
    }
    SessionBootstrapCoordinator coordinator(holder->credentialStore,
                                            std::make_shared<NakamaSessionLifecycleClient>(holder->client), nullptr,
                                            holder->legacyCredentialSource);
    const SessionBootstrapResult result = co_await coordinator.RestoreAsync(expectedUserId);
    // A restore without a session also replaces whatever was held before, leaving null.
    Hold(result.Session ? result.Session->NativeSession : nullptr);
    co_return result;
}

Task<bool> NakamaSessionHolder::RefreshSessionAsync() {
    return holder->lastRefresh = RefreshAfter(holder->lastRefresh);
}

bool NakamaSessionHolder::SaveTokens() {
    const auto state = NakamaSessionLifecycleClient::FromSession(holder->session);
    if (!state) {
        Log::Warning("[NakamaSessionHolder] SaveTokens called with null Session.");
        return false;
    }
    if (!state->IsComplete()) {
        Log::Error("[NakamaSessionHolder] Refusing to persist an incomplete token pair.");
        return false;
    }

    // The creation time survives a refresh. An envelope made at 1000 for "u7" keeps 1000 when "u7"
    // saves at 5000, whereas "u9" saving at 5000 gets 5000.
    const auto stored = holder->credentialStore->Read().Envelope;
    const bool sameUser = stored && stored->userId == state->UserId;
    const int64_t createdAt = sameUser ? stored->createdAtUnixSeconds : SystemSessionClock().UtcNowUnixSeconds();
    if (!holder->credentialStore->Write(*SessionBootstrapCoordinator::CreateEnvelope(*state, createdAt))) {
        Log::Error("[NakamaSessionHolder] Session tokens were not persisted.");
        return false;
    }
    // Cleared only after the write has succeeded, so that a failed write does not cost the player
    // the older copy of the login.
    holder->legacyCredentialSource->Clear();
    holder->sessionUpdatesEnabled = true;
    return true;
}

// Lets go of the session in memory but keeps the stored tokens, unlike ClearTokens, which erases
// both.
void NakamaSessionHolder::DetachSession() {
    Hold(nullptr);
    holder->sessionUpdatesEnabled = false;
}

void NakamaSessionHolder::ClearTokens() {
    holder->sessionUpdatesEnabled = false;
    holder->credentialStore->Clear();
    holder->legacyCredentialSource->Clear();
    Hold(nullptr);
}

void NakamaSessionHolder::OnSessionUpdated(backend::SessionPtr updatedSession) {
    if (!updatedSession || !holder->sessionUpdatesEnabled) return;
    // With no session held, any user's update is taken; otherwise the user must match. An accepted
    // session stays held even if storing it fails.
    if (holder->session && holder->session->userId != updatedSession->userId) {
        Log::Warning("[NakamaSessionHolder] Ignored a session update for a different user.");
        return;
    }
    Hold(std::move(updatedSession));
    if (!SaveTokens()) Log::Error("[NakamaSessionHolder] SDK session update persistence failed.");
}
