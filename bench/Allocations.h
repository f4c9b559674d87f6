#pragma once

#include <cstdint>

#include <sys/types.h>

/// How often the calling thread has used `new` so far.
int64_t AllocationCount();

/// What the process holds: resident in memory, and allocated from the heap, in megabytes.
double ResidentMegabytes();
double HeapMegabytes();

/// The most that another process has held resident so far, in megabytes.
double PeakMegabytes(pid_t process);
