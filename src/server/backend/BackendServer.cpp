#include "server/backend/BackendServer.h"

#include "server/backend/api/BackendApi.h"
#include "server/backend/http/HttpListener.h"
#include "server/backend/http/RequestWorker.h"

namespace backend {
namespace {

constexpr std::size_t kLargestBatch = 64;

}  // namespace

/// The workers come last, so they end first: their replies need the listener, and their work the API.
struct BackendServer::Machinery {
    explicit Machinery(const BackendOptions& options) : api(options), listener(options) {}

    BackendApi api;
    HttpListener listener;
    RequestWorker storeWorker{kLargestBatch, [this](auto requests) { return api.HandleTogether(requests); }};
    RequestWorker passwordWorker{1, [this](auto requests) { return std::vector{api.Handle(requests.front())}; }};
};

BackendServer::BackendServer(const BackendOptions& options) : machinery(std::make_unique<Machinery>(options)) {
    machinery->listener.Start([this](HttpRequest request, Reply reply) {
        RequestWorker& worker = machinery->api.IsSlow(request) ? machinery->passwordWorker : machinery->storeWorker;
        worker.Submit(std::move(request), std::move(reply));
    });
}

BackendServer::~BackendServer() {
    machinery->listener.Stop();
}

std::uint16_t BackendServer::Port() const {
    return machinery->listener.Port();
}

}  // namespace backend
