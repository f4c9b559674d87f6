#include <charconv>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <span>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "server/backend/BackendServer.h"
#include "server/rooms/RoomServer.h"

namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kUsage = R"(Usage: skarvel-server --data DIR [OPTION]...
Serves Skarvel's accounts, cloud saves and rooms until it gets SIGTERM or SIGINT.

  --data DIR               the folder of the database; created when missing
  --listen ADDRESS         127.0.0.1 by default; 0.0.0.0 lets other machines in
  --port PORT              the backend's TCP port, 7350 by default; 0 takes a free one
  --rooms-port PORT        the rooms' UDP port, 7351 by default; 0 takes a free one
  --key KEY                the server key that games must have in their settings
  --token-life SECONDS     how long an auth token lasts, 30 days by default
  --refresh-life SECONDS   how long a refresh token lasts, 365 days by default
  --help                   shows this text
)";

struct Options {
    backend::BackendOptions backend;
    rooms::RoomServer::Settings rooms;
    bool help = false;
};

template <class Number>
Number ReadNumber(std::string_view option, std::string_view digits, Number least) {
    Number number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc() && end == digits.data() + digits.size() && number >= least) return number;
    throw std::invalid_argument(
        fmt::format("{} takes a number from {} to {}.", option, least, std::numeric_limits<Number>::max()));
}

void SetOption(Options& options, std::string_view option, std::string_view value) {
    if (option == "--data") {
        options.backend.dataFolder = value;
    } else if (option == "--listen") {
        options.backend.listenAddress = options.rooms.address = value;
    } else if (option == "--port") {
        options.backend.port = ReadNumber<std::uint16_t>(option, value, 0);
    } else if (option == "--rooms-port") {
        options.rooms.port = ReadNumber<std::uint16_t>(option, value, 0);
    } else if (option == "--key") {
        options.backend.serverKey = value;
    } else if (option == "--token-life") {
        options.backend.tokenLifetime = std::chrono::seconds(ReadNumber(option, value, 1));
    } else if (option == "--refresh-life") {
        options.backend.refreshTokenLifetime = std::chrono::seconds(ReadNumber(option, value, 1));
    } else {
        throw std::invalid_argument(fmt::format("There is no option {}.", option));
    }
}

Options ReadOptions(std::span<char*> arguments) {
    Options options;
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        const std::string_view option = arguments[i];
        if (option == "--help") return {.help = true};
        const std::string_view value = i + 1 < arguments.size() ? arguments[i + 1] : "";
        SetOption(options, option, value);
        if (value.empty()) throw std::invalid_argument(fmt::format("{} needs a value.", option));
    }
    if (options.backend.dataFolder.empty()) throw std::invalid_argument("--data is required.");
    return options;
}

void Serve(const Options& options) {
    // Blocked before any thread starts, so that they all inherit the mask and only sigwait sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const backend::BackendServer backend(options.backend);
    const rooms::RoomServer rooms(options.rooms);
    Log::Info("[Server] Listening on {}: backend port {}, rooms port {}", options.backend.listenAddress, backend.Port(),
              rooms.Port());
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) try {
    // The server's console is its log, which the operator reads whole.
    Log::SetVerbose(true);
    const Options options = ReadOptions({argv, static_cast<std::size_t>(argc)});
    if (options.help) {
        fmt::print("{}", kUsage);
    } else {
        Serve(options);
    }
    return EXIT_SUCCESS;
} catch (const std::invalid_argument& error) {
    fmt::print(stderr, "skarvel-server: {} Try --help.\n", error.what());
    return kUsageError;
} catch (const std::exception& error) {
    Log::Error("[Server] {}", error.what());
    return EXIT_FAILURE;
}
