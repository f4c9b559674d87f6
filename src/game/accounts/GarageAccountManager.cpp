/*
 * Runs the account section of the garage settings: it shows the buttons that fit the player,
 * deletes accounts on confirmation and keeps a row with the account's address. Enabling the
 * section sets the buttons, creates the row once, fills it from the cache or the record, and then
 * asks the backend for the current address. A version counter ties each answer to the request that
 * is still wanted. The row is placed again on every late update, measured from its neighbours.
 * Leaving or deleting an account hands over to Authentication, which loads the splash scene.
 */
#include "game/accounts/GarageAccountManager.h"

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/accounts/Authentication.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/identity/GuestCredential.h"
#include "game/accounts/lifecycle/AccountLifecycleMessages.h"
#include "game/accounts/lifecycle/AccountLifecycleOperations.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/common/popups/AlertManager.h"
#include "game/common/popups/ConfirmPopup.h"
#include "game/playerdata/DataHandler.h"
#include "net/backend/Client.h"

namespace {

namespace Messages = AccountLifecycleMessages;

const ProgressRecord& Record() {
    return *DataHandler::Instance()->inGameData;
}

// Both flags count: a record that is not logged in is not registered even if isGuest is false, and
// then neither pair of buttons is shown.
bool IsRegistered() {
    return Record().loggedIn && !Record().isGuest;
}

// An expired session counts as unable to call, even with a network, so deletion is refused and the
// address stays as cached.
bool CanCallBackend() {
    const auto session = NakamaSessionHolder::Session();
    return session && !session->IsExpired() && NakamaSessionHolder::NakamaClient() && platform::IsNetworkReachable();
}

void ShowError(const std::string& message) {
    if (AlertManager::instance) return AlertManager::instance->Alert(message);
    Log::Error("[GarageAccountManager] {}", message);
}

/// The bounds of `source` from the centre of `parent`, as they lie in English: placements are mirrored for Arabic.
Rect BoundsIn(const RectTransform& parent, const RectTransform& source) {
    const auto toParent = [&](Vec2 pixel) {
        const Vec2 offset = parent.ScreenToLocal(pixel) - parent.LocalRect().Center();
        return Vec2(parent.IsMirrored() ? -offset.x : offset.x, offset.y);
    };
    // Mirroring flips the sign of x and so swaps the corners: 10 and 30 become -10 and -30.
    // Sorting them again gives -30 to -10 instead of a negative width.
    const Vec2 a = toParent(source.ScreenRect().Min());
    const Vec2 b = toParent(source.ScreenRect().Max());
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

// The two ends may come in either order: from 90 to -300 gives a centre of -105 and a width of
// 390.
void Place(Label& label, float fromX, float toX, float centerY, float height) {
    label.At(Anchor::Center, {(fromX + toX) / 2, centerY}).Size(std::abs(toX - fromX), height);
}

}  // namespace

void GarageAccountManager::Login() {
    Authentication::SignOut();
}

void GarageAccountManager::SignOut() {
    Authentication::SignOut();
}

void GarageAccountManager::DeleteAccount() {
    if (deleteInProgress) return;
    auto* dialog = scene::Find<ConfirmPopup>(Search::IncludeInactive);
    if (!dialog)
        return Log::Error("[GarageAccountManager] Reusable account deletion confirmation dialog was not found.");
    // The dialog may call back after this component is gone, so the reference is tested before
    // use.
    const auto confirm = [self = Ref(*this)] {
        if (self) self->DeleteAccountConfirmedAsync();
    };
    dialog->ShowRuntimeLocalized({}, Messages::AccountDeleteConfirmationBody(), confirm, {},
                                 Messages::AccountDeleteConfirmationConfirm(),
                                 Messages::AccountDeleteConfirmationCancel());
}

Task<> GarageAccountManager::DeleteAccountConfirmedAsync() {
    // Tested again because the confirmation arrives later than the first test. The connection,
    // too, is checked now and not when the dialog opens.
    if (deleteInProgress) co_return;
    if (!CanCallBackend()) co_return ShowError(Messages::AccountDeleteOffline());
    // A copy of its own, because ClearTokens empties the holder while the cleanup still needs the
    // user ID.
    const auto session = NakamaSessionHolder::Session();
    const auto store = DataHandler::Instance();
    // Local state has to be secured before the backend is asked, as a deletion there cannot be
    // undone from here. If that fails, saving resumes and the account is untouched.
    if (!store->PrepareForAuthenticatedAccountSwitch()) {
        store->ResumeLocalOnlySaving();
        co_return ShowError(Messages::AccountDeleteFailed());
    }

    deleteInProgress = true;
    try {
        co_await NakamaSessionHolder::NakamaClient()->DeleteAccount(session);
    } catch (const std::exception& error) {
        Log::Error("[GarageAccountManager] Account deletion failed: {}", error.what());
        // The account still exists, so the preparation is undone and the player can go on or try
        // again.
        store->CancelPreparedAccountSwitch();
        deleteInProgress = false;
        co_return ShowError(Messages::AccountDeleteFailed());
    }
    // From here on the account is gone, so a failure gets a message of its own and nothing is
    // rolled back. The splash scene loads only if the whole cleanup succeeded.
    const auto cleanup = AccountLifecycleOperations::CompleteDeletedAccountLocalState(
        NakamaSessionHolder::ClearTokens, [&] { return store->CompleteDeletedAccountCleanup(session->userId); },
        GuestCredential::Rotate);
    deleteInProgress = false;
    if (cleanup.IsComplete()) co_return Authentication::LoadSplashAfterAccountExit();
    Log::Error("[GarageAccountManager] Deleted account local cleanup failed: {}", cleanup.Error);
    ShowError(Messages::AccountDeleteLocalCleanupFailed());
}

void GarageAccountManager::OnEnable() {
    SetActive(loginButton, Record().isGuest);
    SetActive(signUpButton, Record().isGuest);
    SetActive(signOutButton, IsRegistered());
    SetActive(deleteAccountButton, IsRegistered());
    // The buttons have just changed, and the address row is measured from their rectangles below,
    // so the layout has to be current.
    ui::LayOut();
    EnsureAccountEmailLabel();
    RefreshDisplayedAccountEmail(IsRegistered());
}

void GarageAccountManager::OnDisable() {
    // Makes an answer still under way stale. Opening, closing and reopening the section takes the
    // counter from 0 to 1, 2 and 3, so the answer to request 1 is dropped.
    ++emailRequestVersion;
}

void GarageAccountManager::EnsureAccountEmailLabel() {
    // The caption label marks the row as made. It is set after the three references, so a failed
    // attempt is repeated at the next enable, and an existing label implies that the references
    // are set.
    if (accountEmailCaptionLabel || !signOutButton) return;
    Object* caption = GetObject().FindDescendant("Language");
    Object* trailing = caption ? caption->FindDescendant("Arabic btn") : nullptr;
    if (!trailing) return Log::Error("[GarageAccountManager] Email row alignment references were not found.");
    accountEmailCaptionReference = RectTransform::Of(*caption);
    accountEmailTrailingReference = RectTransform::Of(*trailing);
    accountEmailActionRowReference = RectTransform::Of(*signOutButton);

    const Label* source = signOutButton->GetInChildren<Label>(Search::IncludeInactive);
    if (!source) return;
    accountEmailCaptionLabel = CreateAccountEmailLabel(*source, "Account Email Caption");
    accountEmailValueLabel = CreateAccountEmailLabel(*source, "Account Email Value").Ellipsis();
    accountEmailValueLabel->GetObject().Add<LocaleNoSwitch>();
}

Label& GarageAccountManager::CreateAccountEmailLabel(const Label& source, std::string objectName) {
    // In the body font: the buttons' own has only capitals, which would misspell an address.
    return ui::Label(GetObject()).Named(std::move(objectName)).Tint(source.color).At(Anchor::Center).Hidden();
}

void GarageAccountManager::RefreshDisplayedAccountEmail(bool isRegistered) {
    const std::string userId = NakamaSessionHolder::UserId();
    displayedEmail.clear();
    // The cache key includes the user ID, so one account's address is not shown for another on the
    // same device. The record's address serves until something is cached.
    if (isRegistered && !userId.empty()) displayedEmail = Preferences::GetString(AccountEmailCacheKeyPrefix + userId);
    if (isRegistered && displayedEmail.empty()) displayedEmail = Record().email;
    UpdateAccountEmailLabel();
    if (isRegistered && CanCallBackend())
        RefreshAccountEmailAsync(NakamaSessionHolder::Session(), ++emailRequestVersion);
}

Task<> GarageAccountManager::RefreshAccountEmailAsync(backend::SessionPtr requestedSession, int requestVersion) {
    try {
        const backend::Account account = co_await NakamaSessionHolder::NakamaClient()->ReadAccount(requestedSession);
        // The player may have closed the section or changed accounts during the wait. Either makes
        // this answer unfit to show or to cache.
        if (requestVersion != emailRequestVersion || NakamaSessionHolder::UserId() != requestedSession->userId)
            co_return;
        displayedEmail = Text::Trim(account.email);
        if (!displayedEmail.empty()) {
            Preferences::SetString(AccountEmailCacheKeyPrefix + requestedSession->userId, displayedEmail);
            Preferences::Save();
        }
        UpdateAccountEmailLabel();
    } catch (const std::exception& error) {
        Log::Warning("[GarageAccountManager] Account email refresh failed; using cached value: {}", error.what());
    }
}

void GarageAccountManager::UpdateAccountEmailLabel() {
    if (!accountEmailCaptionLabel || !accountEmailValueLabel) return;
    const bool shown = IsRegistered() && !displayedEmail.empty();
    accountEmailCaptionLabel->SetVisible(shown);
    accountEmailValueLabel->SetVisible(shown);
    if (!shown) return;
    LocaleFontSwitcher::ApplyLocalizedText(accountEmailCaptionLabel, Tr(AccountEmailPrefixKey));
    LocaleFontSwitcher::ApplyLeftToRightText(accountEmailValueLabel, displayedEmail);
    AlignAccountEmailRow();
}

void GarageAccountManager::AlignAccountEmailRow() {
    if (!accountEmailValueLabel || displayedEmail.empty()) return;
    const RectTransform& section = RectTransform::Of(GetObject());
    const Rect caption = BoundsIn(section, *accountEmailCaptionReference);
    const Rect trailing = BoundsIn(section, *accountEmailTrailingReference);
    const Rect actions = BoundsIn(section, *accountEmailActionRowReference);
    const float height = std::min(caption.height, actions.height);
    // Halfway across the gap between the rows: a caption whose lower edge is at 40 and buttons
    // whose upper edge is at -60 give -10.
    const float centerY = (caption.Min().y + actions.Max().y) / 2;

    // The caption may lie on either side of the trailing button, and the value fills the space on
    // its other side after a gap of a quarter of the height. With a height of 40 and a caption
    // from -300 to -100, the value starts at -90.
    const bool captionLeads = caption.Center().x <= trailing.Center().x;
    const float valueStart = captionLeads ? caption.Max().x + height / 4 : caption.Min().x - height / 4;
    Place(*accountEmailCaptionLabel, caption.Min().x, caption.Max().x, centerY, height);
    Place(*accountEmailValueLabel, valueStart, captionLeads ? trailing.Max().x : trailing.Min().x, centerY, height);
    accountEmailCaptionLabel->Aligned(captionLeads ? Align::Start : Align::End);
    accountEmailValueLabel->Aligned(captionLeads ? Align::End : Align::Start);
}
