#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonNode.h"

/// The read-only files that come with the game. They lie beside the program.
namespace platform {

/// `AssetPath("fonts/Roboto.ttf")`
std::filesystem::path AssetPath(std::string_view relativePath);

/// Reads a table from data/: `LoadData("cars/coupe.json")`. Throws FileError or JsonError, which name the file.
JsonNode LoadData(std::string_view relativePath);

/// The text of a file in data/, for a reader of its own. Throws FileError, which names the file.
std::string ReadData(std::string_view relativePath);

/// Whether data/ holds that file.
bool HasData(std::string_view relativePath);

/// The tables in one folder of data/, sorted and ready for `LoadData`: "cars" gives "cars/coupe.json", ...
std::vector<std::string> ListData(std::string_view folder);

}  // namespace platform
