#pragma once

namespace BoardEngine {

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
