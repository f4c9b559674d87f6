#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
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
  --limit NAME=NUMBER      changes one of the limits that docs/server.md lists; may be given more than once
  --help                   shows this text
)";

struct Options {
    backend::BackendOptions backend;
    rooms::RoomServer::Settings rooms;
    bool help = false;
};

/// The limits that `--limit` may change, by the names that docs/server.md gives them.
using LimitSetter = std::function<void(Options&, double)>;

const std::map<std::string_view, LimitSetter>& LimitSetters() {
    using backend::ConnectionLimits;
    using backend::LoginLimits;
    using backend::StorageQuota;
    using rooms::RoomLimits;
    const auto room = [](auto member) {
        return [member](Options& options, double value) {
            auto& field = options.rooms.limits.*member;
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
        };
    };
    const auto backendPart = [](auto part, auto member) {
        return [part, member](Options& options, double value) {
            auto& field = options.backend.*part.*member;
            using Value = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_same_v<Value, std::chrono::seconds>) {
                field = std::chrono::seconds(static_cast<std::int64_t>(value));
            } else {
                field = static_cast<Value>(value);
            }
        };
    };
    using B = backend::BackendOptions;
    static const std::map<std::string_view, LimitSetter> setters{
        {"rooms.connectionsPerAddress", room(&RoomLimits::connectionsPerAddress)},
        {"rooms.loopbackConnectionsPerAddress", room(&RoomLimits::loopbackConnectionsPerAddress)},
        {"rooms.idleTimeout", room(&RoomLimits::idleTimeout)},
        {"rooms.roomsPerAddress", room(&RoomLimits::roomsPerAddress)},
        {"rooms.loopbackRoomsPerAddress", room(&RoomLimits::loopbackRoomsPerAddress)},
        {"rooms.listedBytesPerRoom", room(&RoomLimits::listedBytesPerRoom)},
        {"rooms.orphanRoomTtl", room(&RoomLimits::orphanRoomTtl)},
        {"rooms.actorsPerAddress", room(&RoomLimits::actorsPerAddress)},
        {"rooms.loopbackActorsPerAddress", room(&RoomLimits::loopbackActorsPerAddress)},
        {"rooms.wrongCodesAllowed", room(&RoomLimits::wrongCodesAllowed)},
        {"rooms.codeLockout", room(&RoomLimits::codeLockout)},
        {"rooms.longestCodeLockout", room(&RoomLimits::longestCodeLockout)},
        {"rooms.wrongCodeMemory", room(&RoomLimits::wrongCodeMemory)},
        {"rooms.joinsWhileLockedOut", room(&RoomLimits::joinsWhileLockedOut)},
        {"rooms.unreliableExcessPerSecond", room(&RoomLimits::unreliableExcessPerSecond)},
        {"logins.failuresPerAccount", backendPart(&B::logins, &LoginLimits::failuresPerAccount)},
        {"logins.failuresPerAddress", backendPart(&B::logins, &LoginLimits::failuresPerAddress)},
        {"logins.loopbackFailuresPerAddress", backendPart(&B::logins, &LoginLimits::loopbackFailuresPerAddress)},
        {"logins.firstDelay", backendPart(&B::logins, &LoginLimits::firstDelay)},
        {"logins.longestDelay", backendPart(&B::logins, &LoginLimits::longestDelay)},
        {"logins.memory", backendPart(&B::logins, &LoginLimits::memory)},
        {"logins.attemptsAtOncePerAccount", backendPart(&B::logins, &LoginLimits::attemptsAtOncePerAccount)},
        {"logins.attemptsAtOncePerAddress", backendPart(&B::logins, &LoginLimits::attemptsAtOncePerAddress)},
        {"logins.loopbackAttemptsAtOncePerAddress",
         backendPart(&B::logins, &LoginLimits::loopbackAttemptsAtOncePerAddress)},
        {"quota.bytesPerUser", backendPart(&B::quota, &StorageQuota::bytesPerUser)},
        {"quota.objectsPerUser", backendPart(&B::quota, &StorageQuota::objectsPerUser)},
        {"quota.eventsPerMinute", backendPart(&B::quota, &StorageQuota::eventsPerMinute)},
        {"connections.total", backendPart(&B::connections, &ConnectionLimits::total)},
        {"connections.perAddress", backendPart(&B::connections, &ConnectionLimits::perAddress)},
        {"connections.loopbackPerAddress", backendPart(&B::connections, &ConnectionLimits::loopbackPerAddress)},
        {"passwords.threads",
         [](Options& options, double value) { options.backend.passwordThreads = static_cast<std::size_t>(value); }},
        {"passwords.queue",
         [](Options& options, double value) { options.backend.passwordQueue = static_cast<std::size_t>(value); }},
    };
    return setters;
}

void SetLimit(Options& options, std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    const auto setter = LimitSetters().find(assignment.substr(0, equals));
    if (equals == std::string_view::npos || setter == LimitSetters().end()) {
        throw std::invalid_argument(
            fmt::format("--limit takes NAME=NUMBER with a name of docs/server.md, not {}.", assignment));
    }
    const std::string digits(assignment.substr(equals + 1));
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (digits.empty() || *end != '\0' || !std::isfinite(value) || value < 0) {
        throw std::invalid_argument(fmt::format("--limit {} takes a number of 0 or more.", assignment));
    }
    setter->second(options, value);
}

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
    } else if (option == "--limit") {
        SetLimit(options, value);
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
