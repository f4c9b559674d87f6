/*
 * Checks what reaches the console and what reaches the log file for the same calls. Each test
 * hands a function to ConsoleAndFile, which captures both outputs while it runs and returns them
 * as text. The tests about repetition use the virtual clock, so that minutes pass at once, and go
 * back to the system clock before they check.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/core/Clock.h"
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
    // Comes after write(), so that the warnings and errors logged on purpose do not reach the
    // watcher.
    LogWatcher::BeginTest();
    std::stringstream file;
    file << std::ifstream(folder.Path() / "game.log").rdbuf();
    return {std::move(console), file.str()};
}

int Occurrences(const std::string& text, std::string_view part) {
    int count = 0;
    // The search resumes one character after each match, so overlapping matches count separately.
    // The part must not be empty, as an empty one matches at every position.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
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
        // Also leaves the setting quiet for the tests that follow in the same process.
        Log::SetVerbose(false);
        Log::Info("[Test] A quiet one");
    });
    EXPECT_THAT(console, HasSubstr("An info line"));
    EXPECT_THAT(console, Not(HasSubstr("A quiet one")));
    EXPECT_THAT(file, HasSubstr("A quiet one"));
}

TEST(Log, TheConsoleShowsALineThatRepeatsOnceAMinuteWithItsCountAndTheFileEveryOne) {
    Clock::UseVirtual();
    const auto [console, file] = ConsoleAndFile([] {
        // Runs 26 rounds, at seconds 0, 5 and so on up to 125. The console shows a line at 0, 60
        // and 120, which makes three of each kind.
        for (int second = 0; second < 130; second += 5) {
            Log::Warning("[Ads] Interstitial load failed: No fill. Retrying in 5s");
            // The number differs each time, yet the lines must count as one repeating line;
            // compared by their full text, all 26 would be shown.
            Log::Warning("[Test] index is {}", second);
            Clock::Advance(5);
        }
        Log::Warning("[Test] A line of its own");
    });
    Clock::UseSystem();
    EXPECT_EQ(Occurrences(console, "No fill"), 3);
    EXPECT_EQ(Occurrences(console, "index is"), 3);
    EXPECT_THAT(console, HasSubstr("index is 0\n"));
    // Held back are the rounds from second 5 to second 55, which are 11. The shown line carries
    // the newest number, not the first.
    EXPECT_THAT(console, HasSubstr("index is 60 (11 more like it since the last shown)"));
    EXPECT_THAT(console, HasSubstr("index is 120 (11 more like it since the last shown)"));
    EXPECT_THAT(console, HasSubstr("A line of its own"));
    EXPECT_EQ(Occurrences(file, "index is"), 26);
    EXPECT_THAT(file, HasSubstr("index is 125"));
}

TEST(Log, ALimitedKindReachesTheLogOncePerIntervalWithTheCountHeldBack) {
    Clock::UseVirtual();
    const auto [console, file] = ConsoleAndFile([] {
        // Forty calls a tenth of a second apart span four seconds, so calls 0, 10, 20 and 30 get
        // through, and the nine between two of them are only counted.
        for (int call = 0; call < 40; ++call) {
            Log::Limited(Log::Level::Warning, "test.refused", 1.0, "[Test] Refused call {}", call);
            // A second key in the same rhythm shows that the limit is kept per key; with a shared
            // one, this line would be held back every time.
            Log::Limited(Log::Level::Warning, "test.other", 1.0, "[Test] Other refusal {}", call);
            Clock::Advance(0.1);
        }
    });
    Clock::UseSystem();
    // The limit applies before the log's outputs, so here even the file lacks the lines held back,
    // unlike repeats that only the console leaves out.
    EXPECT_EQ(Occurrences(file, "Refused call"), 4);
    EXPECT_EQ(Occurrences(file, "Other refusal"), 4);
    EXPECT_THAT(file, HasSubstr("Refused call 0\n"));
    EXPECT_THAT(file, HasSubstr("Refused call 10 (and 9 more like it in the last 1 s)"));
}
