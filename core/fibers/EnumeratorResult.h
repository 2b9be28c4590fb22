#pragma once

namespace Fibers {

// The box a routine fills before it ends, for the routine that awaited it. Passed as
// std::shared_ptr<EnumeratorResult<T>> so it outlives both.
template <class T> class EnumeratorResult {
public:
    T value{};
    operator T() const { return value; } // NOLINT: reads as its value, on purpose
};

} // namespace Fibers
