#include "server/backend/BackendServer.h"

#include <algorithm>

#include <sys/resource.h>

#include "engine/core/Log.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/Token.h"
#include "server/backend/api/BackendApi.h"
#include "server/backend/http/HttpListener.h"
#include "server/backend/http/RequestWorker.h"

namespace backend {
namespace {

constexpr std::size_t kLargestBatch = 64;
constexpr std::string_view kBearer = "Bearer ";
/// Files that the server holds open beside its connections: the database and its journal, the room server's socket,
/// the log, and those that a moment of work opens.
constexpr rlim_t kSpareDescriptors = 256;

/// Raises the open-file limit to what the connection limits need, as far as the system allows, and lowers those limits
/// to what fits beyond that: a server out of descriptors refuses every sign-in and save.
BackendOptions WithinDescriptors(BackendOptions options) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return options;
    const rlim_t wanted = options.connections.total + kSpareDescriptors;
    if (limit.rlim_cur >= wanted) return options;
    const rlim_t before = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) limit.rlim_cur = before;
    if (limit.rlim_cur >= wanted) {
        Log::Info("[Backend] Raised the open-file limit from {} to {}.", before, limit.rlim_cur);
        return options;
    }
    const std::size_t fits =
        limit.rlim_cur > 2 * kSpareDescriptors ? limit.rlim_cur - kSpareDescriptors : limit.rlim_cur / 2;
    Log::Warning("[Backend] Only {} files may be open, so the backend takes {} connections at once instead of {}.",
                 limit.rlim_cur, fits, options.connections.total);
    options.connections.total = fits;
    options.connections.perAddress = std::min(options.connections.perAddress, fits);
    options.connections.loopbackPerAddress = std::min(options.connections.loopbackPerAddress, fits);
    options.chat.sockets = std::min(options.chat.sockets, fits);
    return options;
}

}  // namespace

/// The workers come last, so they end first: their replies need the listener, and their work the API.
struct BackendServer::Machinery {
    explicit Machinery(const BackendOptions& wanted)
        : options(WithinDescriptors(wanted)),
          api(options),
          listener(options),
          passwordWorker(
              1, [this](auto requests) { return std::vector{api.Handle(requests.front())}; }, options.passwordThreads,
              options.passwordQueue) {}

    /// Password checks wait on threads of their own, each after the account's and the address's turn.
    void SubmitSlow(HttpRequest request, const Reply& given) {
        auto admission = std::make_shared<BackendApi::Admission>(api.Admit(request));
        if (admission->refusal) return given(*admission->refusal);
        const Reply reply = ClosingChat(request, given);
        const auto finish = [this, admission, reply](HttpResponse response) {
            api.Finish(*admission, response);
            reply(std::move(response));
        };
        if (!passwordWorker.Submit(std::move(request), finish)) {
            finish(RefusalResponse(BackendError::TooMany("The server is busy. Try again in a moment.")));
        }
    }

    /// After a call that can end sessions, such as a logout, a new password or the account's deletion, the chat
    /// sockets of the sessions that it ended close, once that is on disk.
    Reply ClosingChat(const HttpRequest& request, Reply reply) {
        const std::string_view target = request.target;
        const std::string_view path = target.substr(0, target.find('?'));
        const bool ends =
            (request.method == "DELETE" && path == "/v2/account") ||
            (request.method == "POST" && (path == "/v2/session/logout" || path == "/v2/account/link/email"));
        if (!ends) return reply;
        const std::string_view header = request.authorization;
        const std::optional<TokenClaims> claims = ReadClaims(header.substr(std::min(header.size(), kBearer.size())));
        if (!claims) return reply;
        return [this, userId = claims->userId, reply = std::move(reply)](HttpResponse response) {
            if (response.status == 200) api.Chat().CloseEndedSessions(userId);
            reply(std::move(response));
        };
    }

    BackendOptions options;
    BackendApi api;
    HttpListener listener;
    RequestWorker storeWorker{kLargestBatch, [this](auto requests) { return api.HandleTogether(requests); }};
    RequestWorker passwordWorker;
};

BackendServer::BackendServer(const BackendOptions& options) : machinery(std::make_unique<Machinery>(options)) {
    machinery->listener.Start(
        [this](HttpRequest request, Reply reply) {
            if (machinery->api.IsSlow(request)) return machinery->SubmitSlow(std::move(request), reply);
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
