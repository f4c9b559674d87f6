#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

/// What another process, such as the server, has used so far: processor time in seconds, user and system, of all
/// its threads; and its peak resident memory in megabytes.
double CpuSeconds(pid_t process);
double PeakMegabytes(pid_t process);

/// Processor time in seconds, user and system: of the calling thread, and of all this process's threads.
double ThreadSeconds();
double ProcessSeconds();

/// The share of samples at or below which lies the value returned; sorts them. Zero for none.
double Percentile(std::vector<double>& samples, double share);
