#pragma once

#include <filesystem>
#include <string>

/// The player's settings.json in the data folder. Its members are named like these fields, and all are optional.
struct Settings {
    std::string backendAddress;  ///< empty: a private server inside the game
    std::string roomsAddress;    ///< empty: a private server inside the game
    std::string legacySaveKey;   ///< 32 characters; decrypts the single-file save of early versions

    static Settings& Current();

    /// The defaults when there is no such file. Throws an error that names the file and the field when it is broken.
    static Settings Load(const std::filesystem::path& file);
};
