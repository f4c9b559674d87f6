/*
 * Registers an account with an address, either by upgrading a guest or by creating a new one.
 * SignUpWithEmailAndPassword checks the form, SignUp runs the request and delivers the result, and
 * Register picks the path: a guest whose account has no address goes to UpgradeGuest and keeps its
 * user id, and otherwise CreateFreshAccount is used. Both paths end in CompleteRegisteration,
 * which saves locally before it announces the sign-in and uploads. RefuseSignUp shows a
 * SignInError and puts its message in the result for the callback.
 */
#include "engine/core/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "game/accounts/Authentication.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/PlayerLocalDataGetter.h"
#include "game/accounts/identity/GuestCredential.h"
#include "game/accounts/lifecycle/AccountLifecycleMessages.h"
#include "game/accounts/lifecycle/AccountLifecycleOperations.h"
#include "game/accounts/lifecycle/LegacyDisplayNameMigration.h"
#include "game/playerdata/DataHandler.h"
#include "net/backend/Client.h"

namespace {

using namespace SignInErrors;
using AccountLifecycleOperations::IsUsernameConflict;

backend::SessionPtr HeldGuestSession() {
    const auto store = DataHandler::Instance();
    const auto session = NakamaSessionHolder::Session();
    // An expired session counts as none, and Register then looks for a guest through the stored
    // credential instead.
    return store && store->inGameData->isGuest && session && !session->IsExpired() ? session : nullptr;
}

/// Opens the guest's slot and reads its cloud copy. An address is never linked to a guest whose cloud copy was not
/// read: uploads would then begin, and could overwrite it.
Task<bool> PrepareGuest(backend::SessionPtr guest) {
    const auto bridge = PlayerLocalDataGetter::Instance();
    // Without a bridge nothing can read the cloud copy, so that fails the preparation as well.
    if (!Authentication::ActivateAuthenticatedSession(guest, true, "", false) || !bridge) co_return false;
    // Only Failed stops the upgrade, unlike the guest sign-in, which warns on anything but Loaded.
    if (co_await bridge->GetPlayerPrivateDataAsync() != CloudReadResult::Failed) co_return true;
    Log::Warning(
        "[Authentication] Recovered guest cloud read FAILED — aborting registration to protect existing data.");
    co_return false;
}

}  // namespace

void Authentication::SignUpWithEmailAndPassword(SignUpCallback callback) {
    MarkSignUpField(SignInError::Field::None);
    ResetAuthenticationErrorPanel();
    singUpEmailField->SetText(Text::Trim(singUpEmailField->GetText()));
    singUpUserNameField->SetText(Text::Trim(singUpUserNameField->GetText()));

    // The checks below run in order and leave at the first problem, so the player sees one error
    // at a time, and the callback is not called.
    const auto block = [this](const SignInError& error, std::string_view reason) {
        ShowSignUpError(error);
        Log::Warning("[Authentication] SignUp blocked by {}.", reason);
    };
    const std::string& password = singUpPasswordField->GetText();
    if (!IsPlausibleEmail(singUpEmailField->GetText())) return block(kInvalidEmail, "invalid email format");
    if (Text::Utf16Length(password) < kMinPasswordLength) return block(kPasswordMin, "invalid password length");
    if (singUpConfirmPasswordField->GetText() != password) return block(kPasswordMismatch, "password mismatch");
    if (singUpUserNameField->GetText().empty()) return block(kUsernameRequired, "missing username");
    SignUp(std::move(callback));
}

Task<> Authentication::SignUp(SignUpCallback callback) {
    // Written back to the field, so the player sees the name that is really claimed, and the form
    // copied below already holds it.
    singUpUserNameField->SetText(AccountLifecycleOperations::CanonicalizeUsername(singUpUserNameField->GetText()));
    // A copy of the inputs, so that edits made during the request do not change what is sent or
    // saved.
    const SignUpForm form{singUpEmailField->GetText(), singUpPasswordField->GetText(), singUpUserNameField->GetText()};
    Log::Info("Trying to sign up: {}", form.email);
    SetBusy(true);

    SignUpResult result;
    try {
        result = co_await Register(form);
    } catch (const std::exception& error) {
        const bool nameTaken = IsUsernameConflict(error);
        Log::Error("[Authentication] {} failed: {}", nameTaken ? "Username claim" : "Sign-up", error.what());
        // Passes false since CreateFreshAccount handles its own sign-in errors, the one place
        // where a wrong password means a taken address.
        result = RefuseSignUp(nameTaken ? kUsernameUnavailable : OfSignUpRequest(error, false));
    }
    SetBusy(false);
    callback(result.signedIn, result.message);
}

Task<Authentication::SignUpResult> Authentication::Register(SignUpForm form) {
    const auto held = HeldGuestSession();
    const auto guest = held ? held : co_await GuestCredential::FindSessionAsync();
    // A guest credential can open an account that already has an address; such an account is not
    // upgraded again.
    if (!guest || !(co_await NakamaSessionHolder::NakamaClient()->ReadAccount(guest)).email.empty()) {
        co_return co_await CreateFreshAccount(form);
    }
    // A guest can be held with the cloud copy unread: after a preparation that failed, for one.
    co_return co_await UpgradeGuest(form, guest, !held || !DataHandler::Instance()->CloudSyncCompleted());
}

// needsPreparation is false only for a held guest whose cloud sync has completed: a guest found
// through the credential needs it, and so does a held one with the sync unfinished.
Task<Authentication::SignUpResult> Authentication::UpgradeGuest(SignUpForm form, backend::SessionPtr guest,
                                                                bool needsPreparation) {
    const auto client = NakamaSessionHolder::NakamaClient();
    std::function<Task<bool>()> prepare;
    // Left empty when the guest is ready, so its slot is not activated a second time.
    if (needsPreparation) prepare = [guest] { return PrepareGuest(guest); };
    try {
        // The callables capture by reference, which holds because this coroutine stays suspended,
        // with its locals alive, until the awaited call finishes.
        const auto status = co_await AccountLifecycleOperations::ClaimUsernameThenLinkEmailAsync(
            [&] { return client->Rename(guest, form.username); }, prepare,
            [&] { return client->LinkEmail(guest, form.email, form.password); });
        if (status == GuestEmailUpgradeStatus::UsernameConflict) co_return RefuseSignUp(kUsernameUnavailable);
        if (status == GuestEmailUpgradeStatus::PreparationFailed) co_return RefuseSignUp(kOffline);
    } catch (const UsernameClaimException& error) {
        // Kept apart from the handler below, whose mapping could blame the address or the password
        // for a failed rename.
        Log::Error("[Authentication] Username claim failed: {}", error.what());
        co_return RefuseSignUp(ContainsNetworkException(error) ? kOffline : kServerError);
    } catch (const std::exception& error) {
        Log::Error("[Authentication] LinkEmail failed: {}", error.what());
        co_return RefuseSignUp(OfSignUpRequest(error, false));
    }

    Log::Info("[Authentication] Email linked to existing device account. UserId preserved: {}", guest->userId);
    // The address is linked by now, so a failed refresh is logged and the registration goes on.
    if (!co_await NakamaSessionHolder::RefreshSessionAsync()) {
        Log::Warning("[Authentication] Session refresh after link failed (non-critical).");
    }
    if (!SelectSessionSaveSlot(false, form.email, false))
        co_return SignUpResult{false, AccountLifecycleMessages::LocalSaveSlotFailed()};
    co_return CompleteRegisteration(form, AccountLifecycleMessages::EmailLinked());
}

Task<Authentication::SignUpResult> Authentication::CreateFreshAccount(SignUpForm form) {
    backend::SessionPtr session;
    try {
        session = co_await NakamaSessionHolder::NakamaClient()->SignInWithEmail(
            form.email, form.password, backend::IfUnknown::Create, form.username, GuestCredential::Resolve());
    } catch (const std::exception& error) {
        Log::Error("[Authentication] Email account creation failed: {}", error.what());
        // A known address is answered with its session or a wrong password, so what is taken here is the name.
        co_return RefuseSignUp(IsUsernameConflict(error) ? kUsernameUnavailable : OfSignUpRequest(error, true));
    }
    // A known address with the right password signs in instead of creating an account. That is
    // refused here, before the session is activated, so the local save stays as it was.
    if (!session->created) co_return RefuseSignUp(kEmailInUse);
    if (!ActivateAuthenticatedSession(session, false, form.email, true)) {
        co_return SignUpResult{false, AccountLifecycleMessages::FreshSaveSlotFailed()};
    }
    co_return CompleteRegisteration(form, AccountLifecycleMessages::NewAccountCreated());
}

Authentication::SignUpResult Authentication::CompleteRegisteration(const SignUpForm& form, std::string successMessage) {
    Log::Info("Authenticated successfully. UserId: {}", NakamaSessionHolder::UserId());
    RememberUserId();
    MarkRecordSignedIn(false, form.email);
    DataHandler& store = *DataHandler::Instance();
    store.inGameData->playerData.playerName = form.username;
    // The save must succeed before the device link, the announcement and the upload; if it fails,
    // none of them happens and the result is a refusal.
    if (!store.SaveData(true)) return {false, AccountLifecycleMessages::AccountLocalSaveFailed()};

    LinkDeviceToAccountAsync();
    AnnounceSignIn();
    store.FinishCloudSync();
    LegacyDisplayNameMigrationRuntime::TryStartForActiveSession();
    if (const auto bridge = PlayerLocalDataGetter::Instance()) {
        // The outcome of the upload is only logged and does not change the result of the
        // registration.
        bridge->UpdatePrivatePlayerData([](bool uploaded) {
            Log::Info("[Authentication] Initial cloud snapshot after registration: {}", uploaded ? "True" : "False");
        });
    }
    ClearInputFields();
    return {true, std::move(successMessage)};
}

Authentication::SignUpResult Authentication::RefuseSignUp(const SignInError& error) {
    return {false, ShowSignUpError(error)};
}
