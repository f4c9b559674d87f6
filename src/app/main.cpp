#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/Game.h"

int main(int argc, char** argv) {
    try {
        std::string launchLink = argc > 1 ? argv[1] : "";
        do {
            Game game({.launchLink = std::exchange(launchLink, "")});
            game.GetApplication().Run();
        } while (Application::IsRestarting());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Skarvel cannot start: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
