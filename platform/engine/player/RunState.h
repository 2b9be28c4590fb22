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
    template <class T> static T& Get() {
        std::shared_ptr<void>& slot = Slot(typeid(T));
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    friend class Player;
    static std::shared_ptr<void>& Slot(const std::type_index& type);
    // At a run's end. A T whose destructor reaches run state meets a fresh one.
    static void Clear();
};

} // namespace Engine
