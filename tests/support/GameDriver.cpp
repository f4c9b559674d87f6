#include "support/GameDriver.h"

#include <fstream>

#include "app/Game.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLoad.h"

GameDriver::GameDriver() = default;

GameDriver::~GameDriver() = default;

void GameDriver::Start() {
    std::vector<std::string> members;
    for (const auto& [name, value] : settings) members.push_back(fmt::format("\"{}\": {}", name, value));
    std::ofstream(folder.Path() / "settings.json") << fmt::format("{{{}}}", fmt::join(members, ", "));
    game = std::make_unique<Game>(ApplicationOptions{.dataFolder = folder.Path(), .headless = true});
    if (!language.empty() && !Preferences::Has("lang")) Preferences::SetString("lang", language);
}

void GameDriver::Quit() {
    game.reset();
}

void GameDriver::Restart() {
    Quit();
    Start();
}

void GameDriver::AwaitScene(std::string_view sceneKey) {
    Await(fmt::format("the scene {}", sceneKey).c_str(), [sceneKey] { return scene::Name() == sceneKey; });
    Step();
}

Application& GameDriver::GetApplication() {
    if (!game) throw std::logic_error("The game is not running.");
    return game->GetApplication();
}
