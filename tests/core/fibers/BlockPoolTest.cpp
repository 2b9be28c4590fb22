// The block pool behind the board's small objects: every size gets a block
// of its own, aligned and as large as asked; freed blocks come back to the thread that frees them,
// the blocks of a thread that ends are handed to the others, and no thread holds more than its most;
// a thread playing board after board keeps to its own list.
#include "core/fibers/BlockPool.h"

#include "core/fibers/BlockPoolInspection.h"
#include "core/fibers/Routine.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace BlockPoolDetail = Engine::BlockPoolDetail;

namespace BlockPoolInspection = Engine::BlockPoolInspection;

namespace BlockPoolTest {

using namespace Fibers;

namespace {

struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

} // namespace

TEST(BlockPool, BlocksOfEverySizeAreAlignedWholeAndApart) {
    // Sizes at, below and past each class edge, the largest pooled one and two that are not pooled.
    const std::size_t sizes[] = {0,   1,   15,  16,   17,   31,   32,   33,  100,
                                 511, 512, 513, 1000, 1023, 1024, 1025, 5000};
    std::vector<Block> blocks;
    unsigned char mark = 1;
    for (int round = 0; round < 40; ++round) // past a chunk's worth for the small classes
        for (std::size_t size : sizes) {
            auto* at = static_cast<unsigned char*>(BlockPool::Allocate(size));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % BlockPool::kGranule, 0u) << size;
            std::memset(at, mark, size);
            blocks.push_back({at, size, mark});
            mark = static_cast<unsigned char>(mark % 250 + 1);
        }
    // No block was written over by another.
    for (const Block& block : blocks)
        for (std::size_t i = 0; i < block.size; ++i)
            ASSERT_EQ(block.at[i], block.mark) << "size " << block.size << " byte " << i;
    // Half freed and asked again: still apart from the blocks kept.
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        BlockPool::Release(blocks[i].at, blocks[i].size);
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        blocks[i].at = static_cast<unsigned char*>(BlockPool::Allocate(blocks[i].size));
        std::memset(blocks[i].at, 0xEE, blocks[i].size);
    }
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        for (std::size_t j = 0; j < blocks[i].size; ++j)
            ASSERT_EQ(blocks[i].at[j], blocks[i].mark);
    for (const Block& block : blocks)
        BlockPool::Release(block.at, block.size);
    BlockPool::Release(nullptr, 16); // a null block is nothing to give back
}

TEST(BlockPool, AFreedBlockIsTheNextOfItsClassOnThatThread) {
    void* first = BlockPoolInspection::AllocatePooled(40);
    const std::size_t held = BlockPool::ThreadFreeCount(48);
    BlockPoolInspection::ReleasePooled(first, 40);
    EXPECT_EQ(BlockPool::ThreadFreeCount(48), held + 1);
    EXPECT_EQ(BlockPool::ThreadFreeCount(40), held + 1) << "40 and 48 bytes share a class";
    void* again = BlockPoolInspection::AllocatePooled(33); // same class
    EXPECT_EQ(again, first);
    EXPECT_EQ(BlockPool::ThreadFreeCount(48), held);
    BlockPoolInspection::ReleasePooled(again, 33);
}

TEST(BlockPool, TheEdgeSizesShareTheirClassesFreedBlocks) {
    // An empty ask lives in the smallest class, and the largest pooled size in the last one.
    struct Case {
        std::size_t freed;
        std::size_t asked;
    };
    for (const Case c : {Case{16, 0}, Case{0, 1}, Case{1024, 1009}, Case{1009, 1024}}) {
        SCOPED_TRACE(std::to_string(c.freed) + " then " + std::to_string(c.asked));
        void* held[3] = {BlockPoolInspection::AllocatePooled(c.freed),
                         BlockPoolInspection::AllocatePooled(c.freed),
                         BlockPoolInspection::AllocatePooled(c.freed)};
        const std::size_t before = BlockPool::ThreadFreeCount(c.asked == 0 ? 1 : c.asked);
        for (void* block : held)
            BlockPoolInspection::ReleasePooled(block, c.freed);
        EXPECT_EQ(BlockPool::ThreadFreeCount(c.asked == 0 ? 1 : c.asked), before + 3);
        // Taken back newest first, and the rest of the list is still there.
        for (int i = 2; i >= 0; --i)
            EXPECT_EQ(BlockPoolInspection::AllocatePooled(c.asked), held[i]);
        EXPECT_EQ(BlockPool::ThreadFreeCount(c.asked == 0 ? 1 : c.asked), before);
        for (void* block : held)
            BlockPoolInspection::ReleasePooled(block, c.asked);
    }
}

TEST(BlockPool, BlocksFreedOnAThreadThatEndsServeTheOthers) {
    constexpr std::size_t kSize = 208; // a class no other test here uses
    constexpr int kCount = 300;
    std::vector<void*> made;
    for (int i = 0; i < kCount; ++i)
        made.push_back(BlockPoolInspection::AllocatePooled(kSize));
    const std::set<void*> madeSet(made.begin(), made.end());
    ASSERT_EQ(madeSet.size(), static_cast<std::size_t>(kCount));
    // Freed elsewhere: that thread keeps them, then hands them on as it ends.
    std::thread([&made] {
        for (void* block : made)
            BlockPoolInspection::ReleasePooled(block, kSize);
        EXPECT_EQ(BlockPool::ThreadFreeCount(kSize), static_cast<std::size_t>(kCount));
    }).join();
    // A new thread draws them before making any.
    std::vector<void*> reused;
    std::thread([&reused] {
        for (int i = 0; i < kCount; ++i)
            reused.push_back(BlockPoolInspection::AllocatePooled(kSize));
        for (void* block : reused)
            BlockPoolInspection::ReleasePooled(block, kSize);
    }).join();
    EXPECT_EQ(std::set<void*>(reused.begin(), reused.end()), madeSet);
}

// A thread that ends hands on what it freed and what it never cut as one list in address order:
// the thread after it draws neighbours together, and the uncut end of a chunk is not drawn apart
// from the blocks cut before it (threads replacing ended ones ran 3% slower while it was).
TEST(BlockPool, AnEndedThreadsFreedAndUncutBlocksGoOnInOneAddressOrder) {
    constexpr std::size_t kSize = 240;  // a class no other test here uses
    constexpr std::size_t kCount = 300; // more than two chunks hold, so the third is partly cut
    const std::size_t madeBefore = BlockPoolInspection::MadeCount(kSize);
    ASSERT_EQ(BlockPoolInspection::SharedFreeCount(kSize), 0u);
    std::vector<void*> cut;
    std::thread([&cut] {
        for (std::size_t i = 0; i < kCount; ++i)
            cut.push_back(BlockPoolInspection::AllocatePooled(kSize));
        // Freed out of the order they were cut in: odd ones backwards, then even ones.
        for (std::size_t i = kCount - 1; i < kCount; i -= 2)
            BlockPoolInspection::ReleasePooled(cut[i], kSize);
        for (std::size_t i = 0; i < kCount; i += 2)
            BlockPoolInspection::ReleasePooled(cut[i], kSize);
    }).join();
    const std::size_t handedOn = BlockPoolInspection::SharedFreeCount(kSize);
    ASSERT_EQ(handedOn, BlockPoolInspection::MadeCount(kSize) - madeBefore) << "nothing kept back";
    ASSERT_GT(handedOn, kCount) << "some left uncut";
    ASSERT_LT(handedOn, BlockPoolInspection::kRun) << "one run";
    std::vector<void*> drawn;
    std::thread([&drawn, handedOn] {
        for (std::size_t i = 0; i < handedOn; ++i)
            drawn.push_back(BlockPoolInspection::AllocatePooled(kSize));
        for (void* block : drawn)
            BlockPoolInspection::ReleasePooled(block, kSize);
    }).join();
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end(), std::less<>()));
    EXPECT_EQ(std::set<void*>(drawn.begin(), drawn.end()).size(), handedOn);
    for (void* block : cut)
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), block), drawn.end());
}

TEST(BlockPool, AThreadThatOnlyFreesKeepsABoundedList) {
    constexpr std::size_t kSize = 176;
    std::vector<void*> made(10000);
    for (void*& block : made)
        block = BlockPoolInspection::AllocatePooled(kSize);
    std::size_t mostKept = 0;
    std::thread([&] {
        for (void* block : made) {
            BlockPoolInspection::ReleasePooled(block, kSize);
            mostKept = std::max(mostKept, BlockPool::ThreadFreeCount(kSize));
        }
    }).join();
    EXPECT_LT(mostKept, made.size());
    // What it handed on, while it ran and as it ended, serves the next thread block for block.
    std::set<void*> again;
    std::thread([&again, count = made.size()] {
        for (std::size_t i = 0; i < count; ++i)
            again.insert(BlockPoolInspection::AllocatePooled(kSize));
        for (void* block : again)
            BlockPoolInspection::ReleasePooled(block, kSize);
    }).join();
    EXPECT_EQ(again, std::set<void*>(made.begin(), made.end()));
}

TEST(BlockPool, PooledSharedObjectsLiveAsLongAsTheirLastOwner) {
    struct Counted {
        explicit Counted(int* alive, int value) : alive(alive), value(value) { ++*alive; }
        ~Counted() { --*alive; }
        int* alive;
        int value;
    };
    int alive = 0;
    std::weak_ptr<Counted> watcher;
    {
        auto owner = MakePooledShared<Counted>(&alive, 7);
        watcher = owner;
        auto second = owner;
        owner.reset();
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(second->value, 7);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(watcher.expired()); // its block stays until the watcher goes
    // Over-aligned objects bypass the pool and keep their alignment.
    struct alignas(64) Wide {
        char bytes[64];
    };
    auto wide = MakePooledShared<Wide>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 64, 0u);
}

namespace {

std::uintptr_t FrameAddress(const Routine& routine) {
    return reinterpret_cast<std::uintptr_t>(Routine::Handle::from_promise(routine.Promise()).address());
}

Routine Small(int* steps) {
    ++*steps;
    co_yield nullptr;
    ++*steps;
}

// The array lives across a suspension, so it is part of the frame: far past the largest class.
Routine Large(int* sum) {
    std::array<unsigned char, 4096> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    co_yield nullptr;
    int total = 0;
    for (unsigned char b : bytes)
        total += b;
    *sum = total;
}

} // namespace

TEST(BlockPool, RoutineFramesOfAnySizeRunAndSmallOnesAreReused) {
    int expected = 0;
    for (std::size_t i = 0; i < 4096; ++i)
        expected += static_cast<unsigned char>(i * 7);
    // Held in a list, as a fiber holds them: a frame the compiler can see end in place may live on
    // the stack instead.
    std::vector<Routine> held;
    for (int round = 0; round < 3; ++round) {
        int sum = -1;
        held.push_back(Large(&sum));
        EXPECT_EQ(FrameAddress(held.back()) % alignof(std::max_align_t), 0u);
        EXPECT_TRUE(held.back().Advance());
        EXPECT_FALSE(held.back().Advance());
        EXPECT_EQ(sum, expected);
        held.clear();
    }

    // Blocks this thread holds ready, over every class.
    auto ready = [] {
        std::size_t count = 0;
        for (std::size_t size = BlockPool::kGranule; size <= BlockPool::kLargestPooled;
             size += BlockPool::kGranule)
            count += BlockPool::ThreadFreeCount(size);
        return count;
    };
    int steps = 0;
    held.push_back(Small(&steps));
    EXPECT_EQ(FrameAddress(held.back()) % BlockPool::kGranule, 0u);
    EXPECT_TRUE(held.back().Advance());
    const std::size_t readyWhileRunning = ready();
    held.clear(); // dropped while suspended
    if (BlockPool::kPooling) EXPECT_EQ(ready(), readyWhileRunning + 1) << "the frame went back to the pool";
    held.push_back(Small(&steps));
    if (BlockPool::kPooling) EXPECT_EQ(ready(), readyWhileRunning) << "and the next frame came from it";
    EXPECT_TRUE(held.back().Advance());
    EXPECT_FALSE(held.back().Advance());
    EXPECT_EQ(steps, 3);
}

namespace {

constexpr std::size_t kMostHeld = BlockPoolDetail::kMostKeptPerClass;

// The pooled path itself, whatever the build: blocks are checked by their content, as a sanitizer
// would, so that the test runs under AddressSanitizer too.
struct Marked {
    unsigned char* at;
    unsigned char mark;
};

void MarkBlock(const Marked& block, std::size_t size) {
    std::memset(block.at, block.mark, size);
}

bool MarkIntact(const Marked& block, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (block.at[i] != block.mark) return false;
    return true;
}

} // namespace

TEST(BlockPool, ThreadsThatComeAndGoHoldBoundedListsAndLoseNoBlock) {
    constexpr std::size_t kSize = 720; // a class no other test here uses
    constexpr int kThreads = 4;
    constexpr int kRounds = 10;
    // More than a thread may hold, so that each round gives runs back and takes them again.
    constexpr std::size_t kEach = kMostHeld + BlockPoolInspection::kRun / 2;
    // Blocks of the class out of every list: in use, or not yet cut from a chunk, elsewhere.
    auto out = [] {
        return BlockPoolInspection::MadeCount(kSize) - BlockPoolInspection::SharedFreeCount(kSize) -
               BlockPool::ThreadFreeCount(kSize);
    };
    const std::size_t outBefore = out();
    const std::size_t madeBefore = BlockPoolInspection::MadeCount(kSize);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each thread frees half of its blocks and half of its neighbour's, after both are made.
        std::vector<std::vector<Marked>> made(kThreads);
        std::vector<std::size_t> mostHeld(kThreads, 0);
        std::vector<int> damaged(kThreads, 0);
        std::barrier allMade(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                auto held = [&] { mostHeld[t] = std::max(mostHeld[t], BlockPool::ThreadFreeCount(kSize)); };
                for (std::size_t i = 0; i < kEach; ++i) {
                    const Marked block{
                        static_cast<unsigned char*>(BlockPoolInspection::AllocatePooled(kSize)),
                        static_cast<unsigned char>(1 + (t * 61 + i) % 251)};
                    MarkBlock(block, kSize);
                    made[t].push_back(block);
                    held();
                }
                allMade.arrive_and_wait();
                const std::vector<Marked>& neighbour = made[(t + 1) % kThreads];
                for (std::size_t i = 0; i < kEach; ++i) {
                    const Marked& mine = made[t][i];
                    const Marked& theirs = neighbour[i];
                    if (i % 2 == 0) {
                        damaged[t] += MarkIntact(mine, kSize) ? 0 : 1;
                        BlockPoolInspection::ReleasePooled(mine.at, kSize);
                    } else {
                        damaged[t] += MarkIntact(theirs, kSize) ? 0 : 1;
                        BlockPoolInspection::ReleasePooled(theirs.at, kSize);
                    }
                    held();
                }
                // Taken again after all that, and written over: each still a block of its own.
                std::vector<Marked> again;
                for (std::size_t i = 0; i < kEach; ++i) {
                    again.push_back({static_cast<unsigned char*>(BlockPoolInspection::AllocatePooled(kSize)),
                                     static_cast<unsigned char>(1 + (t * 17 + i) % 251)});
                    MarkBlock(again.back(), kSize);
                    held();
                }
                for (const Marked& block : again) {
                    damaged[t] += MarkIntact(block, kSize) ? 0 : 1;
                    BlockPoolInspection::ReleasePooled(block.at, kSize);
                    held();
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        std::set<unsigned char*> apart;
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(damaged[t], 0) << "thread " << t << ": a block was handed out twice";
            EXPECT_LE(mostHeld[t], kMostHeld) << "thread " << t;
            for (const Marked& block : made[t])
                apart.insert(block.at);
        }
        EXPECT_EQ(apart.size(), static_cast<std::size_t>(kThreads) * kEach);
        // Every block the threads had is back in the shared lists once they have ended.
        EXPECT_EQ(out(), outBefore);
    }
    // The rounds are served from the blocks the pool has, whatever their number: it makes a new
    // block only while its lists are empty and the other threads hold at most their most each (and
    // a chunk's worth not yet cut, 32 KiB).
    const std::size_t most = kThreads * (kEach + kMostHeld + 32 * 1024 / kSize);
    EXPECT_LE(BlockPoolInspection::MadeCount(kSize) - madeBefore, most);
}

TEST(BlockPool, AThreadPastItsMostKeepsItsNewestBlocksAndGivesTheRestOn) {
    constexpr std::size_t kSize = 656; // a class no other test here uses
    constexpr std::size_t kRun = BlockPoolInspection::kRun;
    std::vector<void*> blocks(kMostHeld + 1);
    for (void*& block : blocks)
        block = BlockPoolInspection::AllocatePooled(kSize);
    std::thread([&] {
        const std::size_t sharedBefore = BlockPoolInspection::SharedFreeCount(kSize);
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
            BlockPoolInspection::ReleasePooled(blocks[i], kSize);
        EXPECT_EQ(BlockPool::ThreadFreeCount(kSize), kMostHeld);
        EXPECT_EQ(BlockPoolInspection::SharedFreeCount(kSize), sharedBefore);
        BlockPoolInspection::ReleasePooled(blocks.back(), kSize);
        EXPECT_EQ(BlockPool::ThreadFreeCount(kSize), kRun);
        EXPECT_EQ(BlockPoolInspection::SharedFreeCount(kSize), sharedBefore + blocks.size() - kRun);
        // The newest come back first, down to the oldest it kept; then a run of the shared lists.
        std::vector<void*> taken;
        for (std::size_t i = 0; i < kRun; ++i) {
            taken.push_back(BlockPoolInspection::AllocatePooled(kSize));
            ASSERT_EQ(taken.back(), blocks[blocks.size() - 1 - i]) << i;
        }
        taken.push_back(BlockPoolInspection::AllocatePooled(kSize));
        const auto givenEnd = blocks.end() - kRun;
        EXPECT_NE(std::find(blocks.begin(), givenEnd, taken.back()), givenEnd) << "one of those given on";
        EXPECT_LT(BlockPool::ThreadFreeCount(kSize), kRun) << "at most one run taken";
        for (void* block : taken)
            BlockPoolInspection::ReleasePooled(block, kSize);
    }).join();
}

TEST(BlockPool, AThreadPlayingBoardAfterBoardKeepsToItsOwnList) {
    constexpr std::size_t kSize = 592; // a class no other test here uses
    constexpr std::size_t kRun = BlockPoolInspection::kRun;
    // About the most blocks of one class a shipped level holds at once.
    constexpr std::size_t kBoard = 2400;
    constexpr int kBoards = 4;
    ASSERT_EQ(BlockPoolInspection::SharedFreeCount(kSize), 0u);
    // Boards played one after another on one thread: how often each took the shared lists' lock.
    auto play = [&] {
        std::vector<std::size_t> visits;
        std::vector<void*> blocks(kBoard);
        for (int board = 0; board < kBoards; ++board) {
            const std::size_t before = BlockPoolInspection::ThreadSharedVisits();
            for (void*& block : blocks)
                block = BlockPoolInspection::AllocatePooled(kSize);
            for (void* block : blocks)
                BlockPoolInspection::ReleasePooled(block, kSize);
            visits.push_back(BlockPoolInspection::ThreadSharedVisits() - before);
            EXPECT_GE(BlockPool::ThreadFreeCount(kSize), kBoard) << "board " << board << " kept whole";
        }
        return visits;
    };
    std::vector<std::size_t> first;
    std::thread([&] { first = play(); }).join();
    // With nothing of the class given on, the first board cuts its blocks without the lock, and the
    // later ones draw on what it freed.
    EXPECT_EQ(first, std::vector<std::size_t>(kBoards, 0));
    const std::size_t made = BlockPoolInspection::MadeCount(kSize);
    std::vector<std::size_t> second;
    std::thread([&] { second = play(); }).join();
    // The next thread's first board draws what the first thread handed on as it ended, a run at a
    // time (its list's runs, with its chunks' uncut ends in them); then it keeps to its own.
    EXPECT_EQ(BlockPoolInspection::MadeCount(kSize), made);
    ASSERT_EQ(second.size(), static_cast<std::size_t>(kBoards));
    EXPECT_GE(second[0], 1u);
    EXPECT_LE(second[0], kBoard / kRun + 2);
    EXPECT_EQ(std::vector<std::size_t>(second.begin() + 1, second.end()),
              std::vector<std::size_t>(kBoards - 1, 0));
}

} // namespace BlockPoolTest
