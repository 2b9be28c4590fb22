#pragma once

#include "core/fibers/Fiber.h"

#include <functional>
#include <vector>

namespace Fibers {

// Routines that run other routines side by side or in turn, guard one by a condition, delay an
// action, and wait for game time, real time or frames. Each does nothing until a fiber advances it.
class FiberHelper {
public:
    enum class WaitFlag : int { None = 0, StopOnMouseDown = 1 };

    // Steps every routine once per step until all have ended; ends one step after the last one.
    static Routine RunParallel(std::vector<Routine> enums);
    // The array forms: a routine that yields the collection form.
    template <class... R> static Routine RunParallel(Routine first, R... rest) {
        return Compound(Collect(std::move(first), std::move(rest)...));
    }
    static Routine Compound(std::vector<Routine> enums);

    // Runs the routines one after another, in order, within the same step where they allow it.
    static Routine RunSerial(std::vector<Routine> enums);
    template <class... R> static Routine RunSerial(Routine first, R... rest) {
        return Combine(Collect(std::move(first), std::move(rest)...));
    }
    static Routine Combine(std::vector<Routine> enums);

    // Asks `predicate` before every step of `code`, the first included.
    static Routine RunWhile(Routine code, std::function<bool()> predicate);
    static Routine RunDelayed(float delay, std::function<void()> function);
    static Routine RunDelayed(float delay, Routine enumerator);

    // The frame the wait starts in is not counted; 0 or less ends at once.
    static Routine Wait(float duration, WaitFlag flags = WaitFlag::None);
    static Routine WaitForRealtime(float duration, WaitFlag flags = WaitFlag::None);
    // Yields exactly `frames` times (none for less than 1).
    static Routine WaitForFrames(int frames, WaitFlag flags = WaitFlag::None);

    template <class... R> static std::vector<Routine> Collect(R... routines) {
        std::vector<Routine> list;
        list.reserve(sizeof...(R));
        (list.push_back(std::move(routines)), ...);
        return list;
    }
};

} // namespace Fibers
