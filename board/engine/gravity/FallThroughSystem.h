#pragma once

#include "board/engine/board/ISystem.h"
#include "platform/engine/core/Signal.h"

namespace BoardEngine {

class IGameBoard;
class IGravitySystem;
class IPiece;
class ISpawnerSystem;

// Fall-through pieces reshape the gravity paths: any number of them coming or going in a tick
// cause one rebuild at the next tick.
class FallThroughSystem final : public ITickableSystem {
public:
    FallThroughSystem(IGameBoard& gameBoard, IGravitySystem& gravitySystem, ISpawnerSystem* spawnSystem);
    void Start() override;
    void Tick() override;

private:
    void CheckForRebuild(IPiece* piece);

    ISpawnerSystem* spawnSystem_;
    IGameBoard& gameBoard_;
    IGravitySystem& gravitySystem_;
    bool shouldRebuild_ = false;
    Engine::Subscription added_;
    Engine::Subscription removed_;
};

} // namespace BoardEngine
