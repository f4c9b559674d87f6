#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/JsonNode.h"
#include "engine/core/Task.h"

/// A database that is one tree of JSON values, kept in a file, for the operators' tools. A path is the keys from the
/// root down, joined by "/". Children come in the order of their keys. Failures reach the caller through the task.
class JsonTreeStore {
public:
    explicit JsonTreeStore(std::filesystem::path file) : file(std::move(file)) {}

    /// "TreeStore.json" in the data folder.
    static JsonTreeStore Default();

    /// Whether `key` names exactly one child. Check a key that comes from data before making a path of it.
    static bool IsKey(std::string_view key);

    /// Absent when nothing is there.
    Task<JsonNode> ReadAsync(std::string path) const;
    /// Replaces what is there, children and all.
    Task<> WriteAsync(std::string path, std::string json) const;
    Task<> RemoveAsync(std::string path) const;

private:
    std::filesystem::path file;
};
