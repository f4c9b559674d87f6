#include "net/treestore/JsonTreeStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace {

std::vector<std::string> KeysOf(std::string_view path) {
    std::vector<std::string> keys = Text::Split(path, '/');
    if (!std::ranges::all_of(keys, JsonTreeStore::IsKey))
        throw std::invalid_argument("A path cannot have an empty key.");
    return keys;
}

std::string ReadTree(const std::filesystem::path& file) {
    return files::ReadIfPresent(file).value_or("{}");
}

/// A null `value` removes.
void Put(const std::filesystem::path& file, std::string_view path, nlohmann::json value) {
    const std::vector<std::string> keys = KeysOf(path);
    nlohmann::json tree = nlohmann::json::parse(ReadTree(file));
    nlohmann::json* parent = &tree;
    for (const std::string& key : std::span(keys).first(keys.size() - 1)) parent = &(*parent)[key];
    if (!value.is_null()) {
        (*parent)[keys.back()] = std::move(value);
    } else if (parent->is_object()) {
        parent->erase(keys.back());
    }
    files::WriteAtomically(file, tree.dump());
}

}  // namespace

JsonTreeStore JsonTreeStore::Default() {
    return JsonTreeStore(platform::DataFolder() / "TreeStore.json");
}

bool JsonTreeStore::IsKey(std::string_view key) {
    return !key.empty() && !Text::Contains(key, "/");
}

Task<JsonNode> JsonTreeStore::ReadAsync(std::string path) const {
    JsonNode node = JsonNode::Parse(ReadTree(file), file.string());
    for (const std::string& key : KeysOf(path)) node = node[key];
    co_return node;
}

Task<> JsonTreeStore::WriteAsync(std::string path, std::string json) const {
    co_return Put(file, path, nlohmann::json::parse(json));
}

Task<> JsonTreeStore::RemoveAsync(std::string path) const {
    co_return Put(file, path, nullptr);
}
