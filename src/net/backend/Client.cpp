/*
 * Turns each operation of the game's server into one HTTP request and its JSON answer into plain
 * structs. Calls for a signed-in player go through Call, which renews a session close to its end
 * and adds the bearer token; signing in and refreshing go through OpenSession, which uses the
 * server key instead. Both end in Send, where a status outside 200 to 299 becomes a BackendError.
 * Bodies are read inside ReadAnswer, so a malformed one surfaces as an I/O error.
 */
#include "net/backend/Client.h"

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "net/backend/Answer.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr std::int64_t kRefreshMarginSeconds = 5 * 60;
constexpr std::int64_t kLastGrpcCode = 16;
constexpr char kNoSession[] = "Nobody is signed in.";

/// A proxy's refusal has no body of ours, and is told by its status alone.
BackendError ReadRefusal(const HttpResponse& response) {
    // Used when the body cannot be read and also when it is readable but carries no message, so
    // the error text is never empty.
    const std::string fallback = fmt::format("The server answered with status {}.", response.status);
    try {
        const json refusal = body::Parse(response.body);
        const std::int64_t code = body::Integer(refusal, "code");
        const std::string message = body::Text(refusal, "message");
        // Codes 0 to 16 are the ones gRPC defines. A body with code 5 keeps it, while 17 or -1
        // becomes Unknown and is not cast to a value the enum lacks.
        return {response.status, code >= 0 && code <= kLastGrpcCode ? static_cast<GrpcCode>(code) : GrpcCode::Unknown,
                message.empty() ? fallback : message};
    } catch (const MalformedMessage&) {
        return {response.status, GrpcCode::Unknown, fallback};
    }
}

SessionPtr ReadSession(const json& answer) {
    SessionPtr session = Session::FromTokens(body::Text(answer, "token"), body::Text(answer, "refresh_token"),
                                             body::Flag(answer, "created"));
    // Thrown as a malformed message so that ReadAnswer reports it like any other unreadable body,
    // and callers never receive a null session from here.
    if (!session) throw MalformedMessage("Its tokens cannot be read.");
    return session;
}

std::vector<StoredObject> ReadObjectList(const json& answer) {
    std::vector<StoredObject> objects;
    for (const json& object : body::List(answer, "objects")) objects.push_back(ReadStoredObject(object));
    return objects;
}

template <class Entry>
std::string ListBody(const char* name, const std::vector<Entry>& entries) {
    // The array is made before the loop, so an empty list is still sent as an empty array and the
    // member is not missing.
    json content = {{name, json::array()}};
    for (const Entry& entry : entries) content[name].push_back(ToJson(entry));
    return body::Write(content);
}

std::string EmailBody(const std::string& email, const std::string& password, const std::string& deviceId = {}) {
    json content{{"email", email}, {"password", password}};
    // An empty device id is left out altogether, so the server does not get a blank one to
    // interpret.
    if (!deviceId.empty()) content["device"] = deviceId;
    return body::Write(content);
}

/// One more parameter for a query that already has one; nothing for an empty value.
std::string Optional(std::string_view name, std::string_view value) {
    return value.empty() ? "" : fmt::format("&{}={}", name, Text::UrlEncode(value));
}

// The create parameter is always present and comes first, which is why Optional can begin with an
// ampersand. For a device with IfUnknown::Create and the name ali this gives
// /v2/account/authenticate/device?create=true&username=ali.
std::string SignInTarget(std::string_view way, IfUnknown ifUnknown, std::string_view username) {
    return fmt::format("/v2/account/authenticate/{}?create={}{}", way, ifUnknown == IfUnknown::Create,
                       Optional("username", username));
}

// Each id is encoded by itself and the commas between them stay plain. The ids a and b give a,b,
// and an empty list gives an empty string.
std::string IdList(const std::vector<std::string>& ids) {
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "" : ",") + Text::UrlEncode(id);
    return list;
}

// The values are matched to the fields by position, and they are all text, so two swapped lines
// would still compile. Score, subscore and rank stay text here, with no conversion to numbers.
LeaderboardRecord ReadRecord(const json& record) {
    return {body::Text(record, "leaderboard_id"), body::Text(record, "owner_id"),    body::Text(record, "username"),
            body::Text(record, "score"),          body::Text(record, "subscore"),    body::Text(record, "rank"),
            body::Text(record, "metadata"),       body::Text(record, "create_time"), body::Text(record, "update_time"),
            body::Text(record, "expiry_time")};
}

// The list's name is a parameter because a leaderboard page holds two lists of the same shape.
std::vector<LeaderboardRecord> ReadRecords(const json& answer, const char* name) {
    std::vector<LeaderboardRecord> records;
    for (const json& record : body::List(answer, name)) records.push_back(ReadRecord(record));
    return records;
}

}  // namespace

// The order must follow the fields of ChannelMessage. They are all strings, so the compiler would
// not notice a swap.
ChannelMessage ReadChannelMessage(const json& message) {
    return {body::Text(message, "channel_id"), body::Text(message, "message_id"), body::Text(message, "sender_id"),
            body::Text(message, "username"),   body::Text(message, "content"),    body::Text(message, "create_time")};
}

Client::Client(const Options& options)
    : endpoint(options.endpoint),
      http(options.endpoint, options.timeout),
      keyAuthorization(BasicAuthorization(options.serverKey)) {}

// Not a coroutine itself: it builds both strings at once and hands on the task of OpenSession,
// which takes them by value and so does not depend on these parameters.
Task<SessionPtr> Client::SignInWithDevice(std::string deviceId, IfUnknown ifUnknown, std::string username) {
    return OpenSession(SignInTarget("device", ifUnknown, username), body::Write({{"id", deviceId}}));
}

Task<SessionPtr> Client::SignInWithEmail(std::string email, std::string password, IfUnknown ifUnknown,
                                         std::string username, std::string deviceId) {
    return OpenSession(SignInTarget("email", ifUnknown, username), EmailBody(email, password, deviceId));
}

// Goes through OpenSession and not Call, because Call may itself come here to renew the session
// and would go round in circles. It does not raise sessionUpdated, so whoever calls it directly
// must keep the session it returns.
Task<SessionPtr> Client::Refresh(SessionPtr session) {
    if (!session) throw BackendError::Unauthenticated(kNoSession);
    co_return co_await OpenSession("/v2/account/session/refresh", body::Write({{"token", session->refreshToken}}));
}

Task<Account> Client::ReadAccount(SessionPtr session) {
    co_return ReadAnswer(co_await Call(session, "GET", "/v2/account"), [](const json& answer) {
        const json& user = body::Member(answer, "user");
        // The id and the username sit inside the user member, while the email and the devices lie
        // beside it in the answer.
        Account account{body::Text(user, "id"), body::Text(user, "username"), body::Text(answer, "email")};
        for (const json& device : body::List(answer, "devices")) account.devices.push_back(body::Text(device, "id"));
        return account;
    });
}

Task<> Client::Rename(SessionPtr session, std::string username) {
    co_await Call(session, "PUT", "/v2/account", body::Write({{"username", username}}));
}

Task<> Client::DeleteAccount(SessionPtr session) {
    co_await Call(session, "DELETE", "/v2/account");
}

Task<> Client::LinkEmail(SessionPtr session, std::string email, std::string password, std::string currentPassword) {
    json content = {{"email", email}, {"password", password}};
    // Sent only when given, so a request without a current password carries no such member.
    if (!currentPassword.empty()) content["current_password"] = currentPassword;
    co_await Call(session, "POST", "/v2/account/link/email", body::Write(content));
}

// Uses Send directly, so a session near its end is not renewed just to be closed. The bearer token
// and both tokens in the body thus belong to the very session passed in.
Task<> Client::Logout(SessionPtr session) {
    if (!session) throw BackendError::Unauthenticated(kNoSession);
    const std::string content = body::Write({{"token", session->authToken}, {"refresh_token", session->refreshToken}});
    co_await Send({"POST", "/v2/session/logout", "Bearer " + session->authToken, content});
}

Task<> Client::LinkDevice(SessionPtr session, std::string deviceId) {
    co_await Call(session, "POST", "/v2/account/link/device", body::Write({{"id", deviceId}}));
}

Task<std::vector<StoredObject>> Client::ReadObjects(SessionPtr session, std::vector<ObjectId> ids) {
    co_return ReadAnswer(co_await Call(session, "POST", "/v2/storage", ListBody("object_ids", ids)), ReadObjectList);
}

Task<std::optional<StoredObject>> Client::ReadObject(SessionPtr session, ObjectId id) {
    std::vector<StoredObject> objects = co_await ReadObjects(session, {std::move(id)});
    // An object the server does not return is an empty result and not an error; refusals still
    // throw.
    if (objects.empty()) co_return std::nullopt;
    co_return std::move(objects.front());
}

Task<std::vector<std::string>> Client::WriteObjects(SessionPtr session, std::vector<StoredObject> objects) {
    const std::string written = co_await Call(session, "PUT", "/v2/storage", ListBody("objects", objects));
    co_return ReadAnswer(written, [](const json& answer) {
        std::vector<std::string> versions;
        // The versions follow the order of the server's acknowledgements.
        for (const json& ack : body::List(answer, "acks")) versions.push_back(body::Text(ack, "version"));
        return versions;
    });
}

Task<std::string> Client::WriteObject(SessionPtr session, StoredObject object) {
    const std::vector<std::string> versions = co_await WriteObjects(session, {std::move(object)});
    // An answer without acknowledgements gives an empty version, not an error.
    co_return versions.empty() ? "" : versions.front();
}

Task<ObjectPage> Client::ListObjects(SessionPtr session, std::string collection, std::string userId, int limit,
                                     std::string cursor) {
    // The limit is always there, so the optional parameters can follow it with an ampersand.
    // Collection cars with limit 10, no user and cursor x gives
    // /v2/storage/cars?limit=10&cursor=x.
    const std::string target = fmt::format("/v2/storage/{}?limit={}{}{}", Text::UrlEncode(collection), limit,
                                           Optional("user_id", userId), Optional("cursor", cursor));
    co_return ReadAnswer(co_await Call(session, "GET", target), [](const json& answer) {
        return ObjectPage{ReadObjectList(answer), body::Text(answer, "cursor")};
    });
}

Task<ChannelMessagePage> Client::ListChannelMessages(SessionPtr session, std::string channelId, int limit, bool forward,
                                                     std::string cursor) {
    // The flag is formatted as the word true or false, not as 1 or 0.
    const std::string target = fmt::format("/v2/channel/{}?limit={}&forward={}{}", Text::UrlEncode(channelId), limit,
                                           forward, Optional("cursor", cursor));
    co_return ReadAnswer(co_await Call(session, "GET", target), [](const json& answer) {
        ChannelMessagePage page{.nextCursor = body::Text(answer, "next_cursor")};
        for (const json& message : body::List(answer, "messages")) page.messages.push_back(ReadChannelMessage(message));
        return page;
    });
}

Task<std::string> Client::CallFunction(SessionPtr session, std::string id, std::string payload) {
    // The payload is written as one JSON string, even when its text is itself JSON: an object
    // arrives quoted and escaped. The reply comes back the same way, as text in the payload
    // member, and is left for the caller to parse.
    const std::string reply = co_await Call(session, "POST", "/v2/rpc/" + Text::UrlEncode(id), body::Write(payload));
    co_return ReadAnswer(reply, [](const json& answer) { return body::Text(answer, "payload"); });
}

Task<> Client::AddFriends(SessionPtr session, std::vector<std::string> userIds) {
    // The ids travel in the query. The answer's body is not read, but a refusal still throws from
    // Send.
    co_await Call(session, "POST", "/v2/friend?ids=" + IdList(userIds));
}

Task<> Client::DeleteFriends(SessionPtr session, std::vector<std::string> userIds) {
    co_await Call(session, "DELETE", "/v2/friend?ids=" + IdList(userIds));
}

Task<> Client::BlockFriends(SessionPtr session, std::vector<std::string> userIds) {
    co_await Call(session, "POST", "/v2/friend/block?ids=" + IdList(userIds));
}

Task<FriendPage> Client::ListFriends(SessionPtr session, int state, int limit, std::string cursor) {
    // A negative state leaves the filter out, while 0 is a real filter: -1 with limit 20 gives
    // /v2/friend?limit=20, and 0 adds &state=0.
    const std::string target = fmt::format(
        "/v2/friend?limit={}{}{}", limit, state < 0 ? "" : fmt::format("&state={}", state), Optional("cursor", cursor));
    co_return ReadAnswer(co_await Call(session, "GET", target), [](const json& answer) {
        FriendPage page{.cursor = body::Text(answer, "cursor")};
        for (const json& entry : body::List(answer, "friends")) {
            const json& user = body::Member(entry, "user");
            page.friends.push_back({body::Text(user, "id"), body::Text(user, "username"),
                                    static_cast<int>(body::Integer(entry, "state")), body::Text(entry, "update_time")});
        }
        return page;
    });
}

Task<LeaderboardRecord> Client::WriteLeaderboardRecord(SessionPtr session, std::string leaderboardId,
                                                       std::int64_t score, std::int64_t subscore,
                                                       std::string metadata) {
    // The numbers go out as strings, which keeps values above 2^53 exact for a reader that holds
    // JSON numbers as doubles.
    const std::string content =
        body::Write({{"score", std::to_string(score)}, {"subscore", std::to_string(subscore)}, {"metadata", metadata}});
    const std::string stored =
        co_await Call(session, "POST", "/v2/leaderboard/" + Text::UrlEncode(leaderboardId), content);
    // Gives the record from the server's answer, which need not equal the one just sent.
    co_return ReadAnswer(stored, ReadRecord);
}

Task<LeaderboardPage> Client::ListLeaderboardRecords(SessionPtr session, std::string leaderboardId, int limit,
                                                     std::string cursor, std::vector<std::string> ownerIds) {
    // Without owners the whole parameter is dropped, so no empty list is sent. The records of the
    // owners asked for come back in a list of their own, apart from the page.
    const std::string owners = ownerIds.empty() ? "" : "&owner_ids=" + IdList(ownerIds);
    const std::string target = fmt::format("/v2/leaderboard/{}?limit={}{}{}", Text::UrlEncode(leaderboardId), limit,
                                           Optional("cursor", cursor), owners);
    co_return ReadAnswer(co_await Call(session, "GET", target), [](const json& answer) {
        return LeaderboardPage{ReadRecords(answer, "records"), ReadRecords(answer, "owner_records"),
                               body::Text(answer, "next_cursor")};
    });
}

Task<std::string> Client::Call(SessionPtr session, std::string method, std::string target, std::string content) {
    if (!session) throw BackendError::Unauthenticated(kNoSession);
    // Replaces just this coroutine's own pointer. The caller still holds the old session and
    // learns of the new one through sessionUpdated.
    session = co_await RefreshedIfDue(session);
    co_return co_await Send({std::move(method), std::move(target), "Bearer " + session->authToken, std::move(content)});
}

Task<SessionPtr> Client::OpenSession(std::string target, std::string content) {
    // Sends the server key, since at this point there may be no valid bearer token to show.
    co_return ReadAnswer(co_await Send({"POST", std::move(target), keyAuthorization, std::move(content)}), ReadSession);
}

Task<SessionPtr> Client::RefreshedIfDue(SessionPtr session) {
    const std::int64_t now = DateTime::UtcNow().UnixSeconds();
    // With a margin of 300 s and a token that expires at 1301, the session is kept at 1000 and
    // renewed from 1001 on. Once the refresh token has run out as well, renewing is pointless, so
    // the old session goes out as it is and the server decides.
    if (now + kRefreshMarginSeconds < session->authExpiresAt || now >= session->refreshExpiresAt) co_return session;
    try {
        session = co_await Refresh(session);
        // Raised before the caller's own request is sent, so listeners get the new tokens even if
        // that request then fails.
        sessionUpdated.Raise(session);
    } catch (const BackendError& error) {
        // After a refusal the old token may still be good; if not, the call itself says so.
        if (error.IsTransient()) throw;
    }
    co_return session;
}

Task<std::string> Client::Send(HttpRequest request) {
    HttpResponse response = co_await http.Send(std::move(request));
    // Whole-number division keeps the first digit: 204 gives 2 and passes, while 304 and 404 give
    // 3 and 4 and throw.
    if (response.status / 100 != 2) throw ReadRefusal(response);
    co_return std::move(response.body);
}

}  // namespace backend
