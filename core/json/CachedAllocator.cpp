#include "core/json/CachedAllocator.h"

#include "core/json/DocumentScope.h"
#include "core/json/Value.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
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
constexpr std::size_t kLargest = 512; // larger blocks are rare outside a document and go to the heap
constexpr std::size_t kClasses = kLargest / kGranule;
// Enough for the trees of several level texts, or sixteen slabs.
constexpr std::size_t kBound = 1 << 20;
// In front of every block: its slab, or null for a block of the cache or the heap. The blocks are
// then aligned to 8 bytes, which is all that the containers' elements need.
constexpr std::size_t kOrigin = 8;
static_assert(alignof(Value) <= kOrigin && alignof(Hashtable::Entry) <= kOrigin);

struct alignas(16) Slab {
    std::atomic<std::size_t> live;
    std::size_t bytes; // of the whole allocation, this header included
};
constexpr std::size_t kSlabBytes = 64 * 1024;
// A document block larger than this gets a slab of its own (the top array of a large text), so
// that it does not leave the rest of a slab unused.
constexpr std::size_t kOwnSlab = 8 * 1024;
// While a slab is the one blocks are cut from, its count holds this much beyond its live blocks,
// so that cutting a block costs no atomic operation; the excess is given back when it is retired.
constexpr std::size_t kOpen = std::size_t{1} << 40;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that it needs no guard on each use and stays usable (closed) while
// the thread's other objects are destroyed after its flush.
struct Lists {
    std::array<FreeBlock*, kClasses> heads;
    FreeBlock* slabs; // emptied slabs kept for the next documents
    std::size_t bytes;
    Slab* current; // where document blocks are cut from
    char* next;
    char* limit;
    std::size_t cut;   // blocks cut from the current slab
    std::size_t freed; // of those, freed on this thread while it is current: counted without atomics
    // A tree ends slab by slab: the blocks freed here of one other slab are counted here too and
    // taken from its count in one step, when a block of another slab goes, when a read starts and
    // when the cache is asked about or emptied. While counted here (one at least), the slab cannot
    // end, so the pointer stays good.
    Slab* pending;
    std::size_t pendingFreed;
    int documents; // open DocumentScopes
    bool registered;
    bool closed;
};
thread_local constinit Lists t_lists{};

void RetireCurrent(Lists& lists) noexcept;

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
    for (FreeBlock* b = lists.slabs; b != nullptr;) {
        BRISEVALE_UNPOISON(b, kSlabBytes);
        FreeBlock* next = b->next;
        ::operator delete(b);
        b = next;
    }
    lists.slabs = nullptr;
    lists.bytes = 0;
}

void FlushPending(Lists& lists) noexcept;

struct Flush {
    ~Flush() {
        FlushPending(t_lists);
        RetireCurrent(t_lists);
        Drain(t_lists);
        t_lists.closed = true;
    }
};

void Register(Lists& lists) {
    if (lists.registered) return;
    lists.registered = true;
    thread_local Flush flush;
    (void)flush;
}

std::size_t ClassOf(std::size_t bytes) {
    return (bytes - 1) / kGranule;
}

std::size_t SlabBlockSize(std::size_t bytes) {
    return (bytes + kOrigin + 7) & ~std::size_t{7};
}

char* Origin(void* block) {
    return static_cast<char*>(block) - kOrigin;
}

void SetOrigin(void* at, Slab* slab) {
    std::memcpy(at, &slab, sizeof slab);
}

// A kept block is poisoned after its link only: the leak checker does not look for pointers in
// poisoned memory, and a list whose links it cannot read looks like a leak from its second block on.
void PoisonKept(FreeBlock* block, std::size_t bytes) noexcept {
    BRISEVALE_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
    (void)block;
    (void)bytes;
}

void SlabEnded(Lists& lists, Slab* slab) noexcept {
    const std::size_t bytes = slab->bytes;
    BRISEVALE_UNPOISON(slab, bytes);
    if (bytes == kSlabBytes && !lists.closed && lists.bytes + kSlabBytes <= kBound) {
        Register(lists);
        auto* b = reinterpret_cast<FreeBlock*>(slab);
        b->next = lists.slabs;
        lists.slabs = b;
        lists.bytes += kSlabBytes;
        PoisonKept(b, kSlabBytes);
        return;
    }
    ::operator delete(slab);
}

void Drop(Lists& lists, Slab* slab, std::size_t count) noexcept {
    if (slab->live.fetch_sub(count, std::memory_order_acq_rel) == count) SlabEnded(lists, slab);
}

void FlushPending(Lists& lists) noexcept {
    Slab* slab = lists.pending;
    if (slab == nullptr) return;
    const std::size_t count = lists.pendingFreed;
    lists.pending = nullptr;
    lists.pendingFreed = 0;
    Drop(lists, slab, count);
}

void RetireCurrent(Lists& lists) noexcept {
    Slab* slab = lists.current;
    if (slab == nullptr) return;
    lists.current = nullptr;
    lists.next = lists.limit = nullptr;
    Drop(lists, slab, kOpen - lists.cut + lists.freed);
}

void OpenSlab(Lists& lists) {
    RetireCurrent(lists);
    void* memory;
    if (FreeBlock* b = lists.slabs) {
        BRISEVALE_UNPOISON(b, kSlabBytes);
        lists.slabs = b->next;
        lists.bytes -= kSlabBytes;
        memory = b;
    } else {
        memory = ::operator new(kSlabBytes);
    }
    Slab* slab = ::new (memory) Slab{};
    slab->live.store(kOpen, std::memory_order_relaxed);
    slab->bytes = kSlabBytes;
    lists.current = slab;
    lists.next = static_cast<char*>(memory) + sizeof(Slab);
    lists.limit = static_cast<char*>(memory) + kSlabBytes;
    lists.cut = 0;
    lists.freed = 0;
    Register(lists);
}

[[gnu::noinline]] void* DocumentAllocate(Lists& lists, std::size_t bytes) {
    const std::size_t size = SlabBlockSize(bytes);
    if (size > kOwnSlab) {
        const std::size_t whole = sizeof(Slab) + size;
        Slab* slab = ::new (::operator new(whole)) Slab{};
        slab->live.store(1, std::memory_order_relaxed);
        slab->bytes = whole;
        char* at = reinterpret_cast<char*>(slab) + sizeof(Slab);
        SetOrigin(at, slab);
        return at + kOrigin;
    }
    if (static_cast<std::size_t>(lists.limit - lists.next) < size) OpenSlab(lists);
    char* at = lists.next;
    lists.next += size;
    ++lists.cut;
    SetOrigin(at, lists.current);
    return at + kOrigin;
}

[[gnu::noinline]] void* CacheAllocate(Lists& lists, std::size_t bytes) {
    if (lists.documents > 0 && !lists.closed) return DocumentAllocate(lists, bytes);
    const std::size_t whole = bytes + kOrigin;
    if (whole > kLargest) {
        void* block = ::operator new(whole);
        SetOrigin(block, nullptr);
        return static_cast<char*>(block) + kOrigin;
    }
    const std::size_t c = ClassOf(whole);
    const std::size_t size = (c + 1) * kGranule;
    if (FreeBlock* b = lists.heads[c]) {
        BRISEVALE_UNPOISON(b, sizeof(FreeBlock));
        lists.heads[c] = b->next;
        lists.bytes -= size;
        BRISEVALE_UNPOISON(b, whole);
        SetOrigin(b, nullptr);
        return reinterpret_cast<char*>(b) + kOrigin;
    }
    void* fresh = ::operator new(size);
    BRISEVALE_POISON(static_cast<char*>(fresh) + whole, size - whole);
    SetOrigin(fresh, nullptr);
    return static_cast<char*>(fresh) + kOrigin;
}

[[gnu::noinline]] void CacheFree(Lists& lists, char* origin, Slab* slab, std::size_t bytes) noexcept {
    if (slab != nullptr) {
        // A block's own slab ends with it; so does every block once the thread has closed.
        if (slab->bytes != kSlabBytes || lists.closed) {
            Drop(lists, slab, 1);
            return;
        }
        // Poisoned before the count drops: once it does, the slab may be another thread's again.
        BRISEVALE_POISON(origin, SlabBlockSize(bytes));
        FlushPending(lists);
        Register(lists); // so that the count is given back when the thread ends
        lists.pending = slab;
        lists.pendingFreed = 1;
        return;
    }
    const std::size_t whole = bytes + kOrigin;
    if (whole > kLargest) {
        ::operator delete(origin);
        return;
    }
    const std::size_t c = ClassOf(whole);
    const std::size_t size = (c + 1) * kGranule;
    if (lists.closed || lists.bytes + size > kBound) {
        BRISEVALE_UNPOISON(origin, size);
        ::operator delete(origin);
        return;
    }
    Register(lists);
    BRISEVALE_UNPOISON(origin, size);
    auto* b = reinterpret_cast<FreeBlock*>(origin);
    b->next = lists.heads[c];
    lists.heads[c] = b;
    lists.bytes += size;
    PoisonKept(b, size);
}

} // namespace

// A read cuts and ends its tree's containers by the hundred: the common cases, a block cut from
// the current slab and a block given back to it or to the pending one, take a few instructions
// here without saving registers or an atomic operation; everything else goes the long way above.
void* Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    Lists& lists = t_lists;
    if (lists.documents > 0) {
        // A closed thread has no current slab, so no room here: it goes the long way.
        const std::size_t size = SlabBlockSize(bytes);
        if (size <= static_cast<std::size_t>(lists.limit - lists.next) && size <= kOwnSlab) {
            char* at = lists.next;
            lists.next += size;
            ++lists.cut;
            SetOrigin(at, lists.current);
            return at + kOrigin;
        }
    }
    return CacheAllocate(lists, bytes);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0) bytes = 1;
    char* origin = Origin(block);
    Slab* slab = nullptr;
    std::memcpy(&slab, origin, sizeof slab);
    Lists& lists = t_lists;
    if (slab != nullptr) {
        if (slab == lists.current) {
            BRISEVALE_POISON(origin, SlabBlockSize(bytes)); // the current slab is a whole one
            ++lists.freed;                                  // only this thread has it as its current slab
            return;
        }
        if (slab == lists.pending) {
            BRISEVALE_POISON(origin, SlabBlockSize(bytes)); // so is the pending one
            ++lists.pendingFreed;
            return;
        }
    }
    CacheFree(lists, origin, slab, bytes);
}

std::size_t CachedBytes() {
    FlushPending(t_lists);
    return t_lists.bytes;
}

void Release() noexcept {
    FlushPending(t_lists);
    Drain(t_lists);
}

DocumentScope::DocumentScope() noexcept {
    FlushPending(t_lists); // the last tree's slabs, for this one
    ++t_lists.documents;
}

DocumentScope::~DocumentScope() {
    --t_lists.documents;
}

} // namespace KorvaneModules::JSON::BlockCache
