#pragma once
// AllocationCounter: counts heap allocations made through operator new in this executable, so that
// benchmarks can report allocations per operation.
#include <atomic>
#include <cstdint>

namespace letterloom::bench {

class AllocationCounter {
  public:
    static uint64_t Count() { return count_.load(std::memory_order_relaxed); }
    static void Add() { count_.fetch_add(1, std::memory_order_relaxed); }

  private:
    static inline std::atomic<uint64_t> count_{0};
};

}  // namespace letterloom::bench
