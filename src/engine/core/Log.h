#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include <fmt/core.h>

/// The log, usable from any thread. A message starts with the bracketed name of its component.
namespace Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Logs the exception that is being handled. `where` names what was running.
void Exception(std::string_view where);

/// Runs `call`; an exception that leaves it is logged instead of passed on.
template <class Call>
void Guard(std::string_view where, Call&& call) {
    try {
        call();
    } catch (...) {
        Exception(where);
    }
}

/// Also writes the log to `file`, which is rotated so that it stays small. The file gets every message.
void AddFile(const std::filesystem::path& file);

/// The console shows warnings and errors; verbose, it shows the info lines too.
void SetVerbose(bool verbose);

/// Hands every message to `receiver` instead of the console and the file. An empty receiver undoes that.
void Redirect(std::function<void(Level, std::string_view)> receiver);

}  // namespace Log
