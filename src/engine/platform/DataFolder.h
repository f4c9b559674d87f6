#pragma once

#include <filesystem>

/// The folder that holds everything of one player: saves, preferences, settings, credentials.
namespace platform {

/// "skarvel" under XDG_DATA_HOME, else under ~/.local/share.
std::filesystem::path DefaultDataFolder();

/// Creates the folder, locks it for this run and reads its settings and preferences. Throws, with a message for the
/// player, when another game uses the folder or the settings are broken.
void OpenDataFolder(const std::filesystem::path& folder);

bool IsDataFolderOpen();

/// Throws unless a folder is open.
const std::filesystem::path& DataFolder();

}  // namespace platform
