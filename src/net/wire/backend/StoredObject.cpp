/*
 * Converts stored objects and their ids to and from JSON members. Writers and readers share the
 * member names, so a name has to change on both sides together. Absent texts read as empty.
 */
#include "net/wire/backend/StoredObject.h"

#include <nlohmann/json.hpp>

#include "net/wire/backend/JsonBody.h"

using nlohmann::json;

namespace backend {
namespace {

// An absent or null member reads as 0 and so gives None. 1 gives Owner, and so does a number
// outside the range, such as 7.
Permission ReadPermission(const json& object, const char* name) {
    switch (body::Integer(object, name)) {
        case 0: return Permission::None;
        case 2: return Permission::Public;
        default: return Permission::Owner;
    }
}

}  // namespace

json ToJson(const ObjectId& id) {
    return {{"collection", id.collection}, {"key", id.key}, {"user_id", id.userId}};
}

json ToJson(const StoredObject& object) {
    json members = {{"collection", object.collection}, {"key", object.key},
                    {"value", object.value},           {"version", object.version},
                    {"permission_read", object.read},  {"permission_write", object.write}};
    // An object without an owner leaves the member out, and `ReadStoredObject` turns that back
    // into an empty user id.
    if (!object.userId.empty()) members["user_id"] = object.userId;
    return members;
}

ObjectId ReadObjectId(const json& id) {
    return {body::Text(id, "collection"), body::Text(id, "key"), body::Text(id, "user_id")};
}

StoredObject ReadStoredObject(const json& object) {
    return {.collection = body::Text(object, "collection"),
            .key = body::Text(object, "key"),
            .value = body::Text(object, "value"),
            .version = body::Text(object, "version"),
            .read = ReadPermission(object, "permission_read"),
            .write = ReadPermission(object, "permission_write"),
            .userId = body::Text(object, "user_id")};
}

}  // namespace backend
