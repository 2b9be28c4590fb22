/*
 * Records the raw return addresses of the current call stack and looks up their symbols only when
 * the text is asked for.
 */
#include "core/fibers/StackTrace.h"

#include <cstdlib>
#include <execinfo.h>
#include <memory>

namespace Fibers {

StackTrace StackTrace::Capture(std::source_location where) {
    StackTrace trace;
    trace.where_ = where;
    trace.count_ = backtrace(trace.frames_.data(), static_cast<int>(trace.frames_.size()));
    return trace;
}

std::string StackTrace::ToString() const {
    std::string text = "  at ";
    text += where_.function_name();
    text += " in ";
    text += where_.file_name();
    text += ":";
    text += std::to_string(where_.line());
    text += "\n";
    // Frame 0 is Capture itself.
    if (count_ > 1) {
        // The array and its strings come as one malloc block, so a single free releases both. On
        // null the loop is skipped and the source line stands alone.
        std::unique_ptr<char*, decltype(&std::free)> symbols(
            backtrace_symbols(frames_.data() + 1, count_ - 1), &std::free);
        for (int i = 0; symbols && i < count_ - 1; ++i) {
            text += "    ";
            text += symbols.get()[i];
            text += "\n";
        }
    }
    return text;
}

} // namespace Fibers
