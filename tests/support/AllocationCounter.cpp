#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> sAllocations{0};
}

void* operator new(std::size_t iSize) {
    ++sAllocations;
    if (void* memory = std::malloc(iSize ? iSize : 1)) return memory;
    throw std::bad_alloc();
}
// Replaced too, so what it hands out (a stable sort's buffer) meets the same delete under sanitizers.
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
    ++sAllocations;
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

}  // namespace grim::test
