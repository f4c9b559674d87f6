#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/Task.h"
#include "net/backend/Client.h"
#include "server/backend/BackendServer.h"
#include "support/TempFolder.h"

/// The real backend on a free loopback port, with a temporary database and cheap password hashes.
class TestBackend {
public:
    explicit TestBackend(backend::BackendOptions options = {});

    void Stop() { server.reset(); }
    /// Comes back on the same port, with the same data.
    void Start() { server.emplace(options); }

    uint16_t Port() const { return options.port; }
    const std::string& RoomTicketKey() const { return server->RoomTicketKey(); }
    const std::filesystem::path& DataFolder() const { return folder.Path(); }

private:
    TempFolder folder;
    backend::BackendOptions options;
    std::optional<backend::BackendServer> server;
};

/// A client of whatever listens on that loopback port.
std::shared_ptr<backend::Client> BackendClientFor(uint16_t port,
                                                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// Serves the main thread's queue, without running frames, until `done` holds.
void DrainUntil(const std::function<bool()>& done);

/// The result of a task that waits for nothing but other threads.
template <class T>
T Finish(Task<T> task) {
    DrainUntil([&] { return task.IsDone(); });
    return task.Result();
}

/// The error that such a task fails with.
template <class T>
backend::BackendError FailureOf(Task<T> task) {
    try {
        Finish(task);
    } catch (const backend::BackendError& error) {
        return error;
    }
    throw std::logic_error("The call succeeded.");
}
