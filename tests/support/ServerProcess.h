#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

/// The skarvel-server program as a child process, on loopback. Its clocks start at the test's time.
class ServerProcess {
public:
    /// Returns once it listens. Port 0 takes a free one.
    explicit ServerProcess(const std::filesystem::path& dataFolder, uint16_t port = 0, uint16_t wantedRoomsPort = 0,
                           std::vector<std::string> options = {});
    ServerProcess(const ServerProcess&) = delete;
    ~ServerProcess();

    /// Sends the signal and waits. Gives the exit code, or -1 when the signal ended it.
    int Stop(int signal);

    pid_t Id() const { return id; }
    uint16_t BackendPort() const { return backendPort; }
    uint16_t RoomsPort() const { return roomsPort; }
    /// What it logged before it listened.
    const std::vector<std::string>& StartLog() const { return startLog; }
    /// The public key of its room tickets, as it logs it for `--ticket-key`.
    const std::string& TicketKey() const { return ticketKey; }

private:
    pid_t id = 0;
    FILE* output = nullptr;
    uint16_t backendPort = 0;
    uint16_t roomsPort = 0;
    std::vector<std::string> startLog;
    std::string ticketKey;
};
