#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class ColorableState;
class DropCollectorSystem;

// A coloured blocker drawn by a skeleton skinned by its colour: at rest on the first idle's
// first frame, now and then an idle in turn, and its colour's death effects.
class VisualColoredBlocker final : public VisualComponent {
public:
    VisualColoredBlocker() = default;
    VisualColoredBlocker(const VisualColoredBlocker& other)
        : VisualComponent(other), spine(other.spine), skinsData(other.skinsData),
          tapAnimation(other.tapAnimation), idleAnimations(other.idleAnimations),
          idleAnimationScale(other.idleAnimationScale), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), deathEffects(other.deathEffects) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    ColorableSpineHelper skinsData;
    // Another part may play it on the same skeleton during an idle.
    std::string tapAnimation;
    std::vector<std::string> idleAnimations;
    float idleAnimationScale = 1.0f;
    float minIdleInterval = 5.0f;
    float maxIdleInterval = 15.0f;
    std::vector<const Engine::GameObject*> deathEffects;

    std::int32_t CurrentIdleIndex() const { return currentIdleIdx_; }
    bool IsIdling() const { return idling_; }

protected:
    void OnInitialized() override;
    void OnDestroy() override { animFiber_.Terminate(); }
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }

private:
    void Reset();
    void SetToTheFirstFrameOfIdleInstantly();
    void HandleColorChanged() { SetToTheFirstFrameOfIdleInstantly(); }
    void OnWasHit();
    MatchColors Colors() const;
    Fibers::Routine UpdateAnimations();
    Fibers::Routine PlayIdleAnimation();

    ColorableState* colorableState_ = nullptr;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    std::int32_t currentIdleIdx_ = 0;
    bool idling_ = false;
};

// A coloured blocker drawn by one pivot per colour, with a removal effect.
class VisualColouredBlocker final : public VisualComponent {
public:
    struct ColorPivot {
        Engine::Ref<Engine::GameObject> pivot;
        MatchColors color = MatchColors::None;
    };

    VisualColouredBlocker() = default;
    VisualColouredBlocker(const VisualColouredBlocker& other)
        : VisualComponent(other), removalEffect(other.removalEffect), colorPivots(other.colorPivots) {}

    const Engine::GameObject* removalEffect = nullptr;
    std::vector<ColorPivot> colorPivots;

    void ReflectState();

protected:
    void OnInitialized() override;

private:
    void BoardOnPieceDestroyed();

    ColorableState* colorState_ = nullptr;
};

// A drop on its way to the collector: a static pose, an idle now and then, a landing after each
// fall, and a second idle, twice as often, once it is two rows or fewer above its collecting cell.
class VisualDrop : public VisualComponent {
public:
    static constexpr std::int32_t AlternateIdleDistance = 2;

    VisualDrop() = default;
    VisualDrop(const VisualDrop& other)
        : VisualComponent(other), spine(other.spine), staticAnimation(other.staticAnimation),
          idleAnimation(other.idleAnimation), idleNearCollectionAnimation(other.idleNearCollectionAnimation),
          fallAnimation(other.fallAnimation), idleAnimationScale(other.idleAnimationScale),
          minIdleInterval(other.minIdleInterval), maxIdleInterval(other.maxIdleInterval) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string staticAnimation;
    std::string idleAnimation;
    std::string idleNearCollectionAnimation;
    std::string fallAnimation;
    float idleAnimationScale = 1.0f;
    float minIdleInterval = 3.0f;
    float maxIdleInterval = 15.0f;

    bool IsNearCollection() const { return isNearCollection_; }
    float CurrentMinIdleInterval() const { return currentMinIdleInterval_; }
    float CurrentMaxIdleInterval() const { return currentMaxIdleInterval_; }
    Coord CollectionCoord() const { return collectionCoord_; }

protected:
    void OnInitialized() override;
    virtual void OnPrimaryCellChanged();
    void OnDestroy() override { animFiber_.Terminate(); }
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }

private:
    void StartFiber(Fibers::Routine routine);
    void OnLanded() { StartFiber(PlayFallAndGoIdle()); }
    void FetchCollectionPoint();
    Fibers::Routine PoseAndLoopIdle();
    Fibers::Routine LoopIdle();
    Fibers::Routine PlayIdleAnimation();
    Fibers::Routine PlayStaticAnimation();
    Fibers::Routine PlayFallAndGoIdle();

    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    bool isNearCollection_ = false;
    float currentMinIdleInterval_ = 3.0f;
    float currentMaxIdleInterval_ = 15.0f;
    DropCollectorSystem* dropCollectorSystem_ = nullptr;
    Coord currentCellCoord_;
    Coord collectionCoord_;
    bool hasCollectionCoord_ = false;
};

// The larger drop: the same view under its own type.
class VisualMegaDrop final : public VisualDrop {
public:
    VisualMegaDrop() = default;
    VisualMegaDrop(const VisualMegaDrop& other) : VisualDrop(other) {}
};

} // namespace BoardEngine
