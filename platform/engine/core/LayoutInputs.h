#pragma once

#include <atomic>
#include <cstdint>

namespace Engine {

// Tells canvases of changes to what UI layout reads: rectangles and the objects under them (their
// order, activity and components), layout settings, and the sizes texts and images ask for. A
// canvas lays its tree out again only when its tree was marked or the generation moved since its
// last layout, so every writer of such an input must say so (setters do, when the value changes).
class LayoutInputs {
public:
    // A change no object can be named for (a layout setting): every canvas lays out again.
    // Changes of an object's mark its canvas alone (GameObject::NoteLayoutChange).
    static void Changed() {
        if (!CountedInPass()) generation_.fetch_add(1, std::memory_order_relaxed);
    }
    // Inside a canvas's layout pass a change is that pass's own output: counted, nothing more.
    static bool CountedInPass() {
        if (passDepth_ == 0) return false;
        ++passChanges_;
        return true;
    }
    static std::uint64_t Generation() { return generation_.load(std::memory_order_relaxed); }

    // A layout pass of one canvas: what it changes is its own output, counted apart from the
    // generation so that it neither dirties other canvases nor itself.
    class Pass {
    public:
        Pass() { ++passDepth_; }
        ~Pass() { --passDepth_; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        // Changes made inside passes so far (compare two readings).
        static std::uint64_t Changes() { return passChanges_; }
    };

private:
    static inline std::atomic<std::uint64_t> generation_{0};
    // The layout runs on the main thread; a pass never spans threads.
    static inline thread_local int passDepth_ = 0;
    static inline thread_local std::uint64_t passChanges_ = 0;
};

} // namespace Engine
