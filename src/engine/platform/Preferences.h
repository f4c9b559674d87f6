#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Small values of this device, by key. A key that is missing, or holds another type, reads as the fallback.
/// Main thread only.
namespace Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.f);
std::string GetString(std::string_view key, std::string_view fallback = "");
bool Has(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
/// Stays within the range of int.
void AddToInt(std::string_view key, int amount);
void Delete(std::string_view key);
void DeleteAll();

/// Writes what has changed, atomically; the application also does on pause and quit. A failure is logged, and the
/// next call tries again.
bool Save();

/// Reads `file` and saves to it from now on. A broken file is set aside.
void Load(const std::filesystem::path& file);

}  // namespace Preferences
