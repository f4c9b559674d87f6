#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "app/provingground/ProvingGround.h"
#include "engine/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Guid.h"
#include "engine/scene/SceneLoad.h"
#include "net/rooms/Client.h"
#include "server/rooms/RoomServer.h"

namespace {

constexpr const char* kUsage = "Usage: skarvel-proving-ground [--smoke | --rooms HOST:PORT]\n";
constexpr int kSmokeFrames = 250;
constexpr double kSmokeFrameTime = 0.02;

/// Runs each scene for a few virtual seconds, without a window. False when an error was logged.
bool RunSmokeTest(Application& application) {
    static bool failed = false;
    Log::Redirect([](Log::Level level, std::string_view message) {
        if (level != Log::Level::Error) return;
        fmt::print(stderr, "{}\n", message);
        failed = true;
    });
    Clock::UseVirtual();
    for (const char* name : provingground::kScenes) {
        scene::Load(name);
        for (int frame = 0; frame < kSmokeFrames; ++frame) {
            Clock::Advance(kSmokeFrameTime);
            application.Frame();
        }
        application.Draw();
    }
    return !failed;
}

/// Without an address it hosts the test room itself, for a second proving ground to join.
void RunInteractively(Application& application, std::string roomsAddress) {
    Log::SetVerbose(true);  // for whoever tries a scene here, every line counts
    std::optional<rooms::RoomServer> server;
    if (roomsAddress.empty()) {
        server.emplace(rooms::RoomServer::Settings{.port = 0});
        roomsAddress = fmt::format("127.0.0.1:{}", server->Port());
        Log::Info("[ProvingGround] Join this one with --rooms {}", roomsAddress);
    }
    rooms::Client::Get().address = roomsAddress;
    rooms::Client::Get().userId = Guid::New().ToString();
    scene::Load(provingground::kScenes.front());
    application.Run();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool smoke = arguments == std::vector<std::string>{"--smoke"};
    const bool joins = arguments.size() == 2 && arguments[0] == "--rooms";
    if (!arguments.empty() && !smoke && !joins) {
        std::fputs(kUsage, stderr);
        return EXIT_FAILURE;
    }

    // A folder of its own leaves the player's files alone, and lets several run at once.
    const auto folder = std::filesystem::temp_directory_path() / ("skarvel-proving-ground-" + Guid::New().ToString());
    bool succeeded = true;
    try {
        Application application({.dataFolder = folder, .headless = smoke});
        provingground::RegisterContent();
        if (smoke) {
            succeeded = RunSmokeTest(application);
        } else {
            RunInteractively(application, joins ? arguments[1] : "");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The proving ground cannot run: %s\n", error.what());
        succeeded = false;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
