/*
 * Turns a click on a label's link into an address through the virtual AddressOf, and opens it in
 * the browser unless it is empty.
 */
#include "game/shell/helpers/LinkOpeners.h"

#include "engine/platform/Desktop.h"
#include "engine/ui/Label.h"

void TMPHyperlinkOpener::OnPointerClick(const PointerEvent& event) {
    if (!targetText) return;
    const std::string address = AddressOf(targetText->LinkAt(event.position));
    if (!address.empty()) platform::OpenUrl(address);
}

void TMPHyperlinkOpener::OnCreate() {
    if (!targetText) targetText = Get<Label>();
}

std::string TMPHyperlinkOpener::AddressOf(const std::string& linkId) const {
    return linkId == "eula" ? eulaUrl : linkId == "privacy" ? privacyUrl : "";
}

void TMPLinkOpener::OnCreate() {
    TMPHyperlinkOpener::OnCreate();
    if (targetText) targetText->Rich();
}

// An id that starts with "http" is its own address; others, such as "eula", go to the base class.
std::string TMPLinkOpener::AddressOf(const std::string& linkId) const {
    return linkId.starts_with("http") ? linkId : TMPHyperlinkOpener::AddressOf(linkId);
}
