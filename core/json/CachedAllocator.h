#pragma once

#include <cstddef>
#include <type_traits>

namespace KorvaneModules::JSON {

// Small blocks for the containers of table-form values. A read builds a tree of small arrays and
// tables (a level text about three hundred) and the game drops it soon after decoding; each thread
// keeps the blocks it freed, by size, up to a bound, so that the next read takes them back without
// going through the heap. Blocks are ordinary heap blocks: one freed on another thread joins that
// thread's cache, and a thread's cache goes back to the heap when the thread ends.
namespace BlockCache {
void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;
// What the calling thread holds for later, in bytes.
std::size_t CachedBytes();
// Hands the calling thread's cached blocks back to the heap.
void Release() noexcept;
} // namespace BlockCache

template <class T> class CachedAllocator {
public:
    using value_type = T;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    CachedAllocator() noexcept = default;
    template <class U> CachedAllocator(const CachedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockCache::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockCache::Free(p, n * sizeof(T)); }

    template <class U> bool operator==(const CachedAllocator<U>&) const noexcept { return true; }
};

} // namespace KorvaneModules::JSON
