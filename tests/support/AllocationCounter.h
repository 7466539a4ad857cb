// Counts every allocation of the program that compiles AllocationCounter.cpp in (a test program or a
// benchmark), so it can tell that a frame allocated nothing. Only those programs replace new.
#pragma once

namespace grim::test {

long AllocationCount();

}  // namespace grim::test
