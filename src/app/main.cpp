/*
 * Runs the game from the command line and builds a fresh Game after each run for which
 * Application::IsRestarting() holds.
 */
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "app/Game.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    try {
        std::string launchLink;
        for (int index = 1; index < argc; ++index) {
            const std::string_view argument = argv[index];
            if (argument == "--verbose") {
                Log::SetVerbose(true);
            } else if (launchLink.empty()) {
                launchLink = argument;
            }
        }
        do {
            // The link is exchanged for an empty one, so the first run alone gets it and a restart
            // does not follow it again.
            Game game({.launchLink = std::exchange(launchLink, "")});
            game.GetApplication().Run();
        } while (Application::IsRestarting());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Skarvel cannot start: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
