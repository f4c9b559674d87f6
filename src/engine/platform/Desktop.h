#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

/// What the game exchanges with the other programs of the device: addresses, links and the clipboard.
namespace platform {

/// Opens an http, https or mailto address in the player's browser or mail program. Anything else is refused.
bool OpenUrl(const std::string& url);
/// For the rest of this run, addresses go to `opener` instead.
void RedirectUrls(std::function<void(const std::string&)> opener);

void SetClipboard(const std::string& text);
std::string Clipboard();

/// The link that the game was started with, such as "skarvel://ramadan"; else empty.
const std::string& LaunchLink();
void SetLaunchLink(std::string link);
/// Raised for a link that reaches the running game, by being dropped on its window.
Event<const std::string&>& OnLinkActivated();

}  // namespace platform
