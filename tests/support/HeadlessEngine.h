#pragma once

#include <optional>

#include "engine/Application.h"
#include "support/TempFolder.h"
#include "support/UiDriver.h"

/// The engine without the game: an empty scene, a temporary data folder and a virtual clock.
class HeadlessEngine : public UiDriver {
public:
    HeadlessEngine() { Restart(); }

    /// Ends the application and starts another on the same data folder.
    void Restart() { application.emplace(ApplicationOptions{.dataFolder = folder.Path(), .headless = true}); }

    Application& GetApplication() override { return *application; }
    const std::filesystem::path& DataFolder() const { return folder.Path(); }

private:
    TempFolder folder;
    std::optional<Application> application;
};
