/*
 * Runs the registered benchmarks, unless the process was started as the voice listener, whose exit
 * code it then returns.
 */
#include <benchmark/benchmark.h>

#include "VoiceBench.h"

int main(int argc, char** argv) {
    if (const std::optional<int> code = RunVoiceListenerIfAsked(argc, argv)) return *code;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
