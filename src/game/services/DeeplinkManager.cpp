/*
 * Reduces a link to host and path, and asks for the Ramadan popup when either names it. The popup
 * is an event that needs a listener, so a request that comes too early is kept in one pending
 * flag. In the garage a routine polls for the listener; elsewhere the next scene load takes the
 * flag and tries again.
 */
#include "game/services/DeeplinkManager.h"

#include "engine/core/Text.h"
#include "engine/platform/Desktop.h"
#include "engine/scene/SceneLoad.h"
#include "game/common/EventHandler.h"

namespace {

constexpr std::string_view kRamadanPath = "ramadan";
constexpr int kGarageWaitFrames = 30;

struct Address {
    std::string host;
    std::string path;
};

// Accepts lower-case letters only, so the caller must lower the text first. "a+1" passes, "1a" and
// an empty text do not.
bool IsScheme(std::string_view text) {
    const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isAllowed = [&](char c) { return isLetter(c) || Text::Contains("0123456789+-.", {&c, 1}); };
    return !text.empty() && isLetter(text.front()) && std::ranges::all_of(text, isAllowed);
}

/// In lower case; nothing unless the link is an absolute URI.
std::optional<Address> Parse(std::string_view url) {
    // Query and fragment go first, so a colon or slash inside them cannot be taken for part of the
    // address.
    const std::string link = Text::ToLower(Text::Trim(url.substr(0, url.find_first_of("?#"))));
    const size_t colon = link.find(':');
    if (colon == std::string::npos || !IsScheme(link.substr(0, colon))) return std::nullopt;
    const std::string rest = link.substr(colon + 1);
    if (!rest.starts_with("//")) return Address{.path = rest};

    // Without a further slash this is the end of the text, which leaves the path empty. For
    // "//u@open:80/ramadan" it is 11, giving host "open" and path "/ramadan".
    const size_t slash = std::min(rest.find('/', 2), rest.size());
    const std::string hostAndPort = Text::Split(rest.substr(2, slash - 2), '@').back();
    return Address{Text::Split(hostAndPort, ':').front(), rest.substr(slash)};
}

}  // namespace

void DeeplinkManager::ProcessDeeplink(std::string_view url) {
    if (url.empty()) return;
    const auto address = Parse(url);
    if (!address) return Log::Warning("DeeplinkManager: Failed to parse deeplink: {}", url);
    if (address->host == kRamadanPath || Text::Split(address->path, '/').back() == kRamadanPath) ShowRamadanPopup();
}

void DeeplinkManager::ShowRamadanPopup() {
    // Set anew on each call, so a replay that is still too early becomes pending again.
    isLinkPending = !IsGarageScene() || !EventHandler::OnShowRamadanRewards.HasListeners();
    if (!isLinkPending) {
        EventHandler::OnShowRamadanRewards.Raise();
        Log::Info("DeeplinkManager: Ramadan popup opened via deeplink.");
    } else if (IsGarageScene()) {
        Start(WaitForGarage());
    } else {
        Log::Info("DeeplinkManager: Not in Garage, pending Ramadan popup for when Garage loads.");
    }
}

// With no manager nothing can be kept for later: the event is raised now or the request is dropped
// with a warning.
void DeeplinkManager::OpenRamadanPopup() {
    if (const auto manager = Instance()) return manager->ShowRamadanPopup();
    if (EventHandler::OnShowRamadanRewards.HasListeners()) return EventHandler::OnShowRamadanRewards.Raise();
    Log::Warning("DeeplinkManager: Cannot open Ramadan popup - DeeplinkManager or GarageManager not ready.");
}

bool DeeplinkManager::IsGarageScene() {
    return Text::ToLower(scene::Name()).starts_with("garage");
}

void DeeplinkManager::OnCreate() {
    SingeltonBase::OnCreate();
    if (!IsInstance()) return;
    scene::OnLoaded.Add(*this, [this](const std::string& sceneName) {
        // The flag is cleared before the replay starts, so one request is replayed once per load.
        if (std::exchange(isLinkPending, false)) Start(ReplayAfterSceneLoad(sceneName));
    });
}

void DeeplinkManager::OnStart() {
    if (!platform::LaunchLink().empty()) {
        Log::Info("DeeplinkManager: Cold start deeplink: {}", platform::LaunchLink());
        ProcessDeeplink(platform::LaunchLink());
    }
    platform::OnLinkActivated().Add(*this, [this](const std::string& url) {
        Log::Info("DeeplinkManager: Deep link activated (app running): {}", url);
        ProcessDeeplink(url);
    });
}

Routine DeeplinkManager::WaitForGarage() {
    for (int frame = 0; frame < kGarageWaitFrames; ++frame) {
        co_await NextFrame();
        if (!EventHandler::OnShowRamadanRewards.HasListeners()) continue;
        // Cleared before raising, or the next scene load would open the popup a second time.
        isLinkPending = false;
        EventHandler::OnShowRamadanRewards.Raise();
        co_return Log::Info("DeeplinkManager: Ramadan popup opened (delayed).");
    }
    // The flag stays set after 30 frames without a listener, so the next scene load still retries.
    Log::Warning("DeeplinkManager: GarageManager not ready after wait.");
}

Routine DeeplinkManager::ReplayAfterSceneLoad(std::string sceneName) {
    Log::Info("DeeplinkManager: Processing pending deeplink after scene load: {}", sceneName);
    co_await NextFrame();
    ShowRamadanPopup();
}
