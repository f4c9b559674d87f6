#pragma once

#include <filesystem>
#include <functional>
#include <string>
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

/// Whether a message of `kind` may be written now, at most one every `interval` seconds of `Clock::Realtime`. When it
/// may, `skipped` tells how many of that kind were held back since the last one. `kind` is a name fixed in the code.
bool Admit(std::string_view kind, double interval, int& skipped);

/// For what a peer or a busy loop can cause at any rate: of the messages of `kind`, at most one every `interval`
/// seconds reaches the log, console and file alike, and it carries the count of those held back before it.
template <class... Args>
void Limited(Level level, std::string_view kind, double interval, fmt::format_string<Args...> format, Args&&... args) {
    int skipped = 0;
    if (!Admit(kind, interval, skipped)) return;
    std::string message = fmt::vformat(format, fmt::make_format_args(args...));
    if (skipped > 0) message += fmt::format(" (and {} more like it in the last {:g} s)", skipped, interval);
    Write(level, message);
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
///
/// The console shows a line at most once a minute among those that differ only in their numbers; the next one shown
/// after that minute tells how many it left out.
void AddFile(const std::filesystem::path& file);

/// The console shows warnings and errors; verbose, it shows the info lines too.
void SetVerbose(bool verbose);

/// Whole, the console shows every message it shows at all, as the file does: for a server whose console is its log.
void SetConsoleWhole(bool whole);

/// Hands every message to `receiver` instead of the console and the file. An empty receiver undoes that.
void Redirect(std::function<void(Level, std::string_view)> receiver);

}  // namespace Log
