#pragma once

#include <cstdint>

namespace BoardEngine {

class GameBoardBase;

class LevelData;

// A board system (the board's own, not the container's). The board tests each registered system
// by its run-time type whenever a phase runs.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Start() = 0;
};

class ITickableSystem : public virtual ISystem {
public:
    virtual void Tick() = 0;

protected:
    // A system whose tick would change nothing until one of its own events says otherwise may
    // sleep: its board leaves it out of the ticks until it wakes, in its place in the order (woken
    // by a system ticked before it, it ticks in the same board tick). Sleeping leaves out only the
    // call: the tick keeps its own test for work (a system on no board, or one a test ticks, is
    // called anyway), and the system wakes wherever that test may turn true again.
    void SleepTicks() {
        if (awakeWord_ != nullptr) *awakeWord_ &= ~awakeBit_;
    }
    void WakeTicks() {
        if (awakeWord_ != nullptr) *awakeWord_ |= awakeBit_;
    }
    // The board's word holding this system's bit and the bit, for a wake set by what the system
    // watches (null off a board).
    std::uint64_t* AwakeWord() const { return awakeWord_; }
    std::uint64_t AwakeBit() const { return awakeBit_; }

private:
    friend class GameBoardBase;
    // The board's word holding this system's bit; null off a board.
    std::uint64_t* awakeWord_ = nullptr;
    std::uint64_t awakeBit_ = 0;
};

class ILevelDataLoadingSystem : public virtual ISystem {
public:
    virtual void LoadLevelData(const LevelData& levelData) = 0;
};

class IDestructorSystem : public virtual ISystem {
public:
    virtual void OnDestroy() = 0;
};

class SystemNoStart : public virtual ISystem {
public:
    void Start() override {}
};

} // namespace BoardEngine
