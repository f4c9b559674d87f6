/*
 * Serves reading, writing and listing of stored objects as three routes bound to this instance.
 * Each call checks the request's shape and size, then works through the object store on behalf of
 * the caller's user id. A write also passes one particular object on to the daily reward record.
 * Refusals are thrown, which ends the call's transaction without keeping its writes.
 */
#include "server/backend/api/StorageApi.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Crypto.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"
#include "net/wire/backend/Protocol.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr int kMaxObjects = 100;
constexpr std::size_t kMaxAnswerValueBytes = 4 * kMaxValueBytes;

// Checks the count before a handler touches any entry, so an oversized call is refused with no
// work done.
std::span<const json> Entries(const Call& call, const char* name) {
    const auto entries = body::List(call.body, name);
    if (entries.size() > kMaxObjects) throw BackendError::Invalid("A call takes 100 objects at most.");
    return entries;
}

/// A cursor names the last object of a page. A user id holds no slash.
std::string CursorAfter(const ObjectId& id) {
    return Crypto::ToBase64Url(id.userId + '/' + id.key);
}

// Without a cursor the empty key and user id stand for the start of the collection. Text that is
// not base64 becomes an empty position, which has no slash and so meets the same refusal. The
// split is at the first slash, so "u1/a/b" gives the user "u1" and the key "a/b".
ObjectId ReadCursor(const Call& call) {
    const std::string cursor = call.Parameter("cursor");
    if (cursor.empty()) return {.collection = call.argument};
    const std::string position = Crypto::FromBase64Url(cursor).value_or("");
    const std::size_t slash = position.find('/');
    if (slash == std::string::npos) throw BackendError::Invalid("The cursor is not valid.");
    return {call.argument, position.substr(slash + 1), position.substr(0, slash)};
}

}  // namespace

void StorageApi::AddRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "/v2/storage", std::bind_front(&StorageApi::Read, this)});
    routes.push_back({"PUT", "/v2/storage", std::bind_front(&StorageApi::Write, this)});
    routes.push_back({"GET", "/v2/storage/*", std::bind_front(&StorageApi::List, this)});
}

json StorageApi::Read(const Call& call) {
    json found = json::array();
    std::size_t bytes = 0;
    for (const json& entry : Entries(call, "object_ids")) {
        ObjectId id = ReadObjectId(entry);
        // An entry without a user id means the caller's own object.
        if (id.userId.empty()) id.userId = call.userId;
        const auto object = objects.Read(id, call.userId);
        // An object that the store does not give is left out, so the answer can be shorter than
        // the request.
        if (!object) continue;
        bytes += object->value.size();
        if (bytes > kMaxAnswerValueBytes) throw BackendError::Invalid("These objects are too large to read together.");
        found.push_back(ToJson(*object));
    }
    return {{"objects", std::move(found)}};
}

json StorageApi::Write(const Call& call) {
    json acks = json::array();
    for (const json& entry : Entries(call, "objects")) {
        const StoredObject object = ReadStoredObject(entry);
        RequireName("collection", object.collection);
        RequireName("key", object.key);
        if (object.value.size() > kMaxValueBytes) throw BackendError::Invalid("A value holds 2 MiB at most.");
        // The owner is the caller, whatever user id the entry may carry.
        json ack = ToJson(ObjectId{object.collection, object.key, call.userId});
        ack["version"] = objects.Write(object, call.userId);
        if (object.collection == "DailyReward" && object.key == "Progress") {
            rewardPlaces.TakeUpload(call.userId, object.value, call.now.ticks);
        }
        acks.push_back(std::move(ack));
    }
    // All or nothing: a write past the quota undoes the whole call.
    const ObjectStore::Usage usage = objects.UsageOf(call.userId);
    // Usage is measured after the writes, so replaced objects count at their new size. Reaching
    // the quota exactly is allowed.
    if (usage.objects > quota.objectsPerUser || usage.bytes > quota.bytesPerUser) {
        throw BackendError::Invalid(fmt::format("A player keeps {} objects and {} MiB at most.", quota.objectsPerUser,
                                                quota.bytesPerUser >> 20));
    }
    return {{"acks", std::move(acks)}};
}

json StorageApi::List(const Call& call) {
    const std::size_t limit = call.Limit(kMaxObjects);
    const std::string ownerId = call.Parameter("user_id");
    ObjectId last = ReadCursor(call);
    json page = json::array();
    std::size_t bytes = 0;
    while (const auto object = objects.Next(last, ownerId, call.userId)) {
        bytes += object->value.size();
        // The loop reads one object past the page, so a cursor is given only when more follows.
        // That object is dropped here and read again as the first of the next page, since `last`
        // still names the one before it. Write keeps a value within a quarter of the byte limit,
        // so such an object always fits on an empty page and paging moves on.
        if (page.size() == limit || bytes > kMaxAnswerValueBytes) {
            return {{"objects", std::move(page)}, {"cursor", CursorAfter(last)}};
        }
        page.push_back(ToJson(*object));
        last = {object->collection, object->key, object->userId};
    }
    return {{"objects", std::move(page)}};
}

}  // namespace backend
