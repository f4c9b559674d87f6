/*
 * Holds the two address fields against what the settings file says, and takes new addresses over
 * by writing them and restarting. OnStart loads the stored pair, which both the button's state and
 * the question about another backend are measured against. Apply reaches Store directly or through
 * the dialog's answer.
 */
#include "game/online/lobby/ServerAddressForm.h"

#include "engine/Application.h"
#include "engine/core/Text.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/common/popups/ConfirmPopup.h"
#include "net/backend/Endpoint.h"

namespace {

std::filesystem::path SettingsFile() {
    return platform::DataFolder() / "settings.json";
}

// A missing field reads as empty, and spaces around an address do not count as part of it.
std::string Entered(const Ref<InputField>& field) {
    return field ? std::string(Text::Trim(field->GetText())) : std::string();
}

}  // namespace

void ServerAddressForm::Apply() {
    const std::string rooms = Entered(roomsAddressField);
    const std::string backend = Entered(backendAddressField);
    try {
        // A mistyped backend would stop the next start, so it is refused here. A room service that does not answer
        // is met in the lobby, as a server that is down.
        if (!backend.empty()) backend::Endpoint::Parse(backend);
    } catch (const std::invalid_argument&) {
        return ShowProblem(Tr("online.address_invalid", backend));
    }
    // Compares the names derived from the addresses, not the texts, so another spelling that gives
    // the same name is stored without a question.
    const bool sameBackend =
        NakamaSessionHolder::BackendNameOf(backend) == NakamaSessionHolder::BackendNameOf(storedBackend);
    auto* dialog = scene::Find<ConfirmPopup>(Search::IncludeInactive);
    if (sameBackend || !dialog) return Store(rooms, backend);
    // The answer comes after Apply has returned, so both texts are copied into the callback. The
    // form is held by a Ref and tested, because it may be gone by then.
    const auto confirm = [self = Ref(*this), rooms, backend] {
        if (self) self->Store(rooms, backend);
    };
    dialog->Show(Tr("online.backend_change"), Tr("online.backend_change_note"), confirm, {},
                 Tr("online.backend_change_confirm"), Tr("common.cancel"));
}

void ServerAddressForm::Store(const std::string& rooms, const std::string& backend) {
    try {
        Settings::Store(SettingsFile(), "roomsAddress", rooms);
        Settings::Store(SettingsFile(), "backendAddress", backend);
    } catch (const std::exception& error) {
        Log::Warning("[ServerAddressForm] Cannot write the settings: {}", error.what());
        // Returning here skips the restart, so the typed addresses stay in the fields for another
        // try.
        return ShowProblem(Tr("online.address_unsaved"));
    }
    Log::Info("[ServerAddressForm] Rooms at \"{}\", backend at \"{}\"; starting again.", rooms, backend);
    Application::Restart();
}

void ServerAddressForm::OnStart() {
    // The current settings hold the private server's loopback address; the file holds what the player chose.
    const Settings chosen = Settings::Load(SettingsFile());
    storedRooms = chosen.roomsAddress;
    storedBackend = chosen.backendAddress;
    // Filled without notifying, then OnEdited is called once by hand, so the button is judged only
    // when both fields hold their stored texts.
    if (roomsAddressField) roomsAddressField->SetTextWithoutNotify(storedRooms);
    if (backendAddressField) backendAddressField->SetTextWithoutNotify(storedBackend);
    OnEdited({});
}

void ServerAddressForm::OnEnable() {
    for (InputField* field : {roomsAddressField.Get(), backendAddressField.Get()})
        if (field) field->onValueChanged.Add(*this, &ServerAddressForm::OnEdited);
}

void ServerAddressForm::OnDisable() {
    for (InputField* field : {roomsAddressField.Get(), backendAddressField.Get()})
        if (field) field->onValueChanged.Remove(*this);
}

void ServerAddressForm::OnEdited(const std::string&) {
    // The last problem spoke of the text before this edit, so it is taken away.
    ShowProblem({});
    // With "" stored, a field holding only spaces still counts as unchanged and leaves the button
    // off.
    const bool changed = Entered(roomsAddressField) != storedRooms || Entered(backendAddressField) != storedBackend;
    if (applyButton) applyButton->interactable = changed;
}

void ServerAddressForm::ShowProblem(Caption problem) {
    if (!problemText) return;
    problemText->SetVisible(problem != Caption());
    problemText->SetText(std::move(problem));
}
