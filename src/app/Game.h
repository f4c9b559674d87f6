#pragma once

#include "engine/Application.h"
#include "engine/core/Ref.h"

/// The whole game: the engine, the content, and the first scene on its way in.
class Game : public Referable {
public:
    explicit Game(ApplicationOptions options);
    ~Game();

    Application& GetApplication() { return application; }

private:
    void AfterFirstScene(const std::string& key);

    Application application;
};
