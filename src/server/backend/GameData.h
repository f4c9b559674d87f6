#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace backend {

/// The data folder that the game ships, from which the server learns what the game pays and scores.
class GameData {
public:
    /// `folder` empty takes the one beside the running program.
    explicit GameData(std::filesystem::path folder);

    /// One of its tables, by its path inside the folder. Throws when it cannot be read.
    nlohmann::json Read(const std::filesystem::path& table) const;

private:
    std::filesystem::path folder;
};

}  // namespace backend
