#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// What the game keeps for one run rather than for the process (a secret set once, a snapshot that
// stands for the rest of the run, samples gathered since the start). The shipped game has one run
// per process; a process that runs the game several times (the tests) starts each run after the
// first as a new process would. A T is made on first use, before its run's Player starts (as a
// process's set-up comes before its loop) or during the run, and destroyed when the Player goes.
class RunState {
public:
    // Safe from any thread; a T's constructor may get other run state.
    template <class T> static T& Get() {
        return *static_cast<T*>(
            Find(typeid(T), [] { return std::static_pointer_cast<void>(std::make_shared<T>()); }));
    }

private:
    friend class Player;
    static void* Find(const std::type_index& type, std::shared_ptr<void> (*make)());
    // At a run's end. A T whose destructor reaches run state meets a fresh one.
    static void Clear();
};

} // namespace Engine
