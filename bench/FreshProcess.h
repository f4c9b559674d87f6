#pragma once

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

/// What a whole process holds, such as its resident memory or its start, is measured in a process that has done
/// nothing else: this program, started again for one benchmark alone.

/// True in such a process.
bool InFreshProcess();

/// Runs the benchmark `name` in a fresh process, with `environment` ("NAME=value") added to this one's, and gives
/// `state` the counters that it reported there, or its error. The time is that of the whole process.
void MeasureInFreshProcess(benchmark::State& state, const std::string& name,
                           const std::vector<std::string>& environment = {});

/// Runs the benchmark `name` in a fresh process as `MeasureInFreshProcess` does, for what it leaves behind, such as
/// a cache; false when that process failed.
bool RunInFreshProcess(const std::string& name, const std::vector<std::string>& environment = {});

/// Registers a benchmark that measures in a fresh process, as `run` does there.
benchmark::internal::Benchmark* RegisterFresh(const std::string& name, std::function<void(benchmark::State&)> run);
