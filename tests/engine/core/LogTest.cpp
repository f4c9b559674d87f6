#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "support/LogWatcher.h"
#include "support/TempFolder.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// What the console and the log file show while `write` runs, with the test's own log watcher out of the way.
std::pair<std::string, std::string> ConsoleAndFile(const std::function<void()>& write) {
    TempFolder folder;
    Log::Redirect({});
    Log::AddFile(folder.Path() / "game.log");
    testing::internal::CaptureStderr();
    write();
    std::string console = testing::internal::GetCapturedStderr();
    LogWatcher::BeginTest();
    std::stringstream file;
    file << std::ifstream(folder.Path() / "game.log").rdbuf();
    return {std::move(console), file.str()};
}

}  // namespace

TEST(Log, TheConsoleShowsWarningsAndErrorsAndTheFileEverything) {
    const auto [console, file] = ConsoleAndFile([] {
        Log::Info("[Test] An info line");
        Log::Warning("[Test] A warning");
        Log::Error("[Test] An error");
        Log::Info("[Test] Closing");
    });
    EXPECT_THAT(console, Not(HasSubstr("An info line")));
    EXPECT_THAT(console, HasSubstr("A warning"));
    EXPECT_THAT(console, HasSubstr("An error"));
    for (const char* line : {"An info line", "A warning", "An error"}) EXPECT_THAT(file, HasSubstr(line));
}

TEST(Log, VerboseTheConsoleShowsInfoLinesToo) {
    const auto [console, file] = ConsoleAndFile([] {
        Log::SetVerbose(true);
        Log::Info("[Test] An info line");
        Log::SetVerbose(false);
        Log::Info("[Test] A quiet one");
    });
    EXPECT_THAT(console, HasSubstr("An info line"));
    EXPECT_THAT(console, Not(HasSubstr("A quiet one")));
    EXPECT_THAT(file, HasSubstr("A quiet one"));
}
