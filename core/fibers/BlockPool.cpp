#include "core/fibers/BlockPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace Fibers {

namespace BlockPoolDetail {
constinit thread_local ThreadLists lists;
} // namespace BlockPoolDetail

namespace {

using BlockPoolDetail::FreeBlock;
using BlockPoolDetail::kClasses;
using BlockPoolDetail::lists;

constexpr std::size_t kChunkBytes = 32 * 1024;

// Chunks are linked from a plain global, so they stay reachable (no leak report) for the process.
struct Chunk {
    Chunk* next;
};
std::atomic<Chunk*> chunks{nullptr};

// Lists of ended threads, drawn from when a thread's own list is empty.
struct SharedLists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
};
SharedLists& Shared() {
    static SharedLists* shared = new SharedLists(); // never destroyed: threads may end after main
    return *shared;
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / BlockPool::kGranule;
}

void GiveToShared(std::size_t cls, FreeBlock* head, std::size_t count) {
    if (head == nullptr) return;
    FreeBlock* tail = head;
    while (tail->next != nullptr)
        tail = tail->next;
    SharedLists& shared = Shared();
    std::lock_guard lock(shared.mutex);
    tail->next = shared.heads[cls];
    shared.heads[cls] = head;
    shared.counts[cls] += count;
}

// Hands the thread's lists on when it ends; blocks freed later on it go to the shared lists.
struct Flusher {
    ~Flusher() {
        lists.ended = true;
        lists.live = false;
        for (std::size_t cls = 0; cls < kClasses; ++cls) {
            // What is left of the bump range is given on as blocks.
            const std::size_t blockSize = (cls + 1) * BlockPool::kGranule;
            while (lists.bump[cls] != nullptr && lists.bump[cls] + blockSize <= lists.bumpEnd[cls]) {
                auto* block = reinterpret_cast<FreeBlock*>(lists.bump[cls]);
                block->next = lists.heads[cls];
                lists.heads[cls] = block;
                ++lists.counts[cls];
                lists.bump[cls] += blockSize;
            }
            GiveToShared(cls, lists.heads[cls], lists.counts[cls]);
            lists.heads[cls] = nullptr;
            lists.counts[cls] = 0;
        }
    }
};

// Armed by a thread's first pooled allocation or free, whichever comes first: a thread that only
// frees must hand its lists on too.
void ArmFlusher() {
    if (lists.ended || lists.flusherArmed) return;
    lists.flusherArmed = true;
    thread_local Flusher flusher;
    (void)&flusher;
    lists.live = true;
}

void* Refill(std::size_t cls) {
    const std::size_t blockSize = (cls + 1) * BlockPool::kGranule;
    ArmFlusher();
    {
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        if (FreeBlock* head = shared.heads[cls]) {
            shared.heads[cls] = head->next;
            --shared.counts[cls];
            if (lists.ended) return head;
            // The rest of the shared list comes along: this thread makes blocks of this size.
            lists.heads[cls] = shared.heads[cls];
            lists.counts[cls] = shared.counts[cls];
            shared.heads[cls] = nullptr;
            shared.counts[cls] = 0;
            return head;
        }
    }
    if (lists.ended) return ::operator new(blockSize); // never given back: freed into the lists
    if (lists.bump[cls] == nullptr || lists.bump[cls] + blockSize > lists.bumpEnd[cls]) {
        // The chunk's first granule links it; blocks follow.
        char* raw = static_cast<char*>(::operator new(kChunkBytes));
        auto* chunk = reinterpret_cast<Chunk*>(raw);
        chunk->next = chunks.load(std::memory_order_relaxed);
        while (!chunks.compare_exchange_weak(chunk->next, chunk, std::memory_order_release,
                                             std::memory_order_relaxed)) {
        }
        lists.bump[cls] = raw + BlockPool::kGranule;
        lists.bumpEnd[cls] = raw + kChunkBytes;
    }
    void* block = lists.bump[cls];
    lists.bump[cls] += blockSize;
    return block;
}

} // namespace

namespace BlockPoolDetail {

// The common cases are inline in the header; everything else is handled here.
void* AllocateSlow(std::size_t size) {
    if (size > BlockPool::kLargestPooled) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    if (FreeBlock* head = lists.heads[cls]) {
        lists.heads[cls] = head->next;
        --lists.counts[cls];
        return head;
    }
    return Refill(cls);
}

// A thread that only frees hands its list on once it holds too many.
void HandOn(std::size_t cls) noexcept {
    GiveToShared(cls, lists.heads[cls], lists.counts[cls]);
    lists.heads[cls] = nullptr;
    lists.counts[cls] = 0;
}

void ReleaseSlow(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size > BlockPool::kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    if (lists.ended) {
        freed->next = nullptr;
        GiveToShared(cls, freed, 1);
        return;
    }
    if (!lists.flusherArmed) ArmFlusher();
    freed->next = lists.heads[cls];
    lists.heads[cls] = freed;
    if (++lists.counts[cls] > kMostKeptPerClass) HandOn(cls);
}

} // namespace BlockPoolDetail

std::size_t BlockPool::ThreadFreeCount(std::size_t size) {
    if (size == 0 || size > kLargestPooled) return 0;
    return lists.counts[ClassOf(size)];
}

} // namespace Fibers
