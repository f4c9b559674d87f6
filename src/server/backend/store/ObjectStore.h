#pragma once

#include <optional>
#include <string>

#include "net/wire/backend/StoredObject.h"

namespace backend {

class Database;

/// The table of stored objects. A reader sees their own objects and the public ones.
class ObjectStore {
public:
    explicit ObjectStore(Database& database);

    std::optional<StoredObject> Read(const ObjectId& id, const std::string& readerId);

    /// The object that follows `previous` in its collection, by key and then by owner. An empty `ownerId` takes
    /// everybody's.
    std::optional<StoredObject> Next(const ObjectId& previous, const std::string& ownerId, const std::string& readerId);

    /// Writes `object` for `ownerId` and gives its new version. Throws a BackendError when the version check fails.
    std::string Write(const StoredObject& object, const std::string& ownerId);

    struct Usage {
        std::size_t objects = 0;
        std::size_t bytes = 0;  ///< of values written since sizes were kept
    };
    Usage UsageOf(const std::string& ownerId);

private:
    bool VersionAllows(const StoredObject& object, const std::string& ownerId);

    Database& database;
};

}  // namespace backend
