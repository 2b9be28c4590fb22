#pragma once

#include "core/fibers/Routine.h"

#include <utility>

namespace Client::LevelFlow {

// A value slot that one routine fills and another waits on. Reset only drops the mark: the last
// value stays readable.
template <class T> class WaitableResult {
public:
    const T& Value() const { return value_; }
    bool HasValue() const { return valid_; }
    operator const T&() const { return value_; } // NOLINT: reads as its value, on purpose

    void Set(T value) {
        value_ = std::move(value);
        valid_ = true;
    }
    void Reset() { valid_ = false; }

    // Ends without a frame when the value is there already.
    Fibers::Routine WaitForValue() {
        while (!valid_)
            co_yield nullptr;
    }

private:
    T value_{};
    bool valid_ = false;
};

} // namespace Client::LevelFlow
