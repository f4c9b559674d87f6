/*
 * Ties a folder to an object's life: mkdtemp writes the unique name into the string, and removal
 * swallows errors.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <system_error>

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "skarvel-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "Cannot create " + name);
    path = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
