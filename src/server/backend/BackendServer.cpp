#include "server/backend/BackendServer.h"

#include "net/wire/backend/BackendError.h"
#include "server/backend/api/BackendApi.h"
#include "server/backend/http/HttpListener.h"
#include "server/backend/http/RequestWorker.h"

namespace backend {
namespace {

constexpr std::size_t kLargestBatch = 64;

}  // namespace

/// The workers come last, so they end first: their replies need the listener, and their work the API.
struct BackendServer::Machinery {
    explicit Machinery(const BackendOptions& options)
        : api(options),
          listener(options),
          passwordWorker(
              1, [this](auto requests) { return std::vector{api.Handle(requests.front())}; }, options.passwordThreads,
              options.passwordQueue) {}

    /// Password checks wait on threads of their own, each after the account's and the address's turn.
    void SubmitSlow(HttpRequest request, const Reply& reply) {
        auto admission = std::make_shared<BackendApi::Admission>(api.Admit(request));
        if (admission->refusal) return reply(*admission->refusal);
        const auto finish = [this, admission, reply](HttpResponse response) {
            api.Finish(*admission, response);
            reply(std::move(response));
        };
        if (!passwordWorker.Submit(std::move(request), finish)) {
            finish(RefusalResponse(BackendError::TooMany("The server is busy. Try again in a moment.")));
        }
    }

    BackendApi api;
    HttpListener listener;
    RequestWorker storeWorker{kLargestBatch, [this](auto requests) { return api.HandleTogether(requests); }};
    RequestWorker passwordWorker;
};

BackendServer::BackendServer(const BackendOptions& options) : machinery(std::make_unique<Machinery>(options)) {
    machinery->listener.Start([this](HttpRequest request, Reply reply) {
        if (machinery->api.IsSlow(request)) return machinery->SubmitSlow(std::move(request), reply);
        machinery->storeWorker.Submit(std::move(request), std::move(reply));
    });
}

BackendServer::~BackendServer() {
    machinery->listener.Stop();
}

std::uint16_t BackendServer::Port() const {
    return machinery->listener.Port();
}

}  // namespace backend
