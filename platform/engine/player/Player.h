#pragma once

#include "platform/engine/backend/IBackend.h"
#include "platform/engine/core/Signal.h"

#include <array>
#include <functional>
#include <memory>

namespace Engine {

// Where the game attaches its own per-frame work (the fiber controller, timers, ...).
enum class FramePoint {
    FixedStep,       // after the FixedUpdates of each fixed step
    AfterUpdate,     // after every Update
    AfterLateUpdate, // after every LateUpdate
    EndOfFrame,      // after the frame is presented, before end-of-frame destruction
};

// Runs the engine one frame at a time: input, fixed steps by accumulator, Start, Update, the
// AfterUpdate hooks, LateUpdate, the AfterLateUpdate hooks, output, the EndOfFrame hooks, then
// end-of-frame destruction. Time moves only by Step, so a run is exactly repeatable. One Player
// at a time: it owns the run (a new one starts from a clean scene and clock).
class Player {
public:
    // Headless when no backend is given.
    explicit Player(std::unique_ptr<IBackend> backend = nullptr);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // One frame of `seconds` of wall time (capped by Time::maximumDeltaTime). Does nothing once
    // the run has ended.
    void Step(double seconds);
    // Steps up to `frames` frames (stopping early on quit); returns how many ran.
    int Run(int frames, double secondsPerFrame);
    // False once the run has ended (Application::Quit, then the frame finished).
    bool isRunning() const { return running_; }

    // The running player, or null (unit tests without one).
    static Player* Running();

    // Hooks run in (order, subscription) order; the subscription owns the registration.
    [[nodiscard]] Subscription AddHook(FramePoint point, std::function<void()> hook, int order = 0);

    IBackend& backend() { return *backend_; }

private:
    void EndRun();

    std::unique_ptr<IBackend> backend_;
    std::array<Signal<>, 4> hooks_;
    bool running_ = true;
};

} // namespace Engine
