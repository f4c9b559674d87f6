/*
 * Brings the game up in a fixed order, ending with a request for the boot scene; the first load
 * event then finishes the start.
 */
#include "app/Game.h"

#include "content/Content.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneLoad.h"
#include "game/common/SceneNames.h"
#include "game/services/analytics/EconomyEventReporter.h"
#include "game/services/analytics/GameTelemetryTracker.h"
#include "game/shell/boot/MobilePerfBootstrap.h"

Game::Game(ApplicationOptions options, backend::PasswordCost passwordCost) : application(std::move(options)) {
    if (!Application::IsHeadless()) Log::AddFile(platform::DataFolder() / "skarvel.log");
    server.emplace(passwordCost);
    RegisterContent();
    MobilePerfBootstrap::Bootstrap();
    EconomyEventReporter::Bootstrap();
    // Registered before the load, so that its event cannot be missed.
    scene::OnLoaded.Add(*this, &Game::AfterFirstScene);
    scene::Load(SceneNames::kBoot);
}

void Game::AfterFirstScene(const std::string&) {
    // Later scenes must not repeat the steps below.
    scene::OnLoaded.Remove(*this);
    MobilePerfBootstrap::AuditLog();
    GameTelemetryTracker::EnsureCreated();
}

Game::~Game() = default;
