#include "app/Game.h"

Game::Game(ApplicationOptions options) : application(std::move(options)) {}

Game::~Game() = default;
