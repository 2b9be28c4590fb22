#pragma once

#include "platform/engine/core/BlockPool.h"

#include <cstddef>

// What the block pool holds, for tests and benchmarks, and its pooled path under any build.
namespace Engine::BlockPoolInspection {

// The most blocks of a class a thread takes from the shared lists at once, and what it keeps of
// its own list when that grows past BlockPoolDetail::kMostKeptPerClass.
inline constexpr std::size_t kRun = 1024;

// The pool itself, also under AddressSanitizer: tests check its blocks by their content.
void* AllocatePooled(std::size_t size);
void ReleasePooled(void* block, std::size_t size) noexcept;

// Blocks of the class `size` falls in that the shared lists hold, and that the pool's chunks were
// cut into.
std::size_t SharedFreeCount(std::size_t size);
std::size_t MadeCount(std::size_t size);

// Times the calling thread took the shared lists' lock to take or give blocks: a thread that plays
// board after board from its own list takes it no more.
std::size_t ThreadSharedVisits();

} // namespace Engine::BlockPoolInspection
