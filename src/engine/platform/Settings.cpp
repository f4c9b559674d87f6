/*
 * Reads the player's settings from JSON and edits single members of that file. `Load` returns a
 * fresh object and leaves `Current` alone, so the caller decides what becomes current. `Store`
 * works on the file only, and neither reads nor alters the settings in memory.
 */
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonNode.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Files.h"

namespace {

RunLocal<Settings> current;

/// A folder in the file's place gives the defaults. A file with a mistake in it still stops the start with a message,
/// as the player wrote it.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& file) {
    try {
        return files::ReadIfPresent(file);
    } catch (const FileError& error) {
        // Only a folder is recovered from here; other read errors go on to the caller of `Load`.
        if (!error.IsFolder()) throw;
        Log::Warning("[Settings] {}: the defaults are used, and it is kept as {}.broken", error.what(), file.string());
        Log::Guard("Settings", [&] { files::SetAside(file); });
        return std::nullopt;
    }
}

}  // namespace

Settings& Settings::Current() {
    return *current;
}

Settings Settings::Load(const std::filesystem::path& file) {
    const JsonNode json = JsonNode::Parse(ReadSettingsFile(file).value_or("{}"), file.string());
    // The field initialisers are the defaults, so the object is complete before any member is read
    // over it.
    Settings settings;
    json["backendAddress"].ReadInto(settings.backendAddress);
    json["roomsAddress"].ReadInto(settings.roomsAddress);
    json["serverKey"].ReadInto(settings.serverKey);
    json["chatAppId"].ReadInto(settings.chatAppId);
    json["guestEmailSuffix"].ReadInto(settings.guestEmailSuffix);
    json["tokenLife"].ReadInto(settings.tokenLife);
    json["refreshLife"].ReadInto(settings.refreshLife);
    json["legacySaveKey"].ReadInto(settings.legacySaveKey);
    json["timeServers"].ReadInto(settings.timeServers);
    json["timeServerPort"].ReadInto(settings.timeServerPort);
    json["termsUrl"].ReadInto(settings.termsUrl);
    json["privacyUrl"].ReadInto(settings.privacyUrl);
    json["discordUrl"].ReadInto(settings.discordUrl);
    json["instagramUrl"].ReadInto(settings.instagramUrl);
    json["tiktokUrl"].ReadInto(settings.tiktokUrl);
    json["xUrl"].ReadInto(settings.xUrl);
    json["storePageUrl"].ReadInto(settings.storePageUrl);
    // The node is kept in a variable so that a wrong word can be reported against this very
    // member. The default, "rewarded", passes the check below.
    const JsonNode standInAds = json["standInAds"];
    standInAds.ReadInto(settings.standInAds);
    if (settings.standInAds != "rewarded" && settings.standInAds != "all" && settings.standInAds != "none")
        standInAds.Fail(R"(must be "rewarded", "all" or "none")");
    return settings;
}

void Settings::Store(const std::filesystem::path& file, const std::string& member, const std::string& value) {
    // The ordered type keeps the members in the order of the file, where the plain one would sort
    // them by name. Malformed text throws here, before anything is written, so the player's file
    // stays as it was.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(files::ReadIfPresent(file).value_or("{}"));
    if (value.empty()) {
        // Erasing a member that is not there does nothing, and the file is still rewritten.
        json.erase(member);
    } else {
        json[member] = value;
    }
    files::WriteAtomically(file, json.dump(2) + "\n");
}
