#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"

/// Brings the content of the catalogue's keys onto the device. A task that fails throws the reason.
///
/// This base class serves content that came with the game: there is nothing to update or fetch, and every answer comes
/// in the next frame. A port that downloads its content, or a test, installs a subclass.
class ContentDelivery {
public:
    struct Download {
        Task<> task;

        /// The share of the bytes that has arrived; 0 while their number is unknown.
        std::function<float()> progress;
    };

    static ContentDelivery& Get();
    static void Install(std::unique_ptr<ContentDelivery> delivery);

    virtual ~ContentDelivery() = default;

    virtual Task<> Initialize();

    /// The ids of the catalogues that have a newer version.
    virtual Task<std::vector<std::string>> CheckForUpdates();
    virtual Task<> UpdateCatalogues(std::vector<std::string> ids);

    virtual Task<bool> HasKey(std::string key);
    virtual Download Fetch(std::string key);
};
