/*
 * Reports the processor count from a process-wide atomic override when that is positive, otherwise
 * from the standard library.
 */
#include "platform/engine/loop/SystemInfo.h"

#include <atomic>
#include <thread>

namespace Engine {
namespace {

std::atomic<int>& Override() {
    static std::atomic<int> count{0};
    return count;
}

} // namespace

int SystemInfo::processorCount() {
    if (const int pinned = Override().load(); pinned > 0) return pinned;
    const unsigned int reported = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when it cannot tell.
    return reported > 0 ? static_cast<int>(reported) : 1;
}

void SystemInfo::SetProcessorCountOverride(int count) {
    Override().store(count > 0 ? count : 0);
}

} // namespace Engine
