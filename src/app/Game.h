#pragma once

#include "engine/Application.h"

/// The whole game: the engine, the content, and the first scene on its way in.
class Game {
public:
    explicit Game(ApplicationOptions options);
    ~Game();

    Application& GetApplication() { return application; }

private:
    Application application;
};
