/*
 * Builds the dialog for creating a room and the prompt for a private room's code. Both store their
 * inputs, labels and buttons in the RoomCreator, whose methods answer the arrows and the create
 * button. The creator's updateMapName must be set before the create dialog is built, because the
 * map row stores its label there.
 */
#include "content/screens/online/RoomDialogs.h"

#include "engine/ui/Ui.h"
#include "game/common/language/ArabicDetector.h"
#include "game/common/maps/UpdateMapName.h"
#include "game/online/lobby/RoomCreator.h"

namespace {

constexpr int kNameLimit = 24;
constexpr int kCodeLimit = 16;
constexpr float kCaptionWidth = 240.f;

// Holds references only; the dialog's tree owns the widgets. Callers take what they need and let
// the struct go.
struct Selector {
    Button& previous;
    Label& value;
    Button& next;
};

// `key` serves as both the text key of the caption and the name of the row's object.
Box& SettingRow(Object& dialog, const char* key) {
    auto& row = ui::Row(dialog).Named(key);
    ui::Label(row, Tr(key)).Tint(theme::kMuted).Width(kCaptionWidth);
    return row;
}

// Both arrows call the same method of the creator with a different direction: previous passes -1
// and next passes 1. The row shows its children in the order they are made, so the next arrow is
// made last, in the return statement.
Selector AddSelector(Object& dialog, const char* key, RoomCreator& creator, void (RoomCreator::*step)(int)) {
    auto& row = SettingRow(dialog, key);
    const auto arrow = [&](const char* icon, const char* name, int direction) -> Button& {
        return ui::IconButton(row, icon).Named(name).OnClick(creator, std::bind(step, &creator, direction));
    };
    auto& previous = arrow("chevron_left", "Previous", -1);
    auto& value = ui::Heading(row).Named("Value").Centered().Grow();
    return {previous, value, arrow("chevron_right", "Next", 1)};
}

Object& AddAlertMark(Object& row) {
    return ui::Icon(row, "error", 56.f, theme::kBad).Named("Alert").Hidden();
}

}  // namespace

Box& BuildCreateRoomDialog(Object& parent, RoomCreator& creator, const std::function<void(Box&)>& addRoleRow) {
    auto& dialog = ui::Dialog(parent, Tr("online.create"), 1000.f).Named("Create Room").Hidden();

    auto& nameRow = SettingRow(dialog, "online.room_name");
    auto& name = ui::InputField(nameRow, Tr("online.room_name_hint")).Named("Room Name").Limit(kNameLimit).Grow();
    auto& detector = name.GetObject().Add<ArabicDetector>();
    detector.roomNameFieldText = name.label;
    // Lets the detector follow each change of the text, working on the input's own label.
    name.onValueChanged.Add(detector, &ArabicDetector::OnEnterText);
    creator.roomNameInput = name;
    creator.roomNameAlertIcon = AddAlertMark(nameRow);

    // Both branches fill the same label field, so the code that writes the map name need not know
    // the variant. The roleplay one simply has no arrows to change the map.
    if (addRoleRow) {
        creator.updateMapName->mapSelectorNameText =
            ui::Heading(SettingRow(dialog, "online.map")).Named("Value").Centered().Grow();
    } else {
        creator.updateMapName->mapSelectorNameText =
            AddSelector(dialog, "online.map", creator, &RoomCreator::OnMapSelectArrow).value;
    }
    const Selector capacity = AddSelector(dialog, "online.players", creator, &RoomCreator::OnPlayerCountArrow);
    creator.playerCountText = capacity.value;
    // Previous is at index 0 and next at index 1.
    creator.countChangeButtons = {capacity.previous, capacity.next};
    creator.roomTypeText = AddSelector(dialog, "online.room_type", creator, &RoomCreator::OnRoomTypeArrow).value;
    // The words mean private and public, in that order, so an index into this list must count
    // private as 0.
    creator.roomTypesArabic = {"خاصة", "عامة"};

    auto& codeRow = SettingRow(dialog, "online.code");
    creator.passwordInput = ui::InputField(codeRow, Tr("online.code_hint")).Named("New Code").Limit(kCodeLimit).Grow();
    creator.roomPasswordAlertIcon = AddAlertMark(codeRow);
    // Keeps the whole row, so that hiding it takes the caption, the input and the alert mark
    // together.
    creator.passwordLabel = codeRow.GetObject();

    if (addRoleRow) addRoleRow(SettingRow(dialog, "roleplay.role"));
    ui::PrimaryButton(dialog, Tr("online.create")).Named("Create").OnClick(creator, &RoomCreator::OnClickCreateRoom);
    return dialog;
}

void BuildCodePrompt(Object& parent, RoomCreator& creator) {
    auto& dialog = ui::Dialog(parent, Tr("online.private_room"), 760.f).Named("Code Prompt").Hidden();
    ui::CloseButton(dialog).Hides(dialog);
    ui::Paragraph(dialog, Tr("online.enter_code")).Tint(theme::kMuted);
    auto& code = ui::InputField(dialog, Tr("online.code")).Named("Code").Limit(kCodeLimit);
    auto& confirm = ui::PrimaryButton(dialog, Tr("online.join")).Named("Confirm");
    // Submitting the text clicks the button, so the keyboard and a tap take the same path into the
    // join. The button's own handler is not set here.
    code.onSubmit.Add(confirm, [&confirm](const std::string&) { confirm.Click(); });
    creator.passwordInputForClint = code;
    creator.confirmJoinButton = confirm;
    creator.EnterPasswordPanel = dialog.GetObject();
}
