/*
 * Leaves the current account and returns to the splash scene. SignOut first secures the active
 * save, then LeaveAccount clears the tokens, resets the provisional slot and, if wanted, rotates
 * the guest credential. If one of those steps fails, RestoreAfterFailedSignOut tries to put the
 * signed-in state back from the session that was kept. Only after they succeed is the server told
 * and the scene changed.
 */
#include "engine/platform/Preferences.h"
#include "game/accounts/Authentication.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/identity/GuestCredential.h"
#include "game/common/loading/PADLoader.h"
#include "game/playerdata/DataHandler.h"
#include "net/backend/Client.h"

namespace {

/// Whether the guest credential opens an account with an address. In doubt it is left alone, since rotating it would
/// orphan a guest.
Task<bool> ShouldRotateGuestCredentialAsync() {
    try {
        const auto session = co_await GuestCredential::FindSessionAsync();
        // A missing session gives false without asking the server; a found one gives true only if
        // its account has an address.
        co_return session && !(co_await NakamaSessionHolder::NakamaClient()->ReadAccount(session)).email.empty();
    } catch (const std::exception& error) {
        Log::Warning("[Authentication] Guest-credential probe failed — not rotating: {}", error.what());
        co_return false;
    }
}

/// Gives the reason when it fails.
std::optional<std::string> LeaveAccount(DataHandler& store, bool rotate) {
    try {
        NakamaSessionHolder::ClearTokens();
    } catch (const std::exception& error) {
        return fmt::format("the stored session could not be cleared: {}", error.what());
    }
    if (!store.ResetProvisionalSaveSlot()) return "the provisional slot could not be reset";
    try {
        // Rotation comes last, so a failure in an earlier step leaves the guest credential as it
        // was.
        if (rotate) GuestCredential::Rotate();
    } catch (const std::exception& error) {
        return fmt::format("the guest credential could not be rotated: {}", error.what());
    }
    return std::nullopt;
}

void RestoreAfterFailedSignOut(DataHandler& store, const backend::SessionPtr& signingOutSession,
                               std::string_view reason) {
    Log::Error("[Authentication] Sign out blocked because {}.", reason);
    if (!signingOutSession) return store.ResumeLocalOnlySaving();
    // If the slot still belongs to this user, the session and tokens are put back and the prepared
    // switch is cancelled; otherwise the session has to be activated again to reopen its slot.
    if (store.V2ActiveSlotOwnerUserId() == signingOutSession->userId) {
        NakamaSessionHolder::SetSession(signingOutSession);
        if (!NakamaSessionHolder::SaveTokens()) {
            Log::Error("[Authentication] Sign out rollback could not restore session tokens.");
        }
        store.CancelPreparedAccountSwitch();
    } else if (Authentication::ActivateAuthenticatedSession(signingOutSession, std::nullopt, "", false)) {
        store.ResumeLocalOnlySaving();
    } else {
        Log::Error("[Authentication] Sign out rollback could not reopen the account slot.");
    }
}

/// Ends the session on the server too. Offline, its tokens stay good until they run out, as they did before.
Task<> EndOnServer(std::shared_ptr<backend::Client> client, backend::SessionPtr session) {
    if (!client || !session) co_return;
    try {
        co_await client->Logout(session);
    } catch (const std::exception& error) {
        Log::Info("[Authentication] The server could not end the session: {}", error.what());
    }
}

}  // namespace

Task<> Authentication::SignOut() {
    const auto store = DataHandler::Instance();
    // Remembered before the wait below, to tell afterwards whether the user has changed.
    const std::string userId = NakamaSessionHolder::UserId();
    // A guest skips the probe, so signing out as one does not rotate the credential.
    const bool rotate = !store->inGameData->isGuest && co_await ShouldRotateGuestCredentialAsync();
    // An earlier tap of the same button may have signed this user out meanwhile.
    if (NakamaSessionHolder::UserId() != userId) co_return;

    // Kept before LeaveAccount clears the tokens, for both the rollback and the server logout.
    const auto session = NakamaSessionHolder::Session();
    if (!store->PrepareForAuthenticatedAccountSwitch()) {
        Log::Error("[Authentication] Sign out blocked because the active account could not be preserved.");
        co_return store->ResumeLocalOnlySaving();
    }
    store->StopSaving();
    Preferences::Delete(kUserIdKey);
    if (const auto failure = LeaveAccount(*store, rotate))
        co_return RestoreAfterFailedSignOut(*store, session, *failure);
    // Not awaited, so the scene change does not depend on the server's answer. It comes after
    // LeaveAccount because a rollback still needs the session to be valid.
    EndOnServer(NakamaSessionHolder::NakamaClient(), session);
    LoadSplashAfterAccountExit();
}

void Authentication::LoadSplashAfterAccountExit() {
    PADLoader::Instance()->LoadScene(PADLoader::SplashScene);
}
