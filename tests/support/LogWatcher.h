#pragma once

#include <string>
#include <string_view>

/// Collects the log of the running test. An error that the test did not announce fails it, and a failed test prints
/// its log. Set SKARVEL_TEST_LOG to see the log as it is written.
namespace LogWatcher {

/// Lets errors that contain `text` pass from now on.
void AllowError(std::string text);

/// Like `AllowError`, but the test also fails if no such error is logged.
void ExpectError(std::string text);

/// How many messages, of any level, have contained `text`.
int Count(std::string_view text);

void BeginTest();
void EndTest();

}  // namespace LogWatcher
