/*
 * Runs one benchmark in a new copy of this program and brings its results back. The parent starts
 * itself again with a marker variable and a filter for that one name, and reads the JSON report
 * from a pipe. The child registers the same benchmarks, sees the marker and does the real work
 * instead of spawning again. The parent then copies the child's counters into its own state, or
 * needs only the exit status.
 */
#include "FreshProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

/// Set, to the benchmark's name, in the process that runs it alone.
constexpr const char* kAloneVariable = "SKARVEL_BENCH_ALONE";

/// The members of a run's JSON that are not its counters.
const std::vector<std::string> kRunFields = {"family_index", "per_family_instance_index",
                                             "repetitions",  "repetition_index",
                                             "threads",      "iterations",
                                             "real_time",    "cpu_time"};

struct Outcome {
    std::string output;  ///< what the process wrote on its standard output
    int status = 0;      ///< as `waitpid` gives it
};

Outcome RunAlone(const std::string& name, const std::vector<std::string>& environment) {
    std::vector<std::string> variables;
    for (char** each = environ; *each; ++each) {
        // An inherited marker is dropped, so the child's environment holds just the one added
        // below.
        if (!std::string_view(*each).starts_with(kAloneVariable + std::string("="))) variables.emplace_back(*each);
    }
    variables.push_back(fmt::format("{}={}", kAloneVariable, name));
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> env;
    // These pointers refer into the strings of `variables`, which must not grow or change until
    // the spawn is done.
    for (std::string& variable : variables) env.push_back(variable.data());
    env.push_back(nullptr);

    // The name's family alone: the runs below it are named "<name>/iterations:1/..." and the like.
    std::string filter = fmt::format("--benchmark_filter=^{}(/|$)", name);
    std::string format = "--benchmark_format=json";
    std::string program = "skarvel-bench";
    char* argv[] = {program.data(), filter.data(), format.data(), nullptr};

    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("Cannot make a pipe.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end; both original descriptors are then
    // closed in the child, as the duplicate is enough.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the output.
    close(ends[1]);
    Outcome outcome;
    if (failed != 0) {
        close(ends[0]);
        // A negative status marks a process that never started; `MeasureInFreshProcess` tests for
        // it before decoding a signal or an exit code.
        outcome.status = -1;
        return outcome;
    }
    char buffer[4096];
    // The pipe is drained before `waitpid`: a child whose report overfills the pipe would block on
    // writing while the parent waited for it to exit.
    for (ssize_t read; (read = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (read > 0)
            outcome.output.append(buffer, static_cast<size_t>(read));
        else if (errno != EINTR)
            break;
    }
    close(ends[0]);
    while (waitpid(child, &outcome.status, 0) < 0 && errno == EINTR) {
    }
    return outcome;
}

}  // namespace

bool InFreshProcess() {
    return std::getenv(kAloneVariable) != nullptr;
}

void MeasureInFreshProcess(benchmark::State& state, const std::string& name,
                           const std::vector<std::string>& environment) {
    Outcome outcome;
    // The timed part is the whole life of the child, from spawn to exit. If there are several
    // iterations, the counters come from the last one.
    for (auto _ : state) outcome = RunAlone(name, environment);
    if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) != EXIT_SUCCESS) {
        const std::string error = outcome.status < 0 ? "cannot start its own process"
                                  : WIFSIGNALED(outcome.status)
                                      ? fmt::format("its own process ended on signal {}", WTERMSIG(outcome.status))
                                      : fmt::format("its own process ended with {}", WEXITSTATUS(outcome.status));
        return state.SkipWithError(error.c_str());
    }
    // With exceptions turned off, malformed output yields a discarded value, which the next check
    // turns into a benchmark error.
    const auto report = nlohmann::json::parse(outcome.output, nullptr, false);
    if (report.is_discarded() || !report.contains("benchmarks") || report["benchmarks"].size() != 1)
        return state.SkipWithError("its own process gave no single run");
    const nlohmann::json& run = report["benchmarks"][0];
    if (run.value("error_occurred", false)) return state.SkipWithError(run.value("error_message", "").c_str());
    for (const auto& [key, value] : run.items()) {
        // Counters sit beside the standard fields in a run's JSON, so every number not listed in
        // `kRunFields` counts as one: `load_s` is copied, `iterations` is not.
        if (value.is_number() && std::ranges::find(kRunFields, key) == kRunFields.end())
            state.counters[key] = value.get<double>();
    }
}

bool RunInFreshProcess(const std::string& name, const std::vector<std::string>& environment) {
    const Outcome outcome = RunAlone(name, environment);
    return WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == EXIT_SUCCESS;
}

benchmark::internal::Benchmark* RegisterFresh(const std::string& name, std::function<void(benchmark::State&)> run) {
    // The lambda outlives this call, so it owns copies of the name and the body. The name
    // registered here is also the one that the child's filter must match.
    return benchmark::RegisterBenchmark(name.c_str(), [name, run = std::move(run)](benchmark::State& state) {
        if (InFreshProcess()) return run(state);
        MeasureInFreshProcess(state, name);
    });
}
