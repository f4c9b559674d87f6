/*
 * Resolves paths against the program's own folder, whatever the working directory, and reads,
 * checks and lists the files under data/.
 */
#include "engine/platform/Assets.h"

#include <algorithm>

#include "engine/platform/Files.h"

namespace {

std::string TablePath(std::string_view relativePath) {
    return "data/" + std::string(relativePath);
}

}  // namespace

std::filesystem::path platform::AssetPath(std::string_view relativePath) {
    // The link to the running program is resolved on the first call and then reused.
    static const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return programFolder / relativePath;
}

JsonNode platform::LoadData(std::string_view relativePath) {
    return JsonNode::Parse(ReadData(relativePath), TablePath(relativePath));
}

std::string platform::ReadData(std::string_view relativePath) {
    return files::Read(AssetPath(TablePath(relativePath)));
}

bool platform::HasData(std::string_view relativePath) {
    std::error_code error;
    // With an error code, a missing or unreachable path gives false instead of an exception.
    return std::filesystem::is_regular_file(AssetPath(TablePath(relativePath)), error);
}

std::vector<std::string> platform::ListData(std::string_view folder) {
    std::vector<std::string> tables;
    for (const auto& entry : std::filesystem::directory_iterator(AssetPath(TablePath(folder)))) {
        if (entry.path().extension() == ".json") tables.push_back(folder / entry.path().filename());
    }
    // Directories are walked in no particular order, so sorting keeps the result stable.
    std::ranges::sort(tables);
    return tables;
}
