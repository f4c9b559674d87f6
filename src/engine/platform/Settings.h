#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// The player's settings.json in the data folder. Its members are named like these fields, and all are optional.
struct Settings {
    std::string backendAddress;  ///< empty: a private server inside the game
    /// Not in the file: set when `backendAddress` is that of the private server, which changes at every start.
    bool privateBackend = false;
    std::string roomsAddress;                         ///< empty: a private server inside the game
    std::string serverKey;                            ///< what the backend asks of a game; empty: the default key
    std::string chatAppId = "skarvel-chat";           ///< names the game to the room service's chat
    std::string guestEmailSuffix = "@guest.invalid";  ///< follows a guest's name in their record
    int tokenLife = 0;          ///< s that an auth token of the private server lasts; 0: the server's default
    int refreshLife = 0;        ///< s, the same for a refresh token
    std::string legacySaveKey;  ///< 32 characters; decrypts the single-file save of early versions

    /// Which ads the game's stand-in ad network fills: "rewarded" (only those the player asks for), "all" or "none".
    std::string standInAds = "rewarded";

    /// Asked in this order, once at start-up.
    std::vector<std::string> timeServers{"time.cloudflare.com", "pool.ntp.org", "time.nist.gov", "ptbtime1.ptb.de"};
    int timeServerPort = 123;

    /// Opened in the browser. The store page is followed by the game's package id.
    std::string termsUrl = "https://skarvel.example/terms";
    std::string privacyUrl = "https://skarvel.example/privacy";
    std::string discordUrl = "https://skarvel.example/discord";
    std::string instagramUrl = "https://skarvel.example/instagram";
    std::string tiktokUrl = "https://skarvel.example/tiktok";
    std::string xUrl = "https://skarvel.example/x";
    std::string storePageUrl = "https://skarvel.example/store?id=";

    static Settings& Current();

    /// The defaults when there is no such file. Throws an error that names the file and the field when it is broken.
    static Settings Load(const std::filesystem::path& file);

    /// Writes one text member into the file and keeps the others; an empty value removes the member. Takes effect at
    /// the next `Load`.
    static void Store(const std::filesystem::path& file, const std::string& member, const std::string& value);
};
