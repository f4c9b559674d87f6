/*
 * Outside AddressSanitizer builds, replaces the global `new` and `delete` to count each thread's
 * allocations, and reads the process's memory from /proc and glibc's `mallinfo2`.
 */
#include "Allocations.h"

#include <cstdlib>
#include <fstream>
#include <new>

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

namespace {

thread_local int64_t allocations = 0;

}  // namespace

int64_t AllocationCount() {
    return allocations;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that malloc maps on their own are missing from `uordblks`; `hblkhd` adds them.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

double FreeHeapMegabytes() {
    return static_cast<double>(mallinfo2().fordblks) / (1 << 20);
}

// The sanitizers bring their own allocator, and nothing is measured under them.
#if !__has_feature(address_sanitizer)
void* operator new(size_t size) {
    ++allocations;
    // `malloc(0)` may return null, which would pass for a failure here, while `new` owes a pointer
    // even for zero bytes.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
#endif
