#pragma once

#include <optional>
#include <span>
#include <vector>

#include "net/wire/backend/Protocol.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/api/AccountApi.h"
#include "server/backend/api/FriendApi.h"
#include "server/backend/api/FunctionApi.h"
#include "server/backend/api/LeaderboardApi.h"
#include "server/backend/api/LoginThrottle.h"
#include "server/backend/api/StorageApi.h"
#include "server/backend/chat/ChatChannels.h"
#include "server/backend/store/AccountStore.h"
#include "server/backend/store/Database.h"

namespace backend {

class BackendError;

/// The backend without its sockets: turns requests into responses. Usable from several threads.
class BackendApi {
public:
    explicit BackendApi(BackendOptions options);

    /// Answers any request, however malformed. What it changed is on disk when it returns.
    HttpResponse Handle(const HttpRequest& request);

    /// Answers the requests in order, with one write to disk for them all.
    std::vector<HttpResponse> HandleTogether(std::span<const HttpRequest> requests);

    /// Whether the request would hold up others for as long as hashing a password takes.
    bool IsSlow(const HttpRequest& request) const;

    /// A slow request that was let go on to its password check.
    struct Admission {
        std::string account;  ///< the address it names, in lower case
        std::string address;
        std::optional<HttpResponse> refusal;  ///< set when it was not let go
    };

    /// Lets a slow request wait for its password check, unless its account or address has to wait first. An admitted
    /// request must end with `Finish`, whether it was answered or not.
    Admission Admit(const HttpRequest& request);
    void Finish(const Admission& admission, const HttpResponse& response);

    ChatChannels& Chat() { return chat; }
    const std::string& RoomTicketKey() const { return functions.RoomTicketKey(); }

private:
    const Route* FindRoute(const HttpRequest& request) const;
    AccountApi::Caller Authorize(const Route& route, const HttpRequest& request, DateTime now);
    HttpResponse Dispatch(const Route& route, const HttpRequest& request);

    BackendOptions options;
    Database database;
    AccountApi accounts;
    StorageApi storage;
    FunctionApi functions;
    FriendApi friends;
    LeaderboardApi leaderboards;
    std::vector<Route> routes;
    LoginThrottle logins;
    ChatChannels chat;
    /// A second connection to the same file, which reads beside the writers' transactions: the listener's thread
    /// asks it which devices know a password, and so never waits for a write to reach the disk. Without a file it is
    /// the database itself.
    std::optional<Database> readerFile;
    AccountStore readerAccounts;
};

/// The response that tells a client of `error`.
HttpResponse RefusalResponse(const BackendError& error);

}  // namespace backend
