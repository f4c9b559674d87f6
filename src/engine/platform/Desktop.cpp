/*
 * Carries web addresses, clipboard text and launch links between the game and the desktop, with
 * its state in one DesktopState. OpenUrl checks the scheme first and then hands the address to the
 * redirecting opener, if one is set, or else to SDL. The clipboard goes through SDL once its video
 * part is running and through a plain string before that.
 */
#include "engine/platform/Desktop.h"

#include <SDL.h>

#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"

namespace {

struct DesktopState {
    std::function<void(const std::string&)> urlOpener;
    std::string clipboard;  ///< serves while there is no window
    std::string launchLink;
    Event<const std::string&> onLinkActivated;
};

RunLocal<DesktopState> desktop;

bool HasWindowSystem() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool platform::OpenUrl(const std::string& url) {
    // The lower-case copy serves only the scheme check. The address is opened as given, since its
    // path may depend on case.
    const std::string lower = Text::ToLower(url);
    if (!lower.starts_with("https://") && !lower.starts_with("http://") && !lower.starts_with("mailto:")) {
        Log::Warning("[Platform] \"{}\" is not a web or mail address.", url);
        return false;
    }
    // An empty function counts as no opener, so RedirectUrls with one brings SDL back.
    if (desktop->urlOpener) {
        desktop->urlOpener(url);
    } else if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("[Platform] Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void platform::RedirectUrls(std::function<void(const std::string&)> opener) {
    desktop->urlOpener = std::move(opener);
}

void platform::SetClipboard(const std::string& text) {
    // Kept even when SDL takes the text as well, so Clipboard can still answer without a window
    // system.
    desktop->clipboard = text;
    if (HasWindowSystem()) SDL_SetClipboardText(text.c_str());
}

std::string platform::Clipboard() {
    if (!HasWindowSystem()) return desktop->clipboard;
    // SDL allocates the text for the caller, who must release it with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

const std::string& platform::LaunchLink() {
    return desktop->launchLink;
}

void platform::SetLaunchLink(std::string link) {
    desktop->launchLink = std::move(link);
}

Event<const std::string&>& platform::OnLinkActivated() {
    return desktop->onLinkActivated;
}
