#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/goals/GoalFlights.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Animation;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class IGoalsTracker;
class MegaMultiColorBlockerState;

// Marks a place of a hand-made formation: it only lends its transform to one item.
class MegaMultiColorItemSlot final : public Engine::ScriptBehaviour {
public:
    MegaMultiColorItemSlot() = default;
    MegaMultiColorItemSlot(const MegaMultiColorItemSlot& other) = default;
};

struct MegaMultiColorItemFormation {
    std::vector<Engine::Ref<MegaMultiColorItemSlot>> slots;
};

// One coloured item in the box: a skeleton posed at rest and switched off, enabled only while an
// idle or a hit plays.
class VisualMegaMultiColorItem final : public Engine::ScriptBehaviour {
public:
    VisualMegaMultiColorItem() = default;
    VisualMegaMultiColorItem(const VisualMegaMultiColorItem& other)
        : ScriptBehaviour(other), spine(other.spine), skinsData(other.skinsData),
          staticAnimation(other.staticAnimation), hitAnimation(other.hitAnimation),
          frontRowIdleAnimations(other.frontRowIdleAnimations),
          behindRowIdleAnimations(other.behindRowIdleAnimations),
          fewLeftIdleAnimations(other.fewLeftIdleAnimations), idleAnimationScale(other.idleAnimationScale),
          hitAnimationTimeScale(other.hitAnimationTimeScale),
          delayedHitAnimationTimeScaleLowerRange(other.delayedHitAnimationTimeScaleLowerRange),
          hitAnimationDelayUpperRange(other.hitAnimationDelayUpperRange),
          hitAnimationCooldown(other.hitAnimationCooldown) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    ColorableSpineHelper skinsData;
    // Its last frame is the resting pose.
    std::string staticAnimation;
    std::string hitAnimation;
    std::vector<std::string> frontRowIdleAnimations;
    std::vector<std::string> behindRowIdleAnimations;
    std::vector<std::string> fewLeftIdleAnimations;
    float idleAnimationScale = 1.0f;
    float hitAnimationTimeScale = 1.3f;
    float delayedHitAnimationTimeScaleLowerRange = 1.0f;
    float hitAnimationDelayUpperRange = 0.1f;
    float hitAnimationCooldown = 0.3f;

    MatchColors CurrentColor() const { return currentColor_; }
    // Column and row in the computed grid; row 0 is the bottom row.
    std::pair<std::int32_t, std::int32_t> InBoxCoord() const { return inBoxCoord_; }
    bool IsPlayingHit() const { return isPlayingHit_; }
    bool CanPlayHit() const { return canPlayHit_; }
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

    void SetColor(MatchColors color);
    void SetCoordinate(std::int32_t x, std::int32_t y) { inBoxCoord_ = {x, y}; }
    void RunIdleAnimation(bool isItemInFrontRow, bool isFewLeft);
    void RunHitAnimation(bool useDelayBeforePlay);

protected:
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDestroy() override { animFiber_.Terminate(); }

private:
    void ApplySkin(bool setupPose);
    Fibers::Routine RunStatic();
    Fibers::Routine RunIdle(bool isItemInFrontRow, bool isFewLeft);
    Fibers::Routine RunHit(bool useDelayBeforePlay);
    Fibers::Routine RunHitCooldown();

    MatchColors currentColor_ = MatchColors::None;
    std::size_t currentIdleIdx_ = 0;
    bool isPlayingHit_ = false;
    bool canPlayHit_ = true;
    std::pair<std::int32_t, std::int32_t> inBoxCoord_{0, 0};
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

// Lays the items out: a hand-made formation per count it covers, a computed grid of rows beyond.
class VisualMegaMultiColorBlockerItemPlacer final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* TooFewRowsError = "Rows less than 2 not supported.";

    VisualMegaMultiColorBlockerItemPlacer() = default;
    VisualMegaMultiColorBlockerItemPlacer(const VisualMegaMultiColorBlockerItemPlacer& other) = default;

    // Formation k - 1 holds k slots and serves a box of exactly k items.
    std::vector<MegaMultiColorItemFormation> customFormations;
    Engine::Ref<Engine::Transform> parametricFormationParent;
    Engine::Vector3 minPositionForParametricFormation{-0.5f, -0.66f, -0.17f};
    Engine::Vector3 maxPositionForParametricFormation{0.5f, 0.09f, 0.18f};
    float minYForSixRows = -0.8f;

    std::int32_t CustomFormationCount() const { return static_cast<std::int32_t>(customFormations.size()); }

    // The sizes of the computed grid's rows, bottom row first.
    static std::vector<std::int32_t> RowSizes(std::int32_t itemCount);
    // The errors of a template whose boxes some count could not lay out: empty when complete.
    std::vector<std::string> LayoutErrors() const;

    void PlaceItemsWithCustomFormation(const std::vector<VisualMegaMultiColorItem*>& items) const;
    // False, with the error logged and the items left where they are, for fewer than two rows.
    bool PlaceItemsWithParametricFormation(const std::vector<VisualMegaMultiColorItem*>& items) const;
};

// The mega multi-colour blocker: a box with one small figure per coloured item left, idles that
// favour the front row, a hit of every figure when one is knocked off, and the colour of the goal
// piece that flies for it.
class VisualMegaMultiColorBlocker final : public VisualComponent, public IVisualGoalCustomizer {
public:
    static constexpr float FRONT_ROW_ITEM_ANIMATION_WEIGHT = 8.0f;
    static constexpr float BACK_ROW_ITEM_ANIMATION_WEIGHT = 1.0f;
    // Fewer items left than this play their own idles.
    static constexpr std::size_t FewLeftItems = 5;

    VisualMegaMultiColorBlocker() = default;
    VisualMegaMultiColorBlocker(const VisualMegaMultiColorBlocker& other)
        : VisualComponent(other), colorItemTemplate(other.colorItemTemplate), clearEffect(other.clearEffect),
          itemClearEffect(other.itemClearEffect), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), itemPlacer(other.itemPlacer),
          boxAnimation(other.boxAnimation) {}

    const Engine::GameObject* colorItemTemplate = nullptr;
    const Engine::GameObject* clearEffect = nullptr;
    const Engine::GameObject* itemClearEffect = nullptr;
    float minIdleInterval = 5.0f;
    float maxIdleInterval = 15.0f;
    Engine::Ref<VisualMegaMultiColorBlockerItemPlacer> itemPlacer;
    Engine::Ref<Engine::Animation> boxAnimation;

    void Customize(VisualAnimatingGoalPiece& goalPiece) override;

    const std::vector<VisualMegaMultiColorItem*>& Items() const { return visualColorItems_; }
    const std::map<VisualMegaMultiColorItem*, float>& Weights() const { return visualColorItemsToWeightMap_; }
    MatchColors LastItemColors() const { return lastItemColors_; }
    bool IsIdling() const { return !animRunner_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override {
        if (!animRunner_.IsTerminated()) animRunner_.Step();
    }
    void OnDestroy() override;

private:
    void DestroyItems();
    void ComputeWeights();
    std::int32_t FrontRow() const;
    void Subscribe();
    void OnColorItemRemoved(MatchColors color);
    void SpawnEffect(const Engine::GameObject& effect, Engine::Vector3 at, std::optional<MatchColors> color);
    Fibers::Routine RunIdleLoop();

    MegaMultiColorBlockerState* blockerState_ = nullptr;
    IGoalsTracker* goalsTracker_ = nullptr;
    MatchColors lastItemColors_ = MatchColors::None;
    std::vector<VisualMegaMultiColorItem*> visualColorItems_;
    std::map<VisualMegaMultiColorItem*, float> visualColorItemsToWeightMap_;
    Fibers::Fiber animRunner_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
