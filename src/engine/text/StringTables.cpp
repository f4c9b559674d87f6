/*
 * Loads the JSON texts of a language when they are first asked for and keeps them. Of returns the
 * loaded tables or has Load walk the language's folder, and Find searches those of the selected
 * language.
 */
#include "engine/text/StringTables.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Files.h"
#include "engine/text/Language.h"

namespace strings {
namespace {

RunLocal<std::map<std::string, Tables, std::less<>>> loaded;

void ReadInto(Table& table, const std::filesystem::path& file) {
    // An error is logged and ends the reading of this file only; entries added before it stay.
    try {
        for (const auto& [key, text] : JsonNode::Parse(files::Read(file), file.string()).Members()) {
            // `emplace` keeps the first text of a key, so a repeated key is accepted when its text
            // is the same.
            const auto entry = table.emplace(key, text.String()).first;
            if (entry->second != text.String()) text.Fail("has another text elsewhere in its table");
        }
    } catch (const std::exception& error) {
        Log::Error("[Strings] {}", error.what());
    }
}

Tables Load(std::string_view languageCode) {
    const auto folder = platform::AssetPath("data/strings") / languageCode;
    Tables tables;
    // With an error code, a missing folder gives no entries instead of an exception.
    std::error_code noFolder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, noFolder)) {
        if (entry.path().extension() != ".json") continue;
        // The first part of the relative path names the table: "Menu.json" and "Menu/extra/a.json"
        // both belong to "Menu".
        const auto tableName = entry.path().lexically_relative(folder).begin()->stem().string();
        ReadInto(tables[tableName], entry.path());
    }
    return tables;
}

}  // namespace

const Tables& Of(std::string_view languageCode) {
    auto found = loaded->find(languageCode);
    if (found == loaded->end()) found = loaded->emplace(languageCode, Load(languageCode)).first;
    return found->second;
}

const std::string* Find(std::string_view key, std::string_view table) {
    // Tables are searched in the order of their names, so without `table` the first that has the
    // key wins.
    for (const auto& [name, entries] : Of(language::Selected())) {
        if (!table.empty() && name != table) continue;
        if (const auto entry = entries.find(key); entry != entries.end()) return &entry->second;
    }
    return nullptr;
}

}  // namespace strings
