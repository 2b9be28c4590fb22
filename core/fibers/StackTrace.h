#pragma once

#include <array>
#include <source_location>
#include <string>

namespace Fibers {

// Where a fiber was started: the caller's source location and the raw return addresses of the
// call stack. Capturing is cheap; turning it into text (symbol lookup) happens only for a
// failure message.
class StackTrace {
public:
    static StackTrace Capture(std::source_location where);

    const std::source_location& Where() const { return where_; }
    int FrameCount() const { return count_; }
    std::string ToString() const;

private:
    std::source_location where_;
    std::array<void*, 32> frames_{};
    int count_ = 0;
};

} // namespace Fibers
