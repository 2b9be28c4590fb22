#include "core/json/CachedAllocator.h"

#include <array>
#include <cstdint>
#include <new>

// Under AddressSanitizer a cached block is poisoned until it is handed out again, so that a
// container used after its end is still caught, and only the bytes asked for are usable.
#if defined(__SANITIZE_ADDRESS__)
#define BRISEVALE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRISEVALE_ASAN 1
#endif
#endif
#if defined(BRISEVALE_ASAN)
#include <sanitizer/asan_interface.h>
#define BRISEVALE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BRISEVALE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BRISEVALE_POISON(p, n) ((void)(p), (void)(n))
#define BRISEVALE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace KorvaneModules::JSON::BlockCache {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512; // larger blocks are rare and go to the heap
constexpr std::size_t kClasses = kLargest / kGranule;
// Enough for the trees of several level texts; a 10 MB read frees far more, most of it to the heap.
constexpr std::size_t kBound = 1 << 20;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that it needs no guard on each use and stays usable (closed) while
// the thread's other objects are destroyed after its flush.
struct Lists {
    std::array<FreeBlock*, kClasses> heads;
    std::size_t bytes;
    bool registered;
    bool closed;
};
thread_local constinit Lists t_lists{};

void Drain(Lists& lists) noexcept {
    for (std::size_t c = 0; c < kClasses; ++c) {
        for (FreeBlock* b = lists.heads[c]; b != nullptr;) {
            BRISEVALE_UNPOISON(b, (c + 1) * kGranule);
            FreeBlock* next = b->next;
            ::operator delete(b);
            b = next;
        }
        lists.heads[c] = nullptr;
    }
    lists.bytes = 0;
}

struct Flush {
    ~Flush() {
        Drain(t_lists);
        t_lists.closed = true;
    }
};

std::size_t ClassOf(std::size_t bytes) {
    return (bytes - 1) / kGranule;
}

} // namespace

void* Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    const std::size_t size = (c + 1) * kGranule;
    Lists& lists = t_lists;
    if (FreeBlock* b = lists.heads[c]) {
        BRISEVALE_UNPOISON(b, sizeof(FreeBlock));
        lists.heads[c] = b->next;
        lists.bytes -= size;
        BRISEVALE_UNPOISON(b, bytes);
        return b;
    }
    void* fresh = ::operator new(size);
    BRISEVALE_POISON(static_cast<char*>(fresh) + bytes, size - bytes);
    return fresh;
}

void Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    const std::size_t size = (c + 1) * kGranule;
    Lists& lists = t_lists;
    if (lists.closed || lists.bytes + size > kBound) {
        BRISEVALE_UNPOISON(block, size);
        ::operator delete(block);
        return;
    }
    if (!lists.registered) {
        lists.registered = true;
        thread_local Flush flush;
        (void)flush;
    }
    BRISEVALE_UNPOISON(block, size);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.heads[c];
    lists.heads[c] = b;
    lists.bytes += size;
    BRISEVALE_POISON(block, size);
}

std::size_t CachedBytes() {
    return t_lists.bytes;
}

void Release() noexcept {
    Drain(t_lists);
}

} // namespace KorvaneModules::JSON::BlockCache
