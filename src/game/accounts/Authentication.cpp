/*
 * Starts the splash scene's session: builds the backend client, tries to continue the stored login
 * and tells the splash manager how that ended. The local save is secured first, then the session
 * is restored, then the save slot of its user is opened, and last the cloud copy is read if the
 * network allows. The result is a BootstrapEnd, which InitializeAuthenticationSafelyAsync turns
 * into one call on the splash manager. The session lives in NakamaSessionHolder and the record in
 * DataHandler, so the static helpers need no instance.
 */
#include "game/accounts/Authentication.h"

#include "engine/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/ui/widgets/InputField.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/accounts/identity/BackupRestoreGuard.h"
#include "game/accounts/identity/GuestCredential.h"
#include "game/accounts/lifecycle/LegacyDisplayNameMigration.h"
#include "game/accounts/session/SessionBootstrapCoordinator.h"
#include "game/accounts/signin/SplashManager.h"
#include "game/common/EventHandler.h"
#include "game/common/popups/AlertManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/envelope/SaveOwnerGuard.h"
#include "net/backend/Client.h"

namespace {

Ref<Authentication> instance;

std::shared_ptr<backend::Client> NewClient() {
    const Settings& settings = Settings::Current();
    backend::Client::Options options{backend::Endpoint::Parse(settings.backendAddress)};
    if (!settings.serverKey.empty()) options.serverKey = settings.serverKey;
    return std::make_shared<backend::Client>(options);
}

}  // namespace

Ref<Authentication> Authentication::Instance() {
    return instance;
}

void Authentication::OnCreate() {
    instance = this;
    if (singUpUserNameField) signUpUsernameDefaultColor = singUpUserNameField->background->color;
    // The client has to be in place before the bootstrap starts: without one, RestoreSessionAsync
    // answers AuthenticationRequired and a stored session would go unused.
    NakamaSessionHolder::ConfigureClient(NewClient());
    InitializeAuthenticationSafelyAsync();
}

Task<> Authentication::InitializeAuthenticationSafelyAsync() {
    // Stays Locked when the bootstrap throws, so an unexpected failure is reported neither as a
    // sign-in nor as a request for one.
    BootstrapEnd end = BootstrapEnd::Locked;
    try {
        end = co_await InitializeAuthenticationAsync();
    } catch (const std::exception& error) {
        Log::Error("[Authentication] Session bootstrap failed: {}", error.what());
    }
    // Done before the splash manager moves on, and also when there is none. The other two ends
    // leave the remembered backend alone, since ReturnToLastBackend may still need it.
    if (end == BootstrapEnd::SignedIn) {
        RememberBackend();
        EventHandler::OnSessionRestored.Raise();
        LegacyDisplayNameMigrationRuntime::TryStartForActiveSession();
    }
    if (!splashManager) co_return;
    switch (end) {
        case BootstrapEnd::SignedIn: splashManager->CompleteAuthenticationBootstrapAndLoadNextScene(); break;
        case BootstrapEnd::LoginNeeded: splashManager->LoginAgain(); break;
        case BootstrapEnd::Locked: splashManager->CompleteAuthenticationBootstrapLocked(); break;
    }
}

Task<Authentication::BootstrapEnd> Authentication::InitializeAuthenticationAsync() {
    // The rest of the scene has yet to be created.
    co_await Delay(0);
    if (splashManager) splashManager->BeginAuthenticationBootstrap();
    if (const auto bridge = PlayerLocalDataGetter::Instance()) {
        bridge->ConfigureV2SessionRefreshHook(NakamaSessionHolder::RefreshSessionAsync);
    }
    // Comes before anything below looks at the stored credentials, so that what it clears cannot
    // be restored.
    BackupRestoreGuard::ClearBackupRestoredCredentials();
    // Left by ReturnToLastBackend just before its restart. It is deleted once announced, so the
    // notice does not come back on later starts.
    if (Preferences::Has(kRefusedBackendKey)) {
        AlertManager::AlertWhenReady(
            Caption::FromKey("server.backend_refused", {Preferences::GetString(kRefusedBackendKey)}));
        Preferences::Delete(kRefusedBackendKey);
        Preferences::Save();
    }
    Log::Info("========== AUTH START ==========");
    Log::Info("Stored session: {}", NakamaSessionHolder::HasStoredCredentials() ? "True" : "False");

    const auto store = DataHandler::Instance();
    const std::string owner = store ? store->inGameData->playerData.playerID : "";
    if (!store || !store->PrepareForAuthenticatedAccountSwitch()) {
        Log::Error("[Authentication] Could not secure local state before session restoration.");
        // The game stops at the logo: the player is told why, with the file to blame.
        const std::string reason = store ? store->StorageError() : "";
        AlertManager::AlertWhenReady(Caption::FromKey("storage.blocked", {reason}));
        co_return BootstrapEnd::Locked;
    }
    // A save with no owner, or in a provisional slot, cannot say whose session to expect, so the
    // ID kept by RememberUserId stands in. For a save owned by "u7", "u7" is expected whatever the
    // preference holds.
    const bool ownerUnknown = owner.empty() || SaveOwnerGuard::IsProvisionalSlot(owner);
    const auto restore =
        co_await NakamaSessionHolder::RestoreSessionAsync(ownerUnknown ? Preferences::GetString(kUserIdKey) : owner);
    Log::Info("[Authentication] Session bootstrap: {}", NameOf(restore.Outcome));

    using enum SessionBootstrapOutcome;
    if (restore.Outcome == FirstLaunch || restore.Outcome == AuthenticationRequired) {
        Log::Info("[Authentication] Login required: {}", restore.Reason);
        if (IsBackendChanged()) co_return co_await SignInOnChangedBackend();
        co_return BootstrapEnd::LoginNeeded;
    }
    // Logged without returning: SelectSessionSaveSlot refuses when no session is held, so the next
    // step ends in Locked.
    if (!NakamaSessionHolder::Session())
        Log::Error("[Authentication] Bootstrap returned without a restorable session.");
    if (!SelectSessionSaveSlot(std::nullopt, "", false)) co_return BootstrapEnd::Locked;
    // The cloud is read only if both the restore and the device count as online. Otherwise the
    // game goes on with the local save, provided that it names its player, and saves locally.
    if (restore.Outcome != OfflineLocked && platform::IsNetworkReachable()) co_return co_await ReconcileRestoredSave();

    Log::Warning("[Authentication] Offline-cloud-unknown mode: {}", restore.Reason);
    if (!IsPlayerDataValid()) co_return BootstrapEnd::Locked;
    store->ResumeLocalOnlySaving();
    co_return BootstrapEnd::SignedIn;
}

// Without the bridge there is no cloud read, so saving stays local and no sign-in is announced.
// With it, a failed read does not end the start: the local record is used if it has a player ID,
// which is checked before saving begins.
Task<Authentication::BootstrapEnd> Authentication::ReconcileRestoredSave() {
    const auto bridge = PlayerLocalDataGetter::Instance();
    if (!bridge) {
        Log::Warning("[Authentication] PlayerLocalDataGetter missing — restoring with local data only.");
        DataHandler::Instance()->ResumeLocalOnlySaving();
        co_return BootstrapEnd::SignedIn;
    }
    if (co_await bridge->GetPlayerPrivateDataAsync() == CloudReadResult::Failed) {
        Log::Warning("Cloud read failed. Using local cache; uploads disabled this session.");
    }
    if (!IsPlayerDataValid()) {
        Log::Error("Invalid PlayerID after restore.");
        co_return BootstrapEnd::Locked;
    }
    DataHandler::Instance()->StartSaving();
    AnnounceSignIn();
    co_return BootstrapEnd::SignedIn;
}

// False on a device with no remembered sign-in, as there is nothing to compare with; it then gets
// the login form. Names are compared, not raw addresses, so spaces around an address do not count
// as a change.
bool Authentication::IsBackendChanged() {
    return Preferences::Has(kLastBackendKey) &&
           Preferences::GetString(kLastBackendKey) != NakamaSessionHolder::BackendName();
}

// The player changed the backend knowing that each keeps its own garage: the device goes on as its guest there, which
// finds the garage that it had there or opens a new one. A backend that does not let it in, as one whose address was
// mistyped, would leave the player at the account panel with no way back to the Online page: the game goes back to
// the backend before, and says so.
Task<Authentication::BootstrapEnd> Authentication::SignInOnChangedBackend() {
    Log::Info("[Authentication] The backend has changed: signing in as this device's guest there.");
    bool signedIn = false;
    try {
        signedIn = platform::IsNetworkReachable() && co_await SignInAsGuest();
    } catch (const std::exception& error) {
        Log::Warning("[Authentication] Guest sign-in on the new backend failed: {}", error.what());
    }
    if (signedIn) co_return BootstrapEnd::SignedIn;
    // Locked here means that a restart has been asked for, so the login form must not open. If the
    // settings could not be written there is no restart, and the form is the way on.
    co_return ReturnToLastBackend() ? BootstrapEnd::Locked : BootstrapEnd::LoginNeeded;
}

// A failed write must leave nothing half done, so the settings come first, then the note about the
// refusal, then the restart. The note is saved before restarting because the next start reads it
// from the preferences.
bool Authentication::ReturnToLastBackend() {
    const std::string refused = Settings::Current().backendAddress;
    const std::string last = Preferences::GetString(kLastBackendKey);
    try {
        Settings::Store(platform::DataFolder() / "settings.json", "backendAddress", last);
    } catch (const std::exception& error) {
        Log::Warning("[Authentication] Cannot write the settings: {}", error.what());
        return false;
    }
    Log::Warning("[Authentication] The backend at \"{}\" did not let this device in: back to \"{}\".", refused, last);
    Preferences::SetString(kRefusedBackendKey, refused);
    Preferences::Save();
    Application::Restart();
    return true;
}

void Authentication::RememberBackend() {
    Preferences::SetString(kLastBackendKey, NakamaSessionHolder::BackendName());
    Preferences::Save();
}

void Authentication::AnnounceSignIn() {
    EventHandler::OnSignedIn.Raise();
}

// The order is: prepare to leave the old slot, hold the session, open its slot, write the tokens.
// Tokens come last so that none are stored for a user whose slot did not open.
bool Authentication::ActivateAuthenticatedSession(backend::SessionPtr authenticatedSession, std::optional<bool> isGuest,
                                                  const std::string& localEmail, bool requireFresh) {
    const auto store = DataHandler::Instance();
    if (!authenticatedSession || !store) return false;
    // Signing in again as the owner of the open slot needs no preparation. With "u7" open, "u7"
    // goes straight on unless requireFresh is set, while "u9" has to wait until the store is ready
    // to switch.
    const bool leavesSlot = requireFresh || store->V2ActiveSlotOwnerUserId() != authenticatedSession->userId;
    if (leavesSlot && !store->PrepareForAuthenticatedAccountSwitch()) return false;

    // Has to precede the slot selection, which takes the user ID from the holder. The pointer is
    // moved from here, so the parameter must not be read further down.
    NakamaSessionHolder::SetSession(std::move(authenticatedSession));
    if (!SelectSessionSaveSlot(isGuest, localEmail, requireFresh)) return false;
    if (NakamaSessionHolder::SaveTokens()) {
        RememberBackend();
        return true;
    }
    NakamaSessionHolder::DetachSession();
    store->HandleV2OwnerMismatch("authenticated session persistence failed after slot selection");
    return false;
}

bool Authentication::SelectSessionSaveSlot(std::optional<bool> isGuest, const std::string& localEmail,
                                           bool requireFresh) {
    const auto store = DataHandler::Instance();
    if (!NakamaSessionHolder::Session() || !store) return false;
    if (store->SelectAuthenticatedSaveSlot(NakamaSessionHolder::UserId(), isGuest, localEmail, requireFresh))
        return true;
    // No session stays held without its slot. Detaching does not erase stored tokens, so an
    // earlier login can still be tried at the next start.
    NakamaSessionHolder::DetachSession();
    return false;
}

bool Authentication::IsPlayerDataValid() {
    const auto store = DataHandler::Instance();
    return store && !store->inGameData->playerData.playerID.empty();
}

Task<> Authentication::LinkDeviceToAccountAsync() {
    try {
        co_await NakamaSessionHolder::NakamaClient()->LinkDevice(NakamaSessionHolder::Session(),
                                                                 GuestCredential::Resolve());
        Log::Info("[Authentication] Device linked to account successfully.");
    } catch (const std::exception& error) {
        Log::Warning("[Authentication] LinkDevice skipped or failed (non-critical): {}", error.what());
    }
}

// Needs a held session, as the player ID comes from it; that ID is what IsPlayerDataValid looks
// for. This changes the record in memory and does not itself save it.
void Authentication::MarkRecordSignedIn(bool isGuest, std::string email) {
    ProgressRecord& record = *DataHandler::Instance()->inGameData;
    record.loggedIn = true;
    record.isGuest = isGuest;
    record.email = std::move(email);
    record.playerData.playerID = NakamaSessionHolder::UserId();
}

void Authentication::RememberUserId() {
    Preferences::SetString(kUserIdKey, NakamaSessionHolder::UserId());
    Preferences::Save();
}
