#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> sAllocations{0};
std::atomic<grim::test::AllocationObserver> sObserver{nullptr};

void Count(std::size_t iSize) {
    ++sAllocations;
    if (grim::test::AllocationObserver observer = sObserver.load(std::memory_order_relaxed)) observer(iSize);
}
}  // namespace

void* operator new(std::size_t iSize) {
    Count(iSize);
    if (void* memory = std::malloc(iSize ? iSize : 1)) return memory;
    throw std::bad_alloc();
}
// Replaced too, so what it hands out (a stable sort's buffer) meets the same delete under sanitizers.
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
    Count(iSize);
    return std::malloc(iSize ? iSize : 1);
}
// The replaced new takes its memory from malloc, so free is the matching release (GCC cannot see that).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* iMemory) noexcept { std::free(iMemory); }
void operator delete(void* iMemory, std::size_t) noexcept { std::free(iMemory); }
#pragma GCC diagnostic pop

namespace grim::test {

long AllocationCount() { return sAllocations.load(); }

void SetAllocationObserver(AllocationObserver iObserver) { sObserver.store(iObserver); }

}  // namespace grim::test
