#pragma once

#include <cstdint>

/// How often the calling thread has used `new` so far.
int64_t AllocationCount();
