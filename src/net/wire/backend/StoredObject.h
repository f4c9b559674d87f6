#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace backend {

/// Who may read or write a stored object. Only `Public` opens it to others, and only for reading.
enum class Permission { None = 0, Owner = 1, Public = 2 };

/// The version of a write that may only create its object.
inline constexpr char kCreateOnly[] = "*";

struct ObjectId {
    std::string collection;
    std::string key;
    std::string userId;
};

/// A text that the backend keeps for a user.
struct StoredObject {
    std::string collection;
    std::string key;
    std::string value;
    /// In a write: empty to overwrite, kCreateOnly, or the version that the stored object must still have.
    std::string version;
    Permission read = Permission::Owner;
    Permission write = Permission::Owner;
    std::string userId;  ///< the owner; a write ignores it, for objects belong to their writer
};

nlohmann::json ToJson(const ObjectId& id);
nlohmann::json ToJson(const StoredObject& object);
ObjectId ReadObjectId(const nlohmann::json& id);
StoredObject ReadStoredObject(const nlohmann::json& object);

}  // namespace backend
