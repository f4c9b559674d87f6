#pragma once

#include <map>
#include <string>
#include <string_view>

/// The translated texts. A table is data/strings/<language>/<Table>.json together with every file in the folder
/// <Table>/, each a flat JSON object from key to text.
namespace strings {

using Table = std::map<std::string, std::string, std::less<>>;
using Tables = std::map<std::string, Table, std::less<>>;

/// All tables of a language, by name.
const Tables& Of(std::string_view languageCode);

/// The text of `key` in the selected language, or null. An empty `table` stands for any table.
const std::string* Find(std::string_view key, std::string_view table = {});

}  // namespace strings
