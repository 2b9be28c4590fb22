#pragma once

#include "platform/engine/core/Component.h"

#include <memory>

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPool;
}

namespace BoardEngine {

class GameBoard;
class VisualBoard;

// A board-wide visual system: a component on the visual board's object, initialised by it after
// the initial piece views exist.
class VisualSystem : public Engine::ScriptBehaviour {
public:
    virtual void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) = 0;
    virtual void CleanUp() {}

protected:
    VisualSystem() = default;
    VisualSystem(const VisualSystem& other) : ScriptBehaviour(other) {}
};

// A board-wide system that flies goal pieces takes the visual board's goal-objects pool when the
// board binds, so the pool is there however the visual board was made.
class IGoalObjectsPoolUser {
public:
    virtual ~IGoalObjectsPoolUser() = default;
    virtual void
    InjectPool(std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPool> pool) = 0;
};

} // namespace BoardEngine
