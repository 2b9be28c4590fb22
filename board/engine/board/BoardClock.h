#pragma once

namespace BoardEngine {

// The time a board reads, and nothing else: each board gets its own from its maker, so boards of
// different steps, or on different threads, never see each other's clock.
class IBoardClock {
public:
    virtual ~IBoardClock() = default;
    // One board tick: the logic's fixed step, whatever the frame rate.
    virtual float DeltaTime() const = 0;
    // The step of the frame that runs the caller: routine waits that count frame time and the
    // level's timer read it.
    virtual float FrameDeltaTime() const = 0;
    // For idle times (hints); never for the board's rules.
    virtual float RealtimeSinceStartup() const = 0;
};

// The game's board clock: the engine loop's fixed step, frame step and real time.
class EngineBoardClock final : public IBoardClock {
public:
    float DeltaTime() const override;
    float FrameDeltaTime() const override;
    float RealtimeSinceStartup() const override;
};

// One step for ticks and frames alike, and real time that moves only when told: tests, bots and
// boards that run away from the engine loop.
class FixedStepBoardClock final : public IBoardClock {
public:
    // A step of zero or less is the engine's default fixed step.
    explicit FixedStepBoardClock(float step);
    float DeltaTime() const override { return step_; }
    float FrameDeltaTime() const override { return step_; }
    float RealtimeSinceStartup() const override { return realtime_; }
    void SetRealtimeSinceStartup(float seconds) { realtime_ = seconds; }

private:
    float step_;
    float realtime_ = 0.0f;
};

} // namespace BoardEngine
