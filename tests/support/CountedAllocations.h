#pragma once
// Replaces the program's operator new and delete with ones that count every allocation, so a
// test or benchmark can show how many a frame makes. Include it in exactly one source file of
// the program: it defines the replacements, which a program may have only once.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {
inline std::atomic<long> gAllocations{0};
// Every allocation of the program so far.
inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace test_support

// The pair is malloc and free on both sides; GCC only sees the replaced operator and free in one
// file and takes them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  test_support::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
