// Counts every allocation of the program that compiles AllocationCounter.cpp in (a test program or a
// benchmark), so it can tell that a frame allocated nothing. Only those programs replace new.
#pragma once

#include <cstddef>

namespace grim::test {

long AllocationCount();

// Called with the size of every counted allocation while set, on the allocating thread (a benchmark
// records there what allocated). It must not allocate itself.
using AllocationObserver = void (*)(std::size_t iSize);
void SetAllocationObserver(AllocationObserver iObserver);

}  // namespace grim::test
