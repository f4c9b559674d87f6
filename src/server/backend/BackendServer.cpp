#include "server/backend/BackendServer.h"

#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/Token.h"
#include "server/backend/api/BackendApi.h"
#include "server/backend/http/HttpListener.h"
#include "server/backend/http/RequestWorker.h"

namespace backend {
namespace {

constexpr std::size_t kLargestBatch = 64;
constexpr std::string_view kBearer = "Bearer ";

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

    /// A deleted account's chat sockets close once the deletion is on disk.
    Reply ClosingChat(const HttpRequest& request, Reply reply) {
        const std::string_view header = request.authorization;
        const std::optional<TokenClaims> claims = ReadClaims(header.substr(std::min(header.size(), kBearer.size())));
        if (!claims) return reply;
        return [this, userId = claims->userId, reply = std::move(reply)](HttpResponse response) {
            if (response.status == 200) api.Chat().CloseUser(userId);
            reply(std::move(response));
        };
    }

    BackendApi api;
    HttpListener listener;
    RequestWorker storeWorker{kLargestBatch, [this](auto requests) { return api.HandleTogether(requests); }};
    RequestWorker passwordWorker;
};

BackendServer::BackendServer(const BackendOptions& options) : machinery(std::make_unique<Machinery>(options)) {
    machinery->listener.Start(
        [this](HttpRequest request, Reply reply) {
            if (machinery->api.IsSlow(request)) return machinery->SubmitSlow(std::move(request), reply);
            if (request.method == "DELETE" && request.target == "/v2/account")
                reply = machinery->ClosingChat(request, reply);
            machinery->storeWorker.Submit(std::move(request), std::move(reply));
        },
        &machinery->api.Chat());
}

BackendServer::~BackendServer() {
    machinery->listener.Stop();
}

std::uint16_t BackendServer::Port() const {
    return machinery->listener.Port();
}

const std::string& BackendServer::RoomTicketKey() const {
    return machinery->api.RoomTicketKey();
}

}  // namespace backend
