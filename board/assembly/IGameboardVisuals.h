#pragma once

#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {
class Camera;
}

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPoolsCache;
}
namespace KorvaneModules::TieredPerformance {
class IDeviceTier;
}

namespace BoardEngine {

class GameBoard;
class ICollectGoalPanel;
class IDynamicTutorialVisuals;
class IPiece;
class IVisualCollectGoalsSystem;
class VisualPiece;

// The range of columns and rows a fitted board is sized for.
struct FitAreaParameters {
    std::int32_t minColumns = 0;
    std::int32_t minRows = 0;
    std::int32_t maxColumns = 0;
    std::int32_t maxRows = 0;
};

// The view side of one board session.
class IGameboardVisuals {
public:
    using VisualPieceCreatedCallback = std::function<void(IPiece*, VisualPiece*)>;

    virtual ~IGameboardVisuals() = default;
    virtual const VisualPieceCreatedCallback& VisualPieceCreated() const = 0;
    virtual void SetVisualPieceCreated(VisualPieceCreatedCallback callback) = 0;
    virtual Engine::Signal<ShuffleType>& ShuffleStarted() = 0;
    // Parent of every piece view and board effect; none before the visuals are initialised.
    virtual Engine::Transform* RootTransform() const = 0;
    virtual Engine::Camera* BoardCamera() const = 0;
    virtual bool IsGoalsAnimating() const = 0;
    virtual void InsertIntoArea(Engine::Transform& parentArea, Engine::Vector2 areaSize,
                                FitAreaParameters parameters) = 0;
    virtual void CleanUp() = 0;
    virtual const IGameBoardSpaceTransformation& SpaceTransformation() const = 0;
    virtual IVisualCollectGoalsSystem* CollectGoalsSystem() const = 0;

    // The component of type T on the visual board's object, or none.
    template <class T> T* GetSystem() const {
        Engine::Transform* root = RootTransform();
        return root != nullptr ? root->gameObject()->GetComponent<T>() : nullptr;
    }
};

// Makes a session's visuals over its board and initialises them.
class IGameboardVisualsFactory {
public:
    using PoolsCache = KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolsCache;
    using DeviceTier = KorvaneModules::TieredPerformance::IDeviceTier;

    virtual ~IGameboardVisualsFactory() = default;
    virtual std::shared_ptr<IGameboardVisuals> Create(GameBoard& gameBoard,
                                                      std::shared_ptr<PoolsCache> poolsCache,
                                                      Engine::Camera* camera, ICollectGoalPanel* panel,
                                                      IDynamicTutorialVisuals* dynamicTutorialVisuals,
                                                      std::shared_ptr<DeviceTier> deviceTier) = 0;
};

} // namespace BoardEngine
