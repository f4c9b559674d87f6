/*
 * Collects log messages into one record while a test runs and turns them into test failures at its
 * end. The log may only be judged between `BeginTest`, which installs `Receive`, and `EndTest`,
 * which removes it and empties the record for the next test. Allowed texts are compared as an
 * error arrives, so they must be registered before it; expected texts are compared at the end,
 * with the errors of the whole test.
 */
#include "support/LogWatcher.h"

#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace LogWatcher {
namespace {

constexpr size_t kPrintedLines = 60;

struct Record {
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<std::string> allowed;
    std::vector<std::string> expected;
    std::set<std::string> unexpected;
};

std::mutex mutex;
Record record;

bool Contains(std::string_view message, std::string_view text) {
    return message.find(text) != std::string_view::npos;
}

void Receive(Log::Level level, std::string_view message) {
    std::scoped_lock lock(mutex);
    if (std::getenv("SKARVEL_TEST_LOG")) std::cerr << message << '\n';
    record.messages.emplace_back(message);
    if (level != Log::Level::Error) return;
    record.errors.emplace_back(message);
    if (std::ranges::none_of(record.allowed, [&](const auto& text) { return Contains(message, text); })) {
        // A set, so an error repeated word for word fails the test once, not once per repetition.
        record.unexpected.emplace(message);
    }
}

}  // namespace

void AllowError(std::string text) {
    std::scoped_lock lock(mutex);
    record.allowed.push_back(std::move(text));
}

void ExpectError(std::string text) {
    // Called before the lock is taken, because it locks the same mutex, which is not recursive.
    // The text is copied here, as it is moved from below.
    AllowError(text);
    std::scoped_lock lock(mutex);
    record.expected.push_back(std::move(text));
}

int Count(std::string_view text) {
    std::scoped_lock lock(mutex);
    return std::ranges::count_if(record.messages, [&](const auto& message) { return Contains(message, text); });
}

void BeginTest() {
    Log::Redirect(Receive);
}

void EndTest() {
    Log::Redirect({});
    const Record ended = std::exchange(record, {});
    for (const std::string& error : ended.unexpected) ADD_FAILURE() << "Unexpected error in the log: " << error;
    for (const std::string& text : ended.expected) {
        if (std::ranges::none_of(ended.errors, [&](const auto& error) { return Contains(error, text); })) {
            ADD_FAILURE() << "No error in the log contains: " << text;
        }
    }
    if (!testing::Test::HasFailure()) return;
    const size_t count = ended.messages.size();
    // Taking the smaller number keeps the unsigned subtraction from wrapping: 200 messages start
    // at index 140, 10 messages at 0.
    for (size_t i = count - std::min(count, kPrintedLines); i < count; ++i) {
        std::cerr << "  log: " << ended.messages[i] << '\n';
    }
}

}  // namespace LogWatcher
