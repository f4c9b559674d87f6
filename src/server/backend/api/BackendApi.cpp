/*
 * Takes a request from route lookup through authorization and body parsing to its handler, and
 * turns the handler's result or exception into a response. Ordinary calls run in a transaction
 * each, and HandleTogether puts a batch of them under one outer commit. Calls that hash passwords
 * take another path: the server calls Admit first, then Handle, then Finish, so that the login
 * throttle sees both the start and the outcome of an attempt.
 */
#include "server/backend/api/BackendApi.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"

namespace backend {
namespace {

constexpr std::string_view kBearer = "Bearer ";

std::filesystem::path PrepareDatabaseFile(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    // True only when the folder was made just now, so the permissions of an existing folder stay
    // as they are.
    if (std::filesystem::create_directories(folder)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    return folder / "backend.sqlite";
}

std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

std::map<std::string, std::string> QueryOf(std::string_view target) {
    std::map<std::string, std::string> query;
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return query;
    for (std::string pair : Text::Split(target.substr(mark + 1), '&')) {
        // Done before decoding, so that an encoded plus survives: "a+b%2Bc" becomes "a b+c". Of
        // two pairs with the same name, emplace keeps the first.
        std::ranges::replace(pair, '+', ' ');
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) continue;
        query.emplace(Text::UrlDecode(pair.substr(0, equals)), Text::UrlDecode(pair.substr(equals + 1)));
    }
    return query;
}

bool Matches(std::string_view pattern, std::string_view path) {
    if (!pattern.ends_with('*')) return path == pattern;
    pattern.remove_suffix(1);
    return path.starts_with(pattern) && path.size() > pattern.size();
}

/// Logs the exception that is being handled, and tells the client nothing of it.
HttpResponse InternalError() {
    Log::Exception("Backend");
    return RefusalResponse({500, GrpcCode::Internal, "The server could not handle the request."});
}

}  // namespace

// AccountApi receives the member options, not the argument, because it keeps a reference. With a
// data folder, readerFile is a second connection to the same file for the lookup in Admit; without
// one, that lookup shares the main database.
BackendApi::BackendApi(BackendOptions backendOptions)
    : options(std::move(backendOptions)),
      database(PrepareDatabaseFile(options.dataFolder)),
      accounts(database, options),
      storage(database, options.quota),
      functions(database, options),
      friends(database, options.friends),
      leaderboards(database, options),
      logins(options.logins),
      chat(database, options.chat, options.clock),
      readerFile(options.dataFolder.empty() ? std::nullopt
                                            : std::make_optional<Database>(PrepareDatabaseFile(options.dataFolder))),
      readerAccounts(readerFile ? *readerFile : database) {
    accounts.AddRoutes(routes);
    chat.AddRoutes(routes);
    storage.AddRoutes(routes);
    functions.AddRoutes(routes);
    friends.AddRoutes(routes);
    leaderboards.AddRoutes(routes);
}

HttpResponse BackendApi::Handle(const HttpRequest& request) try {
    const Route* route = FindRoute(request);
    if (!route) throw BackendError::NotFound("No such call.");
    // Such a handler opens its own short transactions; one opened here would last through the
    // hashing.
    if (route->hashesPassword) return Dispatch(*route, request);
    Transaction transaction(database);
    HttpResponse response = Dispatch(*route, request);
    transaction.Commit();
    return response;
} catch (const BackendError& refusal) {
    return RefusalResponse(refusal);
} catch (const MalformedMessage& malformed) {
    return RefusalResponse(BackendError::Invalid(malformed.what()));
} catch (const std::exception&) {
    return InternalError();
}

// Handle catches its own exceptions, so one refused request does not stop the rest of the batch.
// The responses are returned only after the outer commit; if that fails, each request gets a 500,
// even those whose handlers had succeeded.
std::vector<HttpResponse> BackendApi::HandleTogether(std::span<const HttpRequest> requests) try {
    std::vector<HttpResponse> responses;
    Transaction transaction(database);
    for (const HttpRequest& request : requests) responses.push_back(Handle(request));
    transaction.Commit();
    return responses;
} catch (const std::exception&) {
    return std::vector<HttpResponse>(requests.size(), InternalError());
}

bool BackendApi::IsSlow(const HttpRequest& request) const {
    const Route* route = FindRoute(request);
    return route && route->hashesPassword;
}

BackendApi::Admission BackendApi::Admit(const HttpRequest& request) {
    Admission admission{.address = request.address};
    bool knownDevice = false;
    try {
        const nlohmann::json content = body::Parse(request.body);
        admission.account = Text::ToLower(body::Text(content, "email"));
        const std::string device = body::Text(content, "device");
        if (!device.empty()) {
            const Transaction reading(readerFile ? *readerFile : database);
            knownDevice = readerAccounts.KnowsPasswordDevice(admission.account, device);
        }
    } catch (const MalformedMessage&) {
        // The handler refuses it, after the same wait as any other attempt.
    }
    try {
        logins.Admit(admission.account, admission.address, options.clock().UnixSeconds(), knownDevice);
    } catch (const BackendError& refusal) {
        // Handed back instead of thrown: the server answers with it at once and does not call
        // Finish. An attempt that was admitted must reach Finish, even when the password queue is
        // full.
        admission.refusal = RefusalResponse(refusal);
    }
    return admission;
}

void BackendApi::Finish(const Admission& admission, const HttpResponse& response) {
    using Outcome = LoginThrottle::Outcome;
    // A 401 also comes from LinkEmail when the current password is wrong, so guesses there count
    // too. The 429 of a full queue falls under Other.
    const Outcome outcome = response.status == 401   ? Outcome::WrongPassword
                            : response.status == 200 ? Outcome::SignedIn
                                                     : Outcome::Other;
    logins.Finish(admission.account, admission.address, outcome, options.clock().UnixSeconds());
}

// The first match in order of registration wins, so a route with '*' must come after a more exact
// one that it would cover.
const Route* BackendApi::FindRoute(const HttpRequest& request) const {
    const auto route = std::ranges::find_if(routes, [&](const Route& candidate) {
        return candidate.method == request.method && Matches(candidate.path, PathOf(request.target));
    });
    return route == routes.end() ? nullptr : &*route;
}

AccountApi::Caller BackendApi::Authorize(const Route& route, const HttpRequest& request, DateTime now) {
    const std::string_view header = request.authorization;
    if (route.access == Route::Access::Session) {
        // A header without the prefix becomes an empty token, so that Authenticate refuses it.
        return accounts.Authenticate(header.starts_with(kBearer) ? header.substr(kBearer.size()) : "", now);
    }
    // Compared in constant time, so that the duration does not show how much of the key matched.
    // These calls get an empty Caller, so their handlers have no user id.
    if (!Crypto::ConstantTimeEquals(BasicAuthorization(options.serverKey), header)) {
        throw BackendError::Unauthenticated("The server key is wrong.");
    }
    return {};
}

HttpResponse BackendApi::Dispatch(const Route& route, const HttpRequest& request) {
    // Read once, so that the token check and the handler work with the same time.
    const DateTime now = options.clock();
    const auto [userId, sessionId] = Authorize(route, request, now);
    const std::string_view argument =
        route.path.ends_with('*') ? PathOf(request.target).substr(route.path.size() - 1) : "";
    const nlohmann::json content = body::Parse(request.body);
    const Call call{userId,         Text::UrlDecode(argument), QueryOf(request.target), content, now, sessionId,
                    request.address};
    return {.body = body::Write(route.handle(call))};
}

HttpResponse RefusalResponse(const BackendError& error) {
    return {error.httpStatus, body::Write({{"code", error.grpcCode}, {"message", error.what()}})};
}

}  // namespace backend
