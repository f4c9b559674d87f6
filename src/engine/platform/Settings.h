#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// The player's settings.json in the data folder. Its members are named like these fields, and all are optional.
struct Settings {
    std::string backendAddress;  ///< empty: a private server inside the game
    std::string roomsAddress;    ///< empty: a private server inside the game
    std::string legacySaveKey;   ///< 32 characters; decrypts the single-file save of early versions

    /// Asked in this order, once at start-up.
    std::vector<std::string> timeServers{"time.cloudflare.com", "pool.ntp.org", "time.nist.gov", "ptbtime1.ptb.de"};
    int timeServerPort = 123;

    static Settings& Current();

    /// The defaults when there is no such file. Throws an error that names the file and the field when it is broken.
    static Settings Load(const std::filesystem::path& file);
};
