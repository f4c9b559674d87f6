#pragma once

#include <optional>

#include "app/EmbeddedServer.h"
#include "engine/Application.h"
#include "engine/core/Ref.h"

/// The whole game: the engine, the content, and the first scene on its way in.
class Game : public Referable {
public:
    /// `passwordCost` is that of the embedded server.
    explicit Game(ApplicationOptions options, backend::PasswordCost passwordCost = {});
    ~Game();

    Application& GetApplication() { return application; }

private:
    void AfterFirstScene(const std::string& key);

    std::optional<EmbeddedServer> server;  ///< outlasts the application, whose last moments may still use it
    Application application;
};
