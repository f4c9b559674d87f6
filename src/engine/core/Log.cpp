#include "engine/core/Log.h"

#include <mutex>
#include <unordered_map>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/core/Clock.h"

namespace Log {
namespace {

constexpr size_t kMaxFileBytes = 2 << 20;
constexpr const char* kPattern = "%H:%M:%S.%e %^%L%$ %v";
constexpr double kConsoleRepeatSeconds = 60;
/// Lines and kinds followed at once; beyond that a new one passes untracked, so that a peer's varied texts cannot
/// grow the log's memory.
constexpr size_t kMaxTracked = 512;
/// Seconds read off the clock are sums that may come out a hair short of a whole interval.
constexpr double kTolerance = 1e-6;

/// When a line or kind was last let through, and how many were held back since.
struct Seen {
    double shownAt = 0;
    double interval = 0;
    int skipped = 0;
};

class RepeatCounter {
public:
    /// Whether `key` may pass at `now`; if not, it is counted.
    bool Pass(const std::string& key, double interval, double now, int& skipped) {
        skipped = 0;
        const auto found = seen_.find(key);
        if (found == seen_.end()) {
            if (seen_.size() >= kMaxTracked) Prune(now);
            if (seen_.size() < kMaxTracked) seen_.emplace(key, Seen{now, interval, 0});
            return true;
        }
        Seen& line = found->second;
        line.interval = interval;
        if (now - line.shownAt < interval - kTolerance) {
            ++line.skipped;
            return false;
        }
        skipped = std::exchange(line.skipped, 0);
        line.shownAt = now;
        return true;
    }

private:
    void Prune(double now) {
        std::erase_if(seen_, [now](const auto& entry) { return now - entry.second.shownAt >= entry.second.interval; });
    }

    std::unordered_map<std::string, Seen> seen_;
};

/// A line's text with each run of digits as one '#', so that lines that differ only in their numbers are one.
std::string ConsoleKey(Level level, std::string_view message) {
    std::string key(1, static_cast<char>('0' + static_cast<int>(level)));
    for (const char c : message) {
        if (c < '0' || c > '9') {
            key += c;
        } else if (key.back() != '#') {
            key += '#';
        }
    }
    return key;
}

struct Output {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::sink> console = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    spdlog::logger consoleLogger{"skarvel", console};
    spdlog::logger fileLogger{"skarvel-file"};
    std::function<void(Level, std::string_view)> receiver;
    std::string lastMessage;
    Level lastLevel = Level::Info;
    int repeats = 0;
    RepeatCounter consoleLines;
    RepeatCounter kinds;
    bool consoleWhole = false;

    Output() {
        consoleLogger.set_pattern(kPattern);
        consoleLogger.flush_on(spdlog::level::info);
        fileLogger.flush_on(spdlog::level::info);
        console->set_level(spdlog::level::warn);
    }
};

Output& TheOutput() {
    static Output& output = *new Output;  // Never freed: static destructors may still log.
    return output;
}

spdlog::level::level_enum ToSpdlog(Level level) {
    if (level == Level::Info) return spdlog::level::info;
    return level == Level::Warning ? spdlog::level::warn : spdlog::level::err;
}

void ToFile(Output& output, Level level, std::string_view message) {
    // Something that logs every frame must not flood the file.
    if (message == output.lastMessage) {
        ++output.repeats;
        return;
    }
    if (output.repeats > 0) {
        output.fileLogger.log(ToSpdlog(output.lastLevel), "(repeated {} more times)", std::exchange(output.repeats, 0));
    }
    output.lastMessage = message;
    output.lastLevel = level;
    output.fileLogger.log(ToSpdlog(level), message);
}

void ToConsole(Output& output, Level level, std::string_view message) {
    if (!output.console->should_log(ToSpdlog(level))) return;
    if (output.consoleWhole) return output.consoleLogger.log(ToSpdlog(level), message);
    int skipped = 0;
    const std::string key = ConsoleKey(level, message);
    if (!output.consoleLines.Pass(key, kConsoleRepeatSeconds, Clock::Realtime(), skipped)) return;
    if (skipped == 0) return output.consoleLogger.log(ToSpdlog(level), message);
    output.consoleLogger.log(ToSpdlog(level), "{} ({} more like it since the last shown)", message, skipped);
}

}  // namespace

void Write(Level level, std::string_view message) {
    Output& output = TheOutput();
    std::scoped_lock lock(output.mutex);
    if (output.receiver) return output.receiver(level, message);
    ToFile(output, level, message);
    ToConsole(output, level, message);
}

bool Admit(std::string_view kind, double interval, int& skipped) {
    Output& output = TheOutput();
    std::scoped_lock lock(output.mutex);
    return output.kinds.Pass(std::string(kind), interval, Clock::Realtime(), skipped);
}

void Exception(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& exception) {
        Error("[{}] Unhandled exception: {}", where, exception.what());
    } catch (...) {
        Error("[{}] Unhandled exception of an unknown type.", where);
    }
}

void AddFile(const std::filesystem::path& file) {
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), kMaxFileBytes, 1);
        sink->set_pattern(kPattern);
        std::scoped_lock lock(TheOutput().mutex);
        TheOutput().fileLogger.sinks() = {std::move(sink)};
    } catch (const spdlog::spdlog_ex& error) {
        Warning("[Log] {}", error.what());
    }
}

void SetVerbose(bool verbose) {
    std::scoped_lock lock(TheOutput().mutex);
    TheOutput().console->set_level(verbose ? spdlog::level::info : spdlog::level::warn);
}

void SetConsoleWhole(bool whole) {
    std::scoped_lock lock(TheOutput().mutex);
    TheOutput().consoleWhole = whole;
}

void Redirect(std::function<void(Level, std::string_view)> receiver) {
    std::scoped_lock lock(TheOutput().mutex);
    TheOutput().receiver = std::move(receiver);
}

}  // namespace Log
