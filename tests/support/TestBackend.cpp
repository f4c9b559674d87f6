/*
 * Starts a backend on a temporary folder, makes clients for one on the local machine, and runs the
 * main thread's queued work until a condition holds.
 */
#include "support/TestBackend.h"

TestBackend::TestBackend(backend::BackendOptions backendOptions) : options(std::move(backendOptions)) {
    options.dataFolder = folder.Path();
    options.port = 0;
    // Unless the test asks for another cost, hashing is as cheap as it gets.
    const backend::PasswordCost usual;
    if (options.passwordCost.passes == usual.passes && options.passwordCost.memoryBytes == usual.memoryBytes) {
        options.passwordCost = backend::PasswordCost::Minimal();
    }
    Start();
    // Port 0 lets the system pick a free one; keeping the pick makes a later start with these
    // options reuse it.
    options.port = server->Port();
}

std::shared_ptr<backend::Client> BackendClientFor(uint16_t port, std::chrono::milliseconds timeout) {
    return std::make_shared<backend::Client>(
        backend::Client::Options{.endpoint = {"127.0.0.1", port}, .timeout = timeout});
}

void DrainUntil(const std::function<bool()>& done) {
    constexpr std::chrono::seconds kLimit{60};
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    // A condition that already holds returns at once, without waiting or draining.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("A task never finished.");
        MainThread::WaitForWork(kLimit);
        MainThread::Drain();
    }
}
