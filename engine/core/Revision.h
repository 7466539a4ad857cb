// Revision numbers unique across the process, so a cache keyed by an asset's address and revision
// never mistakes a new asset at a freed one's address for the old one.
#pragma once

#include <atomic>
#include <cstdint>

namespace grim {

class Revision {
public:
    static uint64_t Next() {
        static std::atomic<uint64_t> sNext{1};
        return sNext.fetch_add(1, std::memory_order_relaxed);
    }
};

}  // namespace grim
