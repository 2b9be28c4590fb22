#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Fibers {

// Small blocks kept for reuse by the thread that frees them: coroutine frames, fiber states and the
// board's pieces and piece states are made and dropped by the thousand in a play, and a free list
// hands one back without asking the heap. A block may be freed on any thread. Blocks of a thread
// that ends go to a list all threads draw from; the pool's memory itself is kept for the process.
//
// Under AddressSanitizer every block comes straight from operator new, so that a freed pooled
// object stays poisoned and a late use of it is reported, as with any other.
class BlockPool {
public:
    // Larger blocks, and blocks that need more than the default alignment, use operator new.
    static constexpr std::size_t kLargestPooled = 1024;
    static constexpr std::size_t kGranule = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr bool kPooling =
#if defined(__SANITIZE_ADDRESS__)
        false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        false;
#else
        true;
#endif
#else
        true;
#endif

    // A block of at least `size` bytes, aligned for any fundamental type; throws std::bad_alloc.
    static void* Allocate(std::size_t size);
    // `size` is the size it was asked with.
    static void Release(void* block, std::size_t size) noexcept;

    // Blocks this thread holds ready, of the class `size` falls in (for tests and benchmarks).
    static std::size_t ThreadFreeCount(std::size_t size);
};

// A standard allocator over the pool, for allocate_shared and containers of small nodes.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if constexpr (alignof(T) > BlockPool::kGranule)
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        else
            return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (alignof(T) > BlockPool::kGranule) {
            (void)n;
            ::operator delete(p, std::align_val_t(alignof(T)));
        } else {
            BlockPool::Release(p, n * sizeof(T));
        }
    }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

// make_shared, with the object and its count in one pooled block.
template <class T, class... Args> std::shared_ptr<T> MakePooledShared(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace Fibers
