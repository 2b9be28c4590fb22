#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

// What the game keeps for one run rather than for the process (a secret set once, a snapshot that
// stands for the rest of the run, samples gathered since the start). The shipped game has one run
// per process; a process that runs the game several times (the tests) starts each run after the
// first as a new process would. A T is made on first use, before its run's Player starts (as a
// process's set-up comes before its loop) or during the run, and destroyed when the Player goes.
class RunState {
public:
    // Safe from any thread; a T's constructor may get other run state. Finding a T already made
    // takes no lock: boards on every thread ask for the type registry as they are assembled.
    template <class T> static T& Get() {
        static const std::size_t slot = NextSlot();
        return *static_cast<T*>(
            Find(slot, [] { return std::static_pointer_cast<void>(std::make_shared<T>()); }));
    }

private:
    friend class Player;
    static std::size_t NextSlot();
    static void* Find(std::size_t slot, std::shared_ptr<void> (*make)());
    // At a run's end, newest first. A T whose destructor reaches run state meets a fresh one.
    static void Clear();
};

} // namespace Engine
