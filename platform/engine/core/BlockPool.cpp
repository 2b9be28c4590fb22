#include "platform/engine/core/BlockPool.h"

#include "platform/engine/core/BlockPoolInspection.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

namespace BlockPoolDetail {
constinit thread_local ThreadLists lists;
} // namespace BlockPoolDetail

namespace {

using BlockPoolDetail::FreeBlock;
using BlockPoolDetail::kClasses;
using BlockPoolDetail::lists;
using BlockPoolInspection::kRun;

constexpr std::size_t kChunkBytes = 32 * 1024;
static_assert(kRun < BlockPoolDetail::kMostKeptPerClass);

// Chunks are linked from a plain global, so they stay reachable (no leak report) for the process.
struct Chunk {
    Chunk* next;
};
std::atomic<Chunk*> chunks{nullptr};
// Blocks of each class the chunks were cut into.
std::array<std::atomic<std::size_t>, kClasses> made{};

// A linked run of free blocks, taken whole.
struct Run {
    FreeBlock* head = nullptr;
    std::size_t count = 0;
};

// Blocks of ended threads and the surplus of busy ones, in runs of at most kRun, the newest
// last: what a thread takes at once is bounded, and taking or giving a run walks nothing.
struct SharedLists {
    std::mutex mutex;
    std::array<std::vector<Run>, kClasses> runs{};
    // Written under the lock, read without it: a thread that finds its class empty cuts a new block
    // without queueing behind the others (threads that start together cut thousands each, and each
    // took the lock to find nothing).
    std::array<std::atomic<std::size_t>, kClasses> counts{};
};
SharedLists& Shared() {
    static SharedLists* shared = new SharedLists(); // never destroyed: threads may end after main
    return *shared;
}

// Times this thread took the shared lists' lock, for the inspection.
constinit thread_local std::size_t sharedVisits = 0;

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / BlockPool::kGranule;
}

// Under the lock. A run whose entry finds no room joins the newest run, longer than the rest; with
// no run to join, its blocks stay out of use in their chunks.
void PushRun(SharedLists& shared, std::size_t cls, Run run, FreeBlock* tail) noexcept {
    std::vector<Run>& runs = shared.runs[cls];
    try {
        runs.push_back(run);
    } catch (...) {
        if (runs.empty()) return;
        tail->next = runs.back().head;
        runs.back().head = run.head;
        runs.back().count += run.count;
    }
    shared.counts[cls].fetch_add(run.count, std::memory_order_relaxed);
}

// A list of `count` blocks, cut into runs as it is walked: the walk is at most a thread's most,
// and comes only after as many frees as it gives on. The walk is done outside the lock, a few runs
// at a time, so that threads giving blocks on at once wait only for each other's pushes.
void GiveToShared(std::size_t cls, FreeBlock* head, std::size_t count) noexcept {
    constexpr std::size_t kRunsAtOnce = 8;
    SharedLists& shared = Shared();
    while (head != nullptr && count != 0) {
        std::array<Run, kRunsAtOnce> runs{};
        std::array<FreeBlock*, kRunsAtOnce> tails{};
        std::size_t cut = 0;
        for (; cut < kRunsAtOnce && head != nullptr && count != 0; ++cut) {
            const std::size_t length = count < kRun ? count : kRun;
            FreeBlock* tail = head;
            for (std::size_t i = 1; i < length; ++i)
                tail = tail->next;
            FreeBlock* rest = tail->next;
            tail->next = nullptr;
            runs[cut] = {head, length};
            tails[cut] = tail;
            head = rest;
            count -= length;
        }
        std::lock_guard lock(shared.mutex);
        ++sharedVisits;
        for (std::size_t i = 0; i < cut; ++i)
            PushRun(shared, cls, runs[i], tails[i]);
    }
}

// A block freed on a thread that has ended joins the newest run while it has room.
void GiveOneToShared(std::size_t cls, FreeBlock* block) noexcept {
    SharedLists& shared = Shared();
    std::lock_guard lock(shared.mutex);
    ++sharedVisits;
    std::vector<Run>& runs = shared.runs[cls];
    if (!runs.empty() && runs.back().count < kRun) {
        block->next = runs.back().head;
        runs.back().head = block;
        ++runs.back().count;
        shared.counts[cls].fetch_add(1, std::memory_order_relaxed);
        return;
    }
    block->next = nullptr;
    PushRun(shared, cls, {block, 1}, block);
}

// The newest run, or an empty one. A run given on just now may be missed: a block is cut instead.
Run TakeFromShared(std::size_t cls) {
    SharedLists& shared = Shared();
    if (shared.counts[cls].load(std::memory_order_relaxed) == 0) return {};
    std::lock_guard lock(shared.mutex);
    ++sharedVisits;
    std::vector<Run>& runs = shared.runs[cls];
    if (runs.empty()) return {};
    const Run run = runs.back();
    runs.pop_back();
    shared.counts[cls].fetch_sub(run.count, std::memory_order_relaxed);
    return run;
}

// `count` blocks from `head`, relinked in address order; as they were when there is no room to sort.
FreeBlock* InAddressOrder(FreeBlock* head, std::size_t count) noexcept {
    std::vector<FreeBlock*> blocks;
    try {
        blocks.reserve(count);
    } catch (...) {
        return head;
    }
    for (FreeBlock* block = head; block != nullptr && blocks.size() < count; block = block->next)
        blocks.push_back(block);
    std::sort(blocks.begin(), blocks.end(), std::less<>());
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
        blocks[i]->next = blocks[i + 1];
    if (!blocks.empty()) blocks.back()->next = nullptr;
    return blocks.empty() ? nullptr : blocks.front();
}

// Hands the thread's lists on when it ends; blocks freed later on it go to the shared lists. The
// blocks go on in address order: a thread's list holds them in the order they were last freed, and
// runs cut from it would give neighbours on one cache line to different threads, which then write
// to that line by turns (threads started after others have ended ran up to a sixth slower). What
// is left uncut of the thread's chunks goes on among them: given on after them, as a run of its
// own, it was drawn first, and threads replacing ended ones ran 3% slower for their whole run.
struct Flusher {
    ~Flusher() {
        lists.ended = true;
        lists.live = false;
        for (std::size_t cls = 0; cls < kClasses; ++cls) {
            const std::size_t blockSize = (cls + 1) * BlockPool::kGranule;
            while (lists.bump[cls] != nullptr && lists.bump[cls] + blockSize <= lists.bumpEnd[cls]) {
                auto* block = reinterpret_cast<FreeBlock*>(lists.bump[cls]);
                block->next = lists.heads[cls];
                lists.heads[cls] = block;
                ++lists.counts[cls];
                lists.bump[cls] += blockSize;
            }
            GiveToShared(cls, InAddressOrder(lists.heads[cls], lists.counts[cls]), lists.counts[cls]);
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
    if (Run run = TakeFromShared(cls); run.head != nullptr) {
        FreeBlock* block = run.head;
        if (lists.ended) {
            // An ended thread keeps nothing.
            if (run.count > 1) GiveToShared(cls, block->next, run.count - 1);
        } else {
            // The thread's list is empty, or it would not be here.
            lists.heads[cls] = block->next;
            lists.counts[cls] = run.count - 1;
        }
        return block;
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
        made[cls].fetch_add((kChunkBytes - BlockPool::kGranule) / blockSize, std::memory_order_relaxed);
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

// A thread that frees more than it takes (a consumer of another thread's blocks, or a board that
// ends) keeps its newest kRun, likelier still in the cache, and gives the rest on.
void HandOn(std::size_t cls) noexcept {
    FreeBlock* kept = lists.heads[cls];
    for (std::size_t i = 1; i < kRun; ++i)
        kept = kept->next;
    FreeBlock* rest = kept->next;
    kept->next = nullptr;
    const std::size_t restCount = lists.counts[cls] - kRun;
    lists.counts[cls] = kRun;
    GiveToShared(cls, rest, restCount);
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
        GiveOneToShared(cls, freed);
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

namespace BlockPoolInspection {

// The header's paths without its switch: under AddressSanitizer BlockPool goes to operator new.
void* AllocatePooled(std::size_t size) {
    return BlockPoolDetail::TakeFromLists(size);
}

void ReleasePooled(void* block, std::size_t size) noexcept {
    BlockPoolDetail::GiveToLists(block, size);
}

std::size_t SharedFreeCount(std::size_t size) {
    if (size > BlockPool::kLargestPooled) return 0;
    SharedLists& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.counts[ClassOf(size)].load(std::memory_order_relaxed);
}

std::size_t ThreadSharedVisits() {
    return sharedVisits;
}

std::size_t MadeCount(std::size_t size) {
    if (size > BlockPool::kLargestPooled) return 0;
    return made[ClassOf(size)].load(std::memory_order_relaxed);
}

} // namespace BlockPoolInspection

} // namespace Engine
