#pragma once

#include <cstdint>

/// How often the calling thread has used `new` so far.
int64_t AllocationCount();

/// What the process holds: resident in memory, and allocated from the heap, in megabytes.
double ResidentMegabytes();
double HeapMegabytes();

/// What the allocator keeps free for later allocations, in megabytes, resident or not.
double FreeHeapMegabytes();
