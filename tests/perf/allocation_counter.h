#pragma once

// Counts the heap allocations this thread makes: every operator new (replaced for the
// whole executable) and every malloc, calloc and realloc, which Qt's containers and
// strings use directly. Linked into an executable, it counts for all of it; under
// AddressSanitizer or ThreadSanitizer it counts through the sanitizer's allocator hook.

namespace perf {

// Allocations made by the calling thread while counting was on, since the start.
long long allocations();
void countAllocations(bool on);

// Counts the allocations made while it lives.
class AllocationCount {
public:
    AllocationCount()
        : start_(allocations())
    {
        countAllocations(true);
    }
    ~AllocationCount() { countAllocations(false); }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    long long count() const { return allocations() - start_; }

private:
    long long start_;
};

} // namespace perf
