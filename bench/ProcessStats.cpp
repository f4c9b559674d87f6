/*
 * Reads another process's processor time and peak memory from Linux's /proc, and this process's or
 * thread's own time from the system's CPU clocks. Percentile reduces a list of samples to one
 * value.
 */
#include "ProcessStats.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

double CpuSeconds(pid_t process) {
    std::ifstream file(fmt::format("/proc/{}/stat", process));
    std::string line;
    std::getline(file, line);
    // The name, in parentheses, may hold spaces: the fields are counted from after it.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // Counting starts at 3 because the process id and the name are already cut off; nothing after
    // field 15 is needed.
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index >= 14) ticks += std::stod(field);  // utime, stime
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PeakMegabytes(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:") status >> kilobytes;
    }
    return kilobytes / 1024;
}

namespace {

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double ThreadSeconds() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessSeconds() {
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

double Percentile(std::vector<double>& samples, double share) {
    if (samples.empty()) return 0;
    std::ranges::sort(samples);
    // Rounds down to an actual sample, without interpolating: for ten samples, 0.99 gives 8.91 and
    // so index 8. The share must lie between 0 and 1.
    const auto index = static_cast<size_t>(share * static_cast<double>(samples.size() - 1));
    return samples[index];
}
