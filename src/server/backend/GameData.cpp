/*
 * Finds the game's JSON tables in one folder, fixed at construction, and turns a table that is
 * missing or malformed into an exception.
 */
#include "server/backend/GameData.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace backend {
namespace {

std::filesystem::path BesideTheProgram() {
    // When the link cannot be read, the path stays empty and the result is the relative folder
    // "data", not an exception.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path() / "data";
}

}  // namespace

GameData::GameData(std::filesystem::path folder) : folder(folder.empty() ? BesideTheProgram() : std::move(folder)) {}

nlohmann::json GameData::Read(const std::filesystem::path& table) const {
    const std::filesystem::path file = folder / table;
    std::ifstream stream(file);
    nlohmann::json content = nlohmann::json::parse(stream, nullptr, false);
    if (!stream || content.is_discarded())
        throw std::runtime_error("The game's table " + file.string() + " cannot be read.");
    return content;
}

}  // namespace backend
