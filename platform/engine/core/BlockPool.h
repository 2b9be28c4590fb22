#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Engine {

// Small blocks kept for reuse by the thread that frees them: coroutine frames, fiber states, signal
// lists and the board's pieces and piece states are made and dropped by the thousand in a play,
// and a free list hands one back without asking the heap. A block may be freed on any thread.
// Blocks of a thread that ends go to a list all threads draw from; the pool's memory itself is
// kept for the process.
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

// The thread's lists, seen here so that taking or giving a block of a known size inlines to a few
// instructions: pieces, states and frames come and go by the thousand in a play.
namespace BlockPoolDetail {

inline constexpr std::size_t kClasses = BlockPool::kLargestPooled / BlockPool::kGranule;
// A thread that only frees (a consumer of another thread's blocks) hands its list on past this.
inline constexpr std::size_t kMostKeptPerClass = 4096;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so it stays usable while the thread's other thread-locals are destroyed.
struct ThreadLists {
    FreeBlock* heads[kClasses]{};
    std::size_t counts[kClasses]{};
    char* bump[kClasses]{};
    char* bumpEnd[kClasses]{};
    bool ended = false;
    bool flusherArmed = false;
    // Armed and not ended: the only state in which a block is simply pushed on the thread's list.
    bool live = false;
};
// Constant-initialised: reaching it needs no call to a thread-local wrapper.
extern constinit thread_local ThreadLists lists;

// Everything but the common cases, out of line.
void* AllocateSlow(std::size_t size);
void ReleaseSlow(void* block, std::size_t size) noexcept;
void HandOn(std::size_t cls) noexcept;

// The pooled paths themselves, also reached under AddressSanitizer through BlockPoolInspection.
inline void* TakeFromLists(std::size_t size) {
    // Sizes 1 to kLargestPooled; 0 (which wraps) and larger ones go the slow way.
    if (size - 1 < BlockPool::kLargestPooled) {
        const std::size_t cls = (size - 1) / BlockPool::kGranule;
        if (FreeBlock* head = lists.heads[cls]) {
            lists.heads[cls] = head->next;
            --lists.counts[cls];
            return head;
        }
    }
    return AllocateSlow(size);
}

inline void GiveToLists(void* block, std::size_t size) noexcept {
    if (block == nullptr || size - 1 >= BlockPool::kLargestPooled || !lists.live) {
        ReleaseSlow(block, size);
        return;
    }
    const std::size_t cls = (size - 1) / BlockPool::kGranule;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.heads[cls];
    lists.heads[cls] = freed;
    if (++lists.counts[cls] > kMostKeptPerClass) HandOn(cls);
}

} // namespace BlockPoolDetail

inline void* BlockPool::Allocate(std::size_t size) {
    if constexpr (!kPooling)
        return ::operator new(size);
    else
        return BlockPoolDetail::TakeFromLists(size);
}

inline void BlockPool::Release(void* block, std::size_t size) noexcept {
    if constexpr (!kPooling)
        ::operator delete(block);
    else
        BlockPoolDetail::GiveToLists(block, size);
}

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

} // namespace Engine
