#pragma once

namespace Engine {

// What the device reports about itself.
class SystemInfo {
public:
    // Logical processors, at least 1. Tests may pin it; 0 or less restores the device's count.
    static int processorCount();
    static void SetProcessorCountOverride(int count);
};

} // namespace Engine
