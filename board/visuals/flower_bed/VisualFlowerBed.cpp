/*
 * Shows a flower bed as a skeleton whose pose follows the hits left to spawn, and sends a flower
 * effect to each published target that has a view. State events drive everything: a hit change
 * replaces the single animation fiber, which plays the hit animation, poses on an idle and then
 * loops idles at random intervals. The skeleton is switched off between animations, so each
 * routine turns it on before playing. A target change spawns pooled effects, which are given their
 * colour and target first and then wait on a flight run by the flying object system.
 */
#include "board/visuals/flower_bed/VisualFlowerBed.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace BoardEngine {

void FlowerBedFlowerBoardEffect::Initialize(MatchColors color,
                                            VisualFlyingObjectSystem* visualFlyingObjectSystem,
                                            VisualPiece* target) {
    // Must run before AnimationLogic, which ends at once without a system or a target.
    visualFlyingObjectSystem_ = visualFlyingObjectSystem;
    target_ = target;
    if (TextureQuad* flower = image.get()) {
        // Also when none: a pooled flower must not keep the picture of its former colour.
        flower->SetTexture(GetTexture(color));
        // AnimationLogic turns the image while it flies, so a reused flower would otherwise start
        // at the angle where its last flight ended.
        flower->transform()->SetLocalRotation(Engine::Quaternion::identity);
    }
}

// The first mapping with the colour wins, so a later duplicate has no effect. An unmapped colour
// gives null.
std::shared_ptr<Engine::Texture2D> FlowerBedFlowerBoardEffect::GetTexture(MatchColors color) const {
    for (const ColorTextureMapping& mapping : colorTextureMapping)
        if (mapping.Color() == color) return mapping.Texture();
    return nullptr;
}

Fibers::Routine FlowerBedFlowerBoardEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    VisualPiece* target = target_.get();
    FlyingObjectToObject* flight = flyingObject.get();
    if (target == nullptr || flight == nullptr || visualFlyingObjectSystem_ == nullptr) co_return;
    // Read before the flight, because the sparkle belongs where the target stood at the start,
    // even if it moves meanwhile.
    const Engine::Vector3 landing = target->transform()->localPosition();
    // The flag is shared with the callback, so it stays valid for whichever of the routine and the
    // flight ends last.
    auto done = std::make_shared<bool>(false);
    visualFlyingObjectSystem_->SpawnFlyingObjectToObject(*flight, transform()->position(),
                                                         target->transform(), target->Piece(),
                                                         [done](FlyingObjectToObject&) { *done = true; });
    // Only the flight's callback ends this wait; the spin has no duration of its own.
    while (!*done) {
        if (TextureQuad* flower = image.get()) {
            const Engine::Vector3 euler = flower->transform()->localEulerAngles();
            // The speed is an angle per second: at 90, a frame of 0.02 seconds adds 1.8 to z.
            flower->transform()->SetLocalEulerAngles(
                {euler.x, euler.y, euler.z + rotationSpeed * Engine::Time::deltaTime()});
        }
        co_yield nullptr;
    }
    // The target is looked up again since it may have gone during the flight; then there is no
    // board to reach and no sparkle.
    VisualBoard* board = target_.get() != nullptr ? target_->GetVisualBoard() : nullptr;
    if (sparkleEffect != nullptr && board != nullptr && board->EffectsPool() != nullptr)
        board->EffectsPool()->SpawnEffectInstance(*sparkleEffect, landing, gameObject()->layer(), nullptr,
                                                  {});
}

// An index outside the list gives no animation instead of failing. OnHitsChanged relies on this,
// as it passes -1 when no hits are left.
std::optional<std::string> VisualFlowerBed::GetAnimation(const std::vector<std::string>& animations,
                                                         std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= animations.size()) return std::nullopt;
    return animations[static_cast<std::size_t>(index)];
}

// The result points into idleAnimationsByStage, so it holds only while that list is unchanged.
// Null means the stage does not exist, which differs from a stage with an empty list.
const std::vector<std::string>* VisualFlowerBed::GetStageIdleAnimations(std::int32_t stageIndex) const {
    if (stageIndex < 0 || static_cast<std::size_t>(stageIndex) >= idleAnimationsByStage.size())
        return nullptr;
    return &idleAnimationsByStage[static_cast<std::size_t>(stageIndex)].IdleAnimations();
}

std::optional<std::string> VisualFlowerBed::GetNextIdleAnimation(std::int32_t stageIndex) {
    const std::vector<std::string>* idles = GetStageIdleAnimations(stageIndex);
    if (idles == nullptr || idles->empty()) return std::nullopt;
    // The counter runs on across stages and is wrapped by the current list's size: at 4 with three
    // idles it picks entry 1 and moves to 5. It stays put when there is nothing to pick.
    const auto at = static_cast<std::size_t>(currentStageIndex_) % idles->size();
    ++currentStageIndex_;
    return (*idles)[at];
}

// The two limits may be given in either order, 6 and 3 still drawing from 3 to 6, and a negative
// lower limit is raised to 0.
float VisualFlowerBed::GetRandomIdleInterval() const {
    KorvaneModules::Random::EngineRandom random;
    return random.RangeFloat(std::max(0.0f, std::min(minIdleInterval, maxIdleInterval)),
                             std::max(minIdleInterval, maxIdleInterval));
}

// Compares list lengths only, so empty names or stages without idles still pass. With maxHits 3,
// three hit animations and two idle stages fail; a maxHits of 0 or less passes.
bool VisualFlowerBed::Validate(std::int32_t maxHits) const {
    const auto needed = static_cast<std::size_t>(std::max(maxHits, 0));
    if (hitAnimations.size() >= needed && idleAnimationsByStage.size() >= needed) return true;
    KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
        return "The flower bed needs a hit animation and an idle stage for each count from 1 to " +
               std::to_string(maxHits) + " hits left.";
    });
    return false;
}

void VisualFlowerBed::OnInitialized() {
    VisualBoard* board = GetVisualBoard();
    visualFlyingObjectSystem_ = board != nullptr ? board->GetComponent<VisualFlyingObjectSystem>() : nullptr;
    IPiece* piece = GetVisualPiece()->Piece();
    const auto* colorable = piece->GetState<ColorableState>();
    // A piece without a colour state keeps None, which is then used for both the skin and the
    // flowers.
    color_ = colorable != nullptr ? colorable->Colors : MatchColors::None;
    if (Engine::Skeletal::SkeletonAnimation* bed = skeleton.get()) {
        const std::string skin = colors.GetSkinName(color_);
        if (!skin.empty()) bed->Skeleton().SetSkin(skin);
    }
    // The state must be set before the next two calls, since both return early without it.
    state_ = piece->GetState<HittableSpawnerState>();
    Subscribe();
    OnHitsChanged();
}

void VisualFlowerBed::OnEnable() {
    // Until OnInitialized has found the state there is nothing to show, so an earlier enable does
    // nothing.
    if (state_ == nullptr || GetVisualPiece() == nullptr || GetVisualPiece()->Piece() == nullptr) return;
    Subscribe();
    animationFiber_.Terminate();
    OnHitsChanged();
}

// Drops the events and the running animation. OnEnable restores both, starting the current stage
// again from its hit animation.
void VisualFlowerBed::OnDisable() {
    if (state_ != nullptr) ReleaseSubscriptions();
    animationFiber_.Terminate();
}

void VisualFlowerBed::Subscribe() {
    // Releasing first keeps a second call, such as an enable after initialization, from handling
    // each event twice.
    ReleaseSubscriptions();
    if (state_ == nullptr) return;
    Own(state_->HitsChanged().Subscribe([this] { OnHitsChanged(); }));
    Own(state_->TargetsChanged().Subscribe(
        [this](const HittableSpawnerTargets& targets) { OnTargetsChanged(targets); }));
}

void VisualFlowerBed::OnHitsChanged() {
    if (state_ == nullptr) return;
    // Counts start at 1 and lists at 0: three hits left use entry 2. With none left the stage is
    // -1, so the routine plays nothing and switches the skeleton off.
    const std::int32_t stage = state_->HitsLeftToSpawn() - 1;
    animationFiber_.Terminate();
    animationFiber_.Start(AnimationStepRoutine(GetAnimation(hitAnimations, stage), stage));
}

void VisualFlowerBed::OnTargetsChanged(const HittableSpawnerTargets& targets) {
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || board->EffectsPool() == nullptr || flowerBoardEffect == nullptr) return;
    const MatchColors color = color_;
    VisualFlyingObjectSystem* flights = visualFlyingObjectSystem_;
    for (const auto& target : targets) {
        VisualPiece* view = target != nullptr && target->Piece() != nullptr
                                ? board->GetVisualPiece(target->Piece())
                                : nullptr;
        // A target without a piece, or whose piece has no view, gets no flower; the others still
        // do.
        if (view == nullptr) continue;
        board->EffectsPool()->SpawnEffectInstance(
            *flowerBoardEffect, transform()->localPosition(), gameObject()->layer(),
            [color, flights, view](BoardEffect& effect) {
                if (auto* flower = dynamic_cast<FlowerBedFlowerBoardEffect*>(&effect))
                    flower->Initialize(color, flights, view);
            },
            {});
    }
}

// The hit animation is optional: without one the routine goes straight to the idle pose. Without
// an idle either, it switches the skeleton off and ends.
Fibers::Routine VisualFlowerBed::AnimationStepRoutine(std::optional<std::string> hitAnimation,
                                                      std::int32_t stageIndex) {
    Engine::Skeletal::SkeletonAnimation* bed = skeleton.get();
    if (bed == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(bed, true, false);
    if (hitAnimation.has_value() && !hitAnimation->empty()) {
        auto entry = SpineExtensions::PlayAnimation(*bed, 0, *hitAnimation, false);
        // When no track entry comes back the wait is zero, so the stage still moves on to its
        // idle.
        co_yield Fibers::FiberHelper::Wait(entry != nullptr ? entry->AnimationEnd() : 0.0f);
    }
    // This pick also advances the counter. With two idles and the counter at 0, the pose uses
    // entry 0 and the loop first plays entry 1.
    const std::optional<std::string> idle = GetNextIdleAnimation(stageIndex);
    if (!idle.has_value()) {
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(bed, false, false);
        co_return;
    }
    SpineExtensions::SetToAnimationEndTimeInstantly(*bed, 0, *idle);
    // Leaves one frame with the skeleton on after the pose is set, before it is switched off.
    co_yield nullptr;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(bed, false, false);
    VisualBoard* board = GetVisualBoard();
    if (board != nullptr && board->ShouldDisablePieceIdleAnimations()) co_return;
    co_yield IdleLoop(stageIndex);
}

// Runs until the fiber is terminated by a new hit count, a disable or a destroy, or until the
// stage has no idle to give.
Fibers::Routine VisualFlowerBed::IdleLoop(std::int32_t stageIndex) {
    while (true) {
        co_yield Fibers::FiberHelper::Wait(GetRandomIdleInterval());
        const std::optional<std::string> idle = GetNextIdleAnimation(stageIndex);
        if (!idle.has_value()) co_return;
        co_yield PlayIdleAnimation(*idle);
    }
}

// The name is taken by value so that the coroutine keeps its own copy across its yields.
Fibers::Routine VisualFlowerBed::PlayIdleAnimation(std::string animationName) {
    Engine::Skeletal::SkeletonAnimation* bed = skeleton.get();
    if (animationName.empty() || bed == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(bed, true, false);
    auto entry = SpineExtensions::PlayAnimation(*bed, 0, animationName, false);
    co_yield Fibers::FiberHelper::Wait(entry != nullptr ? entry->AnimationEnd() : 0.0f);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(bed, false, false);
}

} // namespace BoardEngine
