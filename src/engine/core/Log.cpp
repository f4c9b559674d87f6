#include "engine/core/Log.h"

#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace Log {
namespace {

constexpr size_t kMaxFileBytes = 2 << 20;
constexpr const char* kPattern = "%H:%M:%S.%e %^%L%$ %v";

struct Output {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::sink> console = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    spdlog::logger logger{"skarvel", console};
    std::function<void(Level, std::string_view)> receiver;
    std::string lastMessage;
    Level lastLevel = Level::Info;
    int repeats = 0;

    Output() {
        logger.set_pattern(kPattern);
        logger.flush_on(spdlog::level::info);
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

}  // namespace

void Write(Level level, std::string_view message) {
    Output& output = TheOutput();
    std::scoped_lock lock(output.mutex);
    if (output.receiver) return output.receiver(level, message);

    // Something that logs every frame must not flood the log.
    if (message == output.lastMessage) {
        ++output.repeats;
        return;
    }
    if (output.repeats > 0) {
        output.logger.log(ToSpdlog(output.lastLevel), "(repeated {} more times)", std::exchange(output.repeats, 0));
    }
    output.lastMessage = message;
    output.lastLevel = level;
    output.logger.log(ToSpdlog(level), message);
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
        TheOutput().logger.sinks() = {TheOutput().console, std::move(sink)};
    } catch (const spdlog::spdlog_ex& error) {
        Warning("[Log] {}", error.what());
    }
}

void SetVerbose(bool verbose) {
    std::scoped_lock lock(TheOutput().mutex);
    TheOutput().console->set_level(verbose ? spdlog::level::info : spdlog::level::warn);
}

void Redirect(std::function<void(Level, std::string_view)> receiver) {
    std::scoped_lock lock(TheOutput().mutex);
    TheOutput().receiver = std::move(receiver);
}

}  // namespace Log
