#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "net/treestore/JsonTreeStore.h"

struct RegisteredUser {
    std::string userID;
    std::string userName;

    static void Fields(auto& self, auto&& field) {
        field("userID", self.userID);
        field("userName", self.userName);
    }
};

/// An operator's tool, in none of the game's scenes: copies the tables of the old account store, which are keyed by
/// e-mail address, into tables keyed by user id. The old tables stay, so it can be run again. It reports in the log.
class ReplaceKeys : public Component {
public:
    Task<> MigrateUsers_EmailKey_To_UserIdKey();
    Task<> MigrateUsersData_EmailKey_To_UserIdKey();
    Task<> CheckCount();
    Task<> DeleteUserIDKeyedData();

private:
    void OnEnable() override { reference = JsonTreeStore::Default(); }

    /// Absent when there is no such table, or it cannot be read.
    Task<JsonNode> ReadTable(std::string table);

    std::optional<JsonTreeStore> reference;
};
