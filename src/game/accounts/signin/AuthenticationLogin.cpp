/*
 * Signs the player in as a guest or with an address, then brings the save data into line with the
 * account. SignInAnonymously and Login are the outer layers: they toggle the busy overlay, catch
 * exceptions and hand a bool to the callback. SignInAsGuest and LoginAndLoadSave do the work in a
 * fixed order: authenticate, activate the session, read the cloud copy, mark the record, save, and
 * start saving. After the cloud read, both compare the current user id with the one they signed
 * in, because another account may have become active during the wait.
 */
#include "engine/core/Text.h"
#include "engine/math/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/widgets/InputField.h"
#include "game/accounts/Authentication.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/accounts/identity/GuestCredential.h"
#include "game/accounts/lifecycle/AccountLifecycleOperations.h"
#include "game/accounts/lifecycle/LegacyDisplayNameMigration.h"
#include "game/playerdata/DataHandler.h"
#include "net/backend/Client.h"

namespace {

constexpr int kFirstGuestNumber = 10'000;
constexpr int kGuestNumberLimit = 999'999;

}  // namespace

Task<> Authentication::SignInAnonymously(SignInCallback callback) {
    SetBusy(true);
    bool signedIn = false;
    try {
        // Without a network the flag stays false, so the callback hears of the failure though
        // nothing was thrown.
        if (platform::IsNetworkReachable()) signedIn = co_await SignInAsGuest();
    } catch (const std::exception& error) {
        Log::Error("[Authentication] Guest sign-in failed: {}", error.what());
    }
    SetBusy(false);
    callback(signedIn);
    if (!signedIn) co_return;
    ClearInputFields();
    Log::Info("Guest Login Success : {}", NakamaSessionHolder::UserId());
}

Task<bool> Authentication::SignInAsGuest() {
    const std::string guestName = fmt::format("guest{}", Random::Shared().Range(kFirstGuestNumber, kGuestNumberLimit));
    const auto session = co_await NakamaSessionHolder::NakamaClient()->SignInWithDevice(
        GuestCredential::Resolve(), backend::IfUnknown::Create, guestName);
    if (!ActivateAuthenticatedSession(session, true, "", false)) co_return false;

    if (const auto bridge = PlayerLocalDataGetter::Instance(); !bridge) {
        Log::Warning("[Authentication] PlayerLocalDataGetter missing — skipping guest cloud sync.");
        DataHandler::Instance()->ResumeLocalOnlySaving();
    } else if (co_await bridge->GetPlayerPrivateDataAsync() != CloudReadResult::Loaded) {
        // Anything but Loaded is only logged, and the guest goes on with the local record.
        Log::Warning("[Authentication] Guest cloud read failed — keeping local, uploads disabled this session.");
    }
    if (NakamaSessionHolder::UserId() != session->userId) co_return false;

    DataHandler& store = *DataHandler::Instance();
    MarkRecordSignedIn(true, guestName + Settings::Current().guestEmailSuffix);
    std::string& playerName = store.inGameData->playerData.playerName;
    // Uses the account's name from the session, since guestName is drawn afresh on each call; a
    // name already in the record is kept.
    if (playerName.empty()) playerName = AccountLifecycleOperations::CanonicalizeUsername(session->username);
    store.SaveData(true);
    store.StartSaving();
    LegacyDisplayNameMigrationRuntime::TryStartForActiveSession();
    co_return true;
}

void Authentication::LoginWithEmailAndPassword(SignInCallback callback) {
    MarkLoginField(SignInError::Field::None);
    ResetAuthenticationErrorPanel();
    // The trimmed address goes back into the field because Login reads it from there.
    loginEmailField->SetText(Text::Trim(loginEmailField->GetText()));
    if (!IsPlausibleEmail(loginEmailField->GetText())) {
        Log::Warning("[Authentication] Login blocked by invalid email format.");
        // A refused form ends here with the error shown; the callback runs only once Login has
        // been started.
        return ShowLoginError(SignInErrors::kInvalidEmail);
    }
    // Counted in UTF-16 units, so a character outside the basic plane, such as U+1F600, counts as
    // two.
    if (Text::Utf16Length(loginPasswordField->GetText()) < kMinPasswordLength) {
        Log::Warning("[Authentication] Login blocked by invalid password length.");
        return ShowLoginError(SignInErrors::kPasswordMin);
    }
    Login(std::move(callback));
}

Task<> Authentication::Login(SignInCallback callback) {
    SetBusy(true);
    Log::Warning("[Authentication] Trying to login...");
    bool signedIn = false;
    try {
        if (platform::IsNetworkReachable()) {
            // The coroutine takes its own copies, because the address is needed again after
            // ClearInputFields has emptied the form.
            signedIn = co_await LoginAndLoadSave(loginEmailField->GetText(), loginPasswordField->GetText());
        } else {
            Log::Warning("[Authentication] Device reports no network reachability.");
            ShowLoginError(SignInErrors::kOffline);
        }
    } catch (const std::exception& error) {
        Log::Error("[Authentication] Login failed: {}", error.what());
        ShowLoginError(SignInErrors::OfLoginRequest(error));
    }
    SetBusy(false);
    callback(signedIn);
}

Task<bool> Authentication::LoginAndLoadSave(std::string email, std::string password) {
    // An unknown address is refused here rather than created; registration passes Create instead.
    const auto session = co_await NakamaSessionHolder::NakamaClient()->SignInWithEmail(
        email, password, backend::IfUnknown::Refuse, {}, GuestCredential::Resolve());
    if (!ActivateAuthenticatedSession(session, false, email, false)) {
        Log::Error("[Authentication] Login blocked because the account slot could not be opened.");
        co_return false;
    }
    Log::Info("[Authentication] Authenticated successfully. UserId: {}", session->userId);
    const auto store = DataHandler::Instance();
    store->StopRoutines();
    MarkRecordSignedIn(false, email);
    RememberUserId();
    // Not awaited, so the result of the device link does not decide whether the login succeeds.
    LinkDeviceToAccountAsync();
    AnnounceSignIn();
    ClearInputFields();

    if (const auto bridge = PlayerLocalDataGetter::Instance(); !bridge) {
        Log::Warning("[Authentication] PlayerLocalDataGetter missing — continuing with local data.");
        store->ResumeLocalOnlySaving();
    } else if (co_await bridge->GetPlayerPrivateDataAsync() == CloudReadResult::Failed) {
        Log::Warning("Cloud read failed — using local data, uploads disabled this session.");
    }
    if (!IsPlayerDataValid()) Log::Error("PlayerID missing.");
    // The login fails when the record is not valid after the cloud read, or when another user
    // became active during it.
    if (!IsPlayerDataValid() || NakamaSessionHolder::UserId() != session->userId) co_return false;

    // The cloud copy may have replaced the record, and may date from when the account was a guest's.
    MarkRecordSignedIn(false, email);
    store->SaveData(false);
    store->StartSaving();
    LegacyDisplayNameMigrationRuntime::TryStartForActiveSession();
    co_return true;
}
