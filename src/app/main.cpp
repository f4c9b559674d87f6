#include <cstdio>
#include <cstdlib>

#include "app/Game.h"

int main() {
    try {
        Game game({});
        game.GetApplication().Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Skarvel cannot start: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
