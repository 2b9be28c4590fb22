/*
 * Gives a hittable spawner a view that reacts to four events: changed targets, hits, collected
 * pieces and spawning being disabled. Flights are drawn from two object pools, one toward pieces
 * and one toward cells, and pieces that cannot be flown to yet are held in a waiting list. One
 * flag, isCollectionEnabled_, decides which set of idle and hit animation names is used. The hit,
 * idle and collection-off animations each have their own fiber in the Manual bucket, so they
 * advance only when stepped.
 */
#pragma once

#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/spawns/ObjectPool.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class IGoalData;
class IGoalsTracker;
class IPiece;
class IVisualBoardPool;
struct HitInfo;

// A hittable dispenser's view: a flight from the dispenser to every target it reserves, a frozen
// idle pose with idles at random pauses, a hit animation, and a switch to a second set of
// animations once its collection is off.
class VisualDandelionDispenser final : public VisualComponent {
public:
    VisualDandelionDispenser() = default;
    VisualDandelionDispenser(const VisualDandelionDispenser& other);

    const FlyingObjectToObject* flyingObjectTemplate = nullptr;
    const FlyingObject* flyingObjectToEmptyTemplate = nullptr;
    std::shared_ptr<const FlyingObjectConfiguration> flyingObjectConfig;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string idleAnimationName;
    std::string idleCollectionOffAnimationName;
    std::string hitAnimationName;
    std::string hitCollectionOffAnimationName;
    std::string collectionOffAnimationName;
    float idleAnimationScale = 1.0f;
    float hitAnimationScale = 1.0f;
    float collectionOffAnimationScale = 1.0f;
    // Bounds of the random pause between idles; keep the minimum no larger than the maximum.
    float minIdleInterval = 3.0f;
    float maxIdleInterval = 6.0f;
    const Engine::GameObject* collectionOffEffect = nullptr;
    // The visual board's, taken at each binding.
    IVisualBoardPool* visualBoardPool = nullptr;

    void DisableCollection();
    bool IsCollectionEnabled() const { return isCollectionEnabled_; }
    bool WasHit() const { return wasHit_; }
    bool IsPlayingCollectOff() const { return isPlayingCollectOff_; }
    // Asks the fiber, not the skeleton: a fiber that is merely waiting between two idles has not
    // terminated, so this still returns true.
    bool IsIdling() const { return !idleAnimFiber_.IsTerminated(); }
    std::size_t WaitingCount() const { return piecesWaitedToBeTargeted_.size(); }
    // Null for as long as the pool has not been created, so callers check before use; the same
    // holds for the cell pool.
    const ObjectPool<FlyingObjectToObject>* ToPiecePool() const { return flyingObjectToObjectPool_.get(); }
    const ObjectPool<FlyingObject>* ToCellPool() const { return flyingObjectPool_.get(); }

protected:
    void OnInitialized() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Ties a raw, non-owning piece pointer to the subscription that watches it, so erasing the
    // entry ends both together.
    struct Waiting {
        IPiece* piece = nullptr;
        Engine::Subscription removed;
    };

    void OnTargetsChanged(const HittableSpawnerTargets& targets);
    void OnHitsChanged(const HitInfo& hitInfo);
    void OnPieceCollected(IGoalData* goalData, IPiece* changedPiece);
    void OnSpawningDisabled(HittableSpawnerState* state);
    void FlyToPiece(IPiece& piece, VisualPiece& view);
    void Wait(IPiece* piece);
    // Chosen at each call, so a name fetched before the flag changes belongs to the old set. The
    // result refers to a member string and must not outlive this view.
    const std::string& Idle() const {
        return isCollectionEnabled_ ? idleAnimationName : idleCollectionOffAnimationName;
    }
    const std::string& Hit() const {
        return isCollectionEnabled_ ? hitAnimationName : hitCollectionOffAnimationName;
    }
    Fibers::Routine UpdateIdleAnimations();
    Fibers::Routine PlayIdleAnimation();
    Fibers::Routine PlayStaticIdleAnimation();
    Fibers::Routine PlayHitAnimation();
    Fibers::Routine PlayCollectionOffAnimation();
    // Takes the name by value on purpose: a coroutine copies its parameters into its frame, so the
    // text survives suspension, whereas a reference could dangle.
    Fibers::Routine PlayToEnd(std::string animation, float timeScale);

    std::vector<Waiting> piecesWaitedToBeTargeted_;
    std::shared_ptr<ObjectPool<FlyingObjectToObject>> flyingObjectToObjectPool_;
    std::shared_ptr<ObjectPool<FlyingObject>> flyingObjectPool_;
    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
    HittableSpawnerState* hittableSpawnerState_ = nullptr;
    IGoalsTracker* goalsTracker_ = nullptr;
    std::string spawnedPieceId_;
    bool wasHit_ = false;
    bool isPlayingCollectOff_ = false;
    bool isCollectionEnabled_ = true;
    Fibers::Fiber hitAnimFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber idleAnimFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber collectAnimFiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
