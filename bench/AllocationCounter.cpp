/*
 * Replaces global new and delete with malloc and free, raising a shared counter before each
 * malloc, even one that fails.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Every form of operator new funnels through these, which count and then use malloc.
void* operator new(std::size_t size) {
    letterloom::bench::AllocationCounter::Add();
    // malloc(0) may return null, which would pass for exhaustion here, so size 0 asks for 1 byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    letterloom::bench::AllocationCounter::Add();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    // The call already counts; adding here too would count one array twice.
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// free needs only the pointer, so the size goes unused.
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
