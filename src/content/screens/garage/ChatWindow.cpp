/*
 * Builds one chat window for two places, over the garage's menu and over a drive, each with a
 * button that opens it and an unread dot. `BuildWindow` puts a `ChatPopup` and a
 * `ChatUIController` on the dialog, and `BuildConversation` gives the controller its list, its
 * input field and a bubble template for each side. The `ChatManager` stands apart from the
 * windows, and `BuildChat` makes it when there is none.
 */
#include "content/screens/garage/ChatWindow.h"

#include "content/screens/drive/HudStyle.h"
#include "content/screens/garage/GarageLayout.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/social/chat/ChatManager.h"
#include "game/social/chat/ChatNotificationDot.h"
#include "game/social/chat/ChatPopup.h"
#include "game/social/chat/ChatUIController.h"
#include "game/social/chat/MessageItem.h"
#include "game/social/chat/moderation/ChatProfanityConfigSO.h"

namespace {

constexpr float kWindowWidth = 1080;
constexpr float kListHeight = 380;
constexpr float kBubbleWidth = 640;
constexpr float kDriveButtonTop = 470;

/// A label that keeps the font its text chose, whatever the language of the game.
Label& KeepsItsFont(Label& label) {
    // Names and messages come from players and may be in another script than the game's language,
    // so a change of language must not switch their font.
    label.GetObject().Add<LocaleNoSwitch>();
    return label;
}

/// One bubble: the player's own in the accent colour on the right, the others' on cards on the left, in both
/// languages.
Template Bubble(bool own) {
    return {own ? "Own Message" : "Message", [own](Object& root) {
                root.Add<RectTransform>();
                auto& line = root.Add<Box>();
                line.flow = Flow::Row;
                // Without this the row would turn round in a right-to-left language, and the
                // player's own bubbles would change sides with the others'.
                root.Get<RectTransform>()->mirroring = Mirroring::Never;
                // One spacer decides the side: ahead of the bubble it pushes the player's own to
                // the right, and behind it, at the end of this function, it keeps the others' on
                // the left.
                if (own) ui::Spacer(root);
                auto& bubble = ui::Column(root, 4).MaxWidth(kBubbleWidth).Pad({20, 12});
                bubble.Background(own ? theme::kAccent : theme::kCard);
                auto& item = bubble.GetObject().Add<MessageItem>();
                const Color text = own ? theme::kOnAccent : theme::kText;
                const Color muted = own ? theme::kOnAccent.WithAlpha(0.7f) : theme::kMuted;
                item.userNameText = KeepsItsFont(ui::Label(bubble).Named("Sender").Bold().FontSize(26).Tint(muted));
                // A long name may be shortened to fit the bubble, whereas the message is a
                // paragraph.
                item.userNameText->mayBeCut = true;
                item.messageText = KeepsItsFont(ui::Paragraph(bubble).Named("Text").FontSize(32).Tint(text));
                item.timeText = ui::Note(bubble).Named("Time").FontSize(22).Tint(muted);
                KeepsItsFont(*item.timeText);
                if (!own) ui::Spacer(root);
            }};
}

/// The window's list and input row, wired to `controller`.
void BuildConversation(Box& content, ChatUIController& controller) {
    auto& list = ui::List(content, 12).Named("Messages").Height(kListHeight);
    controller.scrollRect = list;
    // New bubbles belong in the list's content, not in the list itself, which is the scrolling
    // frame around it.
    controller.chatContent = list.content->GetObject();
    controller.leftMessagePrefab = Bubble(false);
    controller.rightMessagePrefab = Bubble(true);

    auto& input = ui::Row(content, 16).Named("Compose");
    auto& field = ui::InputField(input, Tr("chat.placeholder")).Limit(300);
    field.GetObject().Get<RectTransform>()->grow = 1;
    // What the player types needs the same treatment as the bubbles, since it can be in any
    // script.
    field.label->GetObject().Add<LocaleNoSwitch>();
    controller.inputField = field;
    controller.inputFieldText = field.label;
    field.onValueChanged.Add(controller, &ChatUIController::OnEnterText);
    auto& send = ui::PrimaryButton(input, Tr("chat.send")).Named("Send").WithIcon("send");
    send.OnClick(controller, &ChatUIController::OnClickSend);
    // Submitting from the keyboard does the same as the Send button and then takes the focus back,
    // so that the player can go on typing. The field is tested again because `OnClickSend` has run
    // in between.
    field.onSubmit.Add(controller, [&controller](const std::string&) {
        controller.OnClickSend();
        if (controller.inputField) controller.inputField->Focus();
    });
}

Box& BuildWindow(Object& parent, bool isGarage) {
    auto& window = ui::Dialog(parent, Tr("chat.title"), kWindowWidth).Named("Chat Window").Hidden();
    auto& popup = window.GetObject().Add<ChatPopup>();
    // Tells the popup which of the two places it is in; `BuildChat` passes true and
    // `BuildDriveChat` false.
    popup.isGarage = isGarage;
    auto& controller = window.GetObject().Add<ChatUIController>();
    BuildConversation(ui::ContentOf(window), controller);
    ui::CloseButton(window).OnClick(popup, &ChatPopup::Close);
    return window;
}

}  // namespace

void BuildChat(GarageLayout& garage) {
    // Made just once: on a return to the garage with a manager still alive, the block is skipped
    // and that manager keeps its state and settings.
    if (!ChatManager::Instance()) {
        auto& hub = scene::NewObject("Chat").Add<ChatManager>();
        hub.profanityConfig = std::make_shared<ChatProfanityConfigSO>();
        hub.globalChannel = "Global";
        hub.filterIncomingMessages = true;
        // Five minutes.
        hub.muteSeconds = 300;
    }
    Box& window = BuildWindow(*garage.popups, true);
    auto& shortcut = garage.AddShortcut("chat", Tr("chat.title")).Named("Chat");
    shortcut.Shows(window.GetObject());
    // The component sits on the shortcut and not on the dot, so it stays active while the dot it
    // controls is hidden.
    auto& dot = shortcut.GetObject().Add<ChatNotificationDot>();
    dot.notificationDot = ui::Dot(shortcut).GetObject();
    dot.notificationDot->SetActive(false);
}

Object& BuildDriveChat() {
    // Over the rest of the HUD, which the window must hide. The button stands below the car's actions, clear of the
    // minimap above and of the indicators and the steering below.
    auto& chat = ui::HudCanvas("Global Chat", ui::kHudOrder + 1);
    auto& button = hud::RoundButton(chat, "chat").Named("Chat");
    button.At(Anchor::TopLeft, {hud::kEdge, kDriveButtonTop});
    auto& dot = button.GetObject().Add<ChatNotificationDot>();
    dot.notificationDot = ui::Dot(button).GetObject();
    dot.notificationDot->SetActive(false);
    // Added to the canvas after the button, and on the same canvas, so hiding the canvas takes
    // both away.
    Box& window = BuildWindow(chat, false);
    button.Shows(window.GetObject());
    return chat.GetObject();
}
