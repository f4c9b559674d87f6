/*
 * Reads the command line into one set of options, then runs the backend and the rooms server in
 * this process until a stop signal comes. Options arrive as pairs of name and value that SetOption
 * handles one by one; `--limit` goes on through a table that maps a limit's name to a function
 * writing one field. Mistakes in the command line are thrown as std::invalid_argument, which main
 * turns into a hint and an exit code of its own. The backend must be built before the rooms,
 * because they need its ticket key.
 */
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "net/wire/RoomTicket.h"
#include "server/backend/BackendServer.h"
#include "server/backend/api/Route.h"
#include "server/rooms/RoomServer.h"

namespace {

// Apart from EXIT_FAILURE, so that a script can tell a wrong command line from a server that
// failed.
constexpr int kUsageError = 2;
// The defaults named here are text only. They are set by the members of the option structs, so a
// change there must be repeated here.
constexpr std::string_view kUsage = R"(Usage: skarvel-server --data DIR [OPTION]...
Serves Skarvel's accounts, cloud saves and rooms until it gets SIGTERM or SIGINT.

  --data DIR               the folder of the database; created when missing
  --listen ADDRESS         127.0.0.1 by default; 0.0.0.0 lets other machines in
  --port PORT              the backend's TCP port, 7350 by default; 0 takes a free one
  --rooms-port PORT        the rooms' UDP port, 7351 by default; 0 takes a free one
  --key KEY                the server key that games must have in their settings
  --token-life SECONDS     how long an auth token lasts, 30 days by default
  --refresh-life SECONDS   how long a refresh token lasts, 365 days by default
  --chat-channel NAME      a chat channel to serve, "Global" by default; may be given more than once
  --rooms-name HOST[:PORT] a name under which games dial the rooms, beyond this machine's own addresses, for the
                           tickets that prove players' accounts; may be given more than once
  --ticket-key KEY         the key, as another backend logs it, whose room tickets the rooms take beside this
                           server's own; may be given more than once
  --limit NAME=NUMBER      changes one of the limits that docs/server.md lists; may be given more than once
  --start-clock INSTANT    for tests: the server's date starts at this ISO 8601 instant instead of the system's
  --help                   shows this text
)";

struct Options {
    backend::BackendOptions backend;
    rooms::RoomServer::Settings rooms;
    bool help = false;
    bool chatChannelsNamed = false;  ///< the first --chat-channel replaces the default
    // Empty leaves the clock on the system's date.
    std::optional<DateTime> clockStart;
};

/// The limits that `--limit` may change, by the names that docs/server.md gives them.
using LimitSetter = std::function<void(Options&, double)>;

/// Sets `member` of the part of the options that `part` picks, from a number of the command line.
LimitSetter Setter(auto part, auto member) {
    // Both are captured by value and the options come in only at the call, so one setter serves
    // whichever Options it is given.
    return [part, member](Options& options, double value) {
        auto& field = part(options).*member;
        using Value = std::remove_reference_t<decltype(field)>;
        // A duration in whole seconds does not convert from a double, so the number goes through
        // an integer first, which cuts off a fraction: 1.5 becomes 1 second. The branch must be
        // `if constexpr`, as the plain cast below would not compile for durations.
        if constexpr (std::is_same_v<Value, std::chrono::seconds>) {
            field = std::chrono::seconds(static_cast<std::int64_t>(value));
        } else {
            field = static_cast<Value>(value);
        }
    };
}

// The table is the whole list of names that `--limit` knows: a new limit can be set from the
// command line only once it has a line here. Its keys view string literals, which live as long as
// the program.
const std::map<std::string_view, LimitSetter>& LimitSetters() {
    using backend::BackendOptions;
    using backend::BoardLimits;
    using backend::ChatOptions;
    using backend::ConnectionLimits;
    using backend::FriendLimits;
    using backend::LoginLimits;
    using backend::StorageQuota;
    using rooms::RoomLimits;
    // These pickers need their reference return types. Without them a lambda would return a copy
    // of the struct, and a setter has to reach the field inside the options themselves.
    const auto room = [](Options& options) -> RoomLimits& { return options.rooms.limits; };
    const auto server = [](Options& options) -> BackendOptions& { return options.backend; };
    const auto logins = [](Options& options) -> LoginLimits& { return options.backend.logins; };
    const auto quota = [](Options& options) -> StorageQuota& { return options.backend.quota; };
    const auto connections = [](Options& options) -> ConnectionLimits& { return options.backend.connections; };
    const auto chat = [](Options& options) -> ChatOptions& { return options.backend.chat; };
    const auto boards = [](Options& options) -> BoardLimits& { return options.backend.boards; };
    const auto friends = [](Options& options) -> FriendLimits& { return options.backend.friends; };
    // Built on the first call and kept, so that later lookups and the returned reference use the
    // same map.
    static const std::map<std::string_view, LimitSetter> setters{
        {"rooms.connectionsPerAddress", Setter(room, &RoomLimits::connectionsPerAddress)},
        {"rooms.loopbackConnectionsPerAddress", Setter(room, &RoomLimits::loopbackConnectionsPerAddress)},
        {"rooms.idleTimeout", Setter(room, &RoomLimits::idleTimeout)},
        {"rooms.roomsPerAddress", Setter(room, &RoomLimits::roomsPerAddress)},
        {"rooms.loopbackRoomsPerAddress", Setter(room, &RoomLimits::loopbackRoomsPerAddress)},
        {"rooms.listedBytesPerRoom", Setter(room, &RoomLimits::listedBytesPerRoom)},
        {"rooms.orphanRoomTtl", Setter(room, &RoomLimits::orphanRoomTtl)},
        {"rooms.actorsPerAddress", Setter(room, &RoomLimits::actorsPerAddress)},
        {"rooms.loopbackActorsPerAddress", Setter(room, &RoomLimits::loopbackActorsPerAddress)},
        {"rooms.wrongCodesAllowed", Setter(room, &RoomLimits::wrongCodesAllowed)},
        {"rooms.codeLockout", Setter(room, &RoomLimits::codeLockout)},
        {"rooms.longestCodeLockout", Setter(room, &RoomLimits::longestCodeLockout)},
        {"rooms.wrongCodeMemory", Setter(room, &RoomLimits::wrongCodeMemory)},
        {"rooms.joinsWhileLockedOut", Setter(room, &RoomLimits::joinsWhileLockedOut)},
        {"rooms.unreliableExcessPerSecond", Setter(room, &RoomLimits::unreliableExcessPerSecond)},
        {"logins.failuresPerAccount", Setter(logins, &LoginLimits::failuresPerAccount)},
        {"logins.failuresPerAddress", Setter(logins, &LoginLimits::failuresPerAddress)},
        {"logins.loopbackFailuresPerAddress", Setter(logins, &LoginLimits::loopbackFailuresPerAddress)},
        {"logins.othersAttemptsPerAccount", Setter(logins, &LoginLimits::othersAttemptsPerAccount)},
        {"logins.firstDelay", Setter(logins, &LoginLimits::firstDelay)},
        {"logins.longestDelay", Setter(logins, &LoginLimits::longestDelay)},
        {"logins.memory", Setter(logins, &LoginLimits::memory)},
        {"logins.attemptsAtOncePerAccount", Setter(logins, &LoginLimits::attemptsAtOncePerAccount)},
        {"logins.attemptsAtOncePerAddress", Setter(logins, &LoginLimits::attemptsAtOncePerAddress)},
        {"logins.loopbackAttemptsAtOncePerAddress", Setter(logins, &LoginLimits::loopbackAttemptsAtOncePerAddress)},
        {"passwords.threads", Setter(server, &BackendOptions::passwordThreads)},
        {"passwords.queue", Setter(server, &BackendOptions::passwordQueue)},
        {"quota.bytesPerUser", Setter(quota, &StorageQuota::bytesPerUser)},
        {"quota.objectsPerUser", Setter(quota, &StorageQuota::objectsPerUser)},
        {"quota.eventsPerMinute", Setter(quota, &StorageQuota::eventsPerMinute)},
        {"connections.total", Setter(connections, &ConnectionLimits::total)},
        {"connections.perAddress", Setter(connections, &ConnectionLimits::perAddress)},
        {"connections.loopbackPerAddress", Setter(connections, &ConnectionLimits::loopbackPerAddress)},
        {"chat.socketsPerUser", Setter(chat, &ChatOptions::socketsPerUser)},
        {"chat.sockets", Setter(chat, &ChatOptions::sockets)},
        {"chat.channelsPerSocket", Setter(chat, &ChatOptions::channelsPerSocket)},
        {"chat.keptMessages", Setter(chat, &ChatOptions::keptMessages)},
        {"chat.messagesPerWindow", Setter(chat, &ChatOptions::messagesPerWindow)},
        {"chat.unsentBytes", Setter(chat, &ChatOptions::unsentBytes)},
        {"boards.tiresPerHour", Setter(boards, &BoardLimits::tiresPerHour)},
        {"boards.tiresAllowance", Setter(boards, &BoardLimits::tiresAllowance)},
        {"boards.goldPerHour", Setter(boards, &BoardLimits::goldPerHour)},
        {"boards.goldAllowance", Setter(boards, &BoardLimits::goldAllowance)},
        {"boards.experiencePerHour", Setter(boards, &BoardLimits::experiencePerHour)},
        {"boards.experienceAllowance", Setter(boards, &BoardLimits::experienceAllowance)},
        {"friends.receivedInvitationsKept", Setter(friends, &FriendLimits::receivedInvitationsKept)},
        {"friends.invitationsPerAddressHour", Setter(friends, &FriendLimits::invitationsPerAddressHour)},
        {"friends.loopbackInvitationsPerAddressHour",
         Setter(friends, &FriendLimits::loopbackInvitationsPerAddressHour)},
    };
    return setters;
}

void SetLimit(Options& options, std::string_view assignment) {
    // For "quota.objectsPerUser=500" the sign is at 20: the 20 characters before it are the name
    // and "500" is the number. Without a sign, substr takes the whole text as the name, which is
    // harmless because the check below refuses that case before the number is cut out.
    const std::size_t equals = assignment.find('=');
    const auto setter = LimitSetters().find(assignment.substr(0, equals));
    if (equals == std::string_view::npos || setter == LimitSetters().end()) {
        throw std::invalid_argument(
            fmt::format("--limit takes NAME=NUMBER with a name of docs/server.md, not {}.", assignment));
    }
    // Copied because strtod needs text that ends in a null character, which a string_view does not
    // promise.
    const std::string digits(assignment.substr(equals + 1));
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // An empty text needs its own test, since strtod then leaves `end` on the terminator as if
    // everything had been read. The test of `*end` refuses a tail as in "10x", and isfinite
    // refuses "inf" and "nan", which strtod accepts.
    if (digits.empty() || *end != '\0' || !std::isfinite(value) || value < 0) {
        throw std::invalid_argument(fmt::format("--limit {} takes a number of 0 or more.", assignment));
    }
    setter->second(options, value);
}

// Reads a whole decimal number of the type `Number`, which also sets the upper bound. As a 16-bit
// port "7350" passes, while "70000" does not fit and is refused by from_chars rather than wrapped
// round.
template <class Number>
Number ReadNumber(std::string_view option, std::string_view digits, Number least) {
    Number number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops quietly at the first character it cannot use, so the end is compared too;
    // otherwise "80x" would pass as 80.
    if (error == std::errc() && end == digits.data() + digits.size() && number >= least) return number;
    throw std::invalid_argument(
        fmt::format("{} takes a number from {} to {}.", option, least, std::numeric_limits<Number>::max()));
}

void SetOption(Options& options, std::string_view option, std::string_view value) {
    if (option == "--data") {
        options.backend.dataFolder = value;
    } else if (option == "--listen") {
        // One address serves both servers; only their ports are set apart.
        options.backend.listenAddress = options.rooms.address = value;
    } else if (option == "--port") {
        // The least is 0 here, as that asks for a free port.
        options.backend.port = ReadNumber<std::uint16_t>(option, value, 0);
    } else if (option == "--rooms-port") {
        options.rooms.port = ReadNumber<std::uint16_t>(option, value, 0);
    } else if (option == "--key") {
        options.backend.serverKey = value;
    } else if (option == "--token-life") {
        // The literal 1 makes the number an int, so a lifetime runs from 1 to 2147483647 seconds.
        // Zero is refused.
        options.backend.tokenLifetime = std::chrono::seconds(ReadNumber(option, value, 1));
    } else if (option == "--refresh-life") {
        options.backend.refreshTokenLifetime = std::chrono::seconds(ReadNumber(option, value, 1));
    } else if (option == "--chat-channel") {
        auto& channels = options.backend.chat.channels;
        // exchange gives the old flag and sets it, so only the first channel named clears the
        // list. With "A" and then "B" given, the defaults go at "A" and both names remain.
        if (!std::exchange(options.chatChannelsNamed, true)) channels.clear();
        backend::RequireName("chat channel", value);
        channels.emplace_back(value);
    } else if (option == "--rooms-name") {
        backend::RequireName("rooms name", value);
        options.rooms.tickets.serviceNames.insert(rooms::ServiceName(value));
    } else if (option == "--ticket-key") {
        const auto key = rooms::TicketKeyFromText(value);
        if (!key)
            throw std::invalid_argument(fmt::format("--ticket-key takes a key as a backend logs it, not {}.", value));
        // Added to the list rather than replacing it, so keys of several backends can be taken at
        // once. Serve adds this server's own key later.
        options.rooms.tickets.publicKeys.push_back(*key);
    } else if (option == "--limit") {
        SetLimit(options, value);
    } else if (option == "--start-clock") {
        const auto start = DateTime::Parse(value);
        // Only kept here; main sets the clock once the whole command line has been read.
        if (!start || !start->IsValid()) throw std::invalid_argument("--start-clock takes an ISO 8601 instant.");
        options.clockStart = *start;
    } else {
        throw std::invalid_argument(fmt::format("There is no option {}.", option));
    }
}

Options ReadOptions(std::span<char*> arguments) {
    Options options;
    // Starts at 1 to pass over the program's name, and steps by 2 because each option but `--help`
    // takes the argument after it as its value.
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        const std::string_view option = arguments[i];
        // Gives fresh options with nothing but `help` set, so what was read before is dropped and
        // `--data` is not required. An earlier mistake on the command line has already thrown by
        // then.
        if (option == "--help") return {.help = true};
        // A last option without a value gets an empty one, which keeps the index within the
        // arguments.
        const std::string_view value = i + 1 < arguments.size() ? arguments[i + 1] : "";
        SetOption(options, option, value);
        // Checked after SetOption, so that an unknown option at the end is reported as unknown and
        // not as lacking a value. An empty value that SetOption took in does no harm, since the
        // options are thrown away with the exception.
        if (value.empty()) throw std::invalid_argument(fmt::format("{} needs a value.", option));
    }
    // The one option without a usable default. It can only be checked here, as options may come in
    // any order.
    if (options.backend.dataFolder.empty()) throw std::invalid_argument("--data is required.");
    return options;
}

void Serve(const Options& options) {
    // Blocked before any thread starts, so that they all inherit the mask and only sigwait sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A signal that arrives while the servers are still starting stays pending, and sigwait below
    // then returns at once. Unblocked, it would end the process without running the destructors.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Declared before the rooms, so it is also destroyed after them.
    const backend::BackendServer backend(options.backend);
    // A copy, because the options are const and the backend's own key is known only now. It joins
    // the keys given by `--ticket-key`, so the rooms take tickets of this backend and of those.
    rooms::RoomServer::Settings roomSettings = options.rooms;
    roomSettings.tickets.publicKeys.push_back(backend.RoomTicketKey());
    const rooms::RoomServer rooms(roomSettings);
    // The ports come from the servers and not from the options, where 0 may stand for a port
    // chosen at the start.
    Log::Info("[Server] Listening on {}: backend port {}, rooms port {}", options.backend.listenAddress, backend.Port(),
              rooms.Port());
    // This is the public key, in the text form that `--ticket-key` of another server reads.
    Log::Info("[Server] Room tickets are signed with {}", rooms::TicketKeyText(backend.RoomTicketKey()));
    int received = 0;
    // Holds this thread until either signal comes. Which one it was does not matter: returning
    // destroys the rooms and then the backend.
    sigwait(&stopSignals, &received);
}

}  // namespace

// The try block covers the whole function, so an exception from reading the options or from
// serving ends in one of the handlers below. std::invalid_argument must be caught first, since it
// is a std::exception too and the general handler would take it.
int main(int argc, char** argv) try {
    // The server's console is its log, which the operator reads whole.
    Log::SetVerbose(true);
    Log::SetConsoleWhole(true);
    const Options options = ReadOptions({argv, static_cast<std::size_t>(argc)});
    // Before Serve, so that the servers see the chosen date from their first moment.
    if (options.clockStart) Clock::StartAt(options.clockStart->ticks);
    if (options.help) {
        fmt::print("{}", kUsage);
    } else {
        Serve(options);
    }
    return EXIT_SUCCESS;
} catch (const std::invalid_argument& error) {
    // Goes to the error stream as plain text, while the help that was asked for goes to standard
    // output.
    fmt::print(stderr, "skarvel-server: {} Try --help.\n", error.what());
    return kUsageError;
} catch (const std::exception& error) {
    // What fails while starting or serving is logged like the server's other messages, and the
    // exit code tells whoever started the process.
    Log::Error("[Server] {}", error.what());
    return EXIT_FAILURE;
}
