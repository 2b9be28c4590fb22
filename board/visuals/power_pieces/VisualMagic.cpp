/*
 * Runs a magic's view from spawn to blast. OnInitialized picks the normal or super settings, which
 * later steps read through activeSettings_, and starts the spawn or idle animation on
 * fiberRunner_. VisualizeBusyState covers an activation: it gathers the targets the state reports,
 * passes them in batches to TriggerMagicRayForTargets and leaves the blast and clean-up to an exit
 * handler. A magic-to-magic combo takes its own path, with one charge, or two for a super combo,
 * counted for others to read. Spawn, spin, blast and shockwave effects go through Spawn, which
 * drops them once destruction has begun.
 */
#include "board/visuals/power_pieces/VisualMagic.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/combos/MagicToMagic.h"
#include "board/rules/combos/PowerComboUtility.h"
#include "board/rules/power/Bomb.h"
#include "board/visuals/board/IVisualOutline.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/magic_rays/VisualMagicRaySystem.h"
#include "board/visuals/normal_piece/NormalPieceParts.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <memory>

namespace BoardEngine {

// Copies the configured fields alone. activeSettings_ points into its own object's settings, so a
// copied pointer would reach into the source view; it stays null here until OnInitialized runs on
// the copy. A new configured field has to be added to this list, or copies take its default.
VisualMagic::VisualMagic(const VisualMagic& other)
    : BaseVisualMagic(other), normalMagicSettings(other.normalMagicSettings),
      superMagicSettings(other.superMagicSettings), initialSetup(other.initialSetup),
      spawnAnimationSpeed(other.spawnAnimationSpeed), idleAnimationSpeed(other.idleAnimationSpeed),
      comboAnimationSpeed(other.comboAnimationSpeed), activateAnimationSpeed(other.activateAnimationSpeed),
      maxTravelTime(other.maxTravelTime), comboSortingOrder(other.comboSortingOrder),
      startLocationPivot(other.startLocationPivot), bouncePivot(other.bouncePivot),
      effectPivot(other.effectPivot), magicComboShockwaveWaitTime(other.magicComboShockwaveWaitTime),
      magicComboEffectDepth(other.magicComboEffectDepth), useMeshRays(other.useMeshRays),
      endEffectTime(other.endEffectTime), magicRayEffect(other.magicRayEffect),
      maxDelayBetweenRays(other.maxDelayBetweenRays), minimumRayDuration(other.minimumRayDuration),
      impactEffectTime(other.impactEffectTime), rayOffsetStartPosition(other.rayOffsetStartPosition),
      shakeStartDelay(other.shakeStartDelay), outlineExtraTime(other.outlineExtraTime) {}

// Null before OnInitialized has chosen the settings, and also when the chosen settings have no
// skeleton, so callers test the result.
Engine::Skeletal::SkeletonAnimation* VisualMagic::Spine() const {
    return activeSettings_ != nullptr ? activeSettings_->spine.get() : nullptr;
}

// Gives the skeleton's own object, not the effectPivot transform that EffectPivotPosition reads.
// RunComboAnimation switches this object off when a combo is over.
Engine::GameObject* VisualMagic::EffectPivot() const {
    Engine::Skeletal::SkeletonAnimation* spine = Spine();
    return spine != nullptr ? spine->gameObject() : nullptr;
}

const Engine::GameObject* VisualMagic::MagicToMagicBlastEffect() const {
    return activeSettings_ != nullptr ? activeSettings_->magicToMagicBlastEffect : nullptr;
}
const Engine::GameObject* VisualMagic::MagicToMagicComboFinalEffect() const {
    return activeSettings_ != nullptr ? activeSettings_->magicToMagicComboFinalEffect : nullptr;
}
const Engine::GameObject* VisualMagic::MagicToMagicComboChargeEffect() const {
    return activeSettings_ != nullptr ? activeSettings_->magicToMagicComboChargeEffect : nullptr;
}

// Spreads a batch so that its last ray still has minimumRayDuration left within attackTime. With
// an attack of 0.5, a minimum of 0.1 and a cap of 0.01, 80 rays get 0.4 / 80 = 0.005 each, while
// 20 rays would get 0.02 and are held to 0.01.
float VisualMagic::RayStagger(float attackTime, float minimumRayDuration, float maxDelayBetweenRays,
                              std::size_t count) {
    // An empty batch would otherwise divide by zero.
    if (count == 0) return 0.0f;
    return std::min((attackTime - minimumRayDuration) / static_cast<float>(count), maxDelayBetweenRays);
}

Engine::Vector3 VisualMagic::ViewPosition() const {
    return GetVisualPiece()->transform()->localPosition();
}

// Adds the pivot's local offset to the view's local position without applying the view's rotation
// or scale. A missing pivot counts as no offset.
Engine::Vector3 VisualMagic::EffectPivotPosition() const {
    const Engine::Vector3 pivot = effectPivot ? effectPivot->localPosition() : Engine::Vector3{};
    return ViewPosition() + pivot;
}

// A null effect is a normal case, since settings may leave an effect out; nothing is spawned then.
void VisualMagic::Spawn(const Engine::GameObject* effect, Engine::Vector3 at) {
    if (destroying_) return;
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstance(*effect, at, GetVisualPiece()->gameObject()->layer(), nullptr,
                                              {});
}

void VisualMagic::OnInitialized() {
    BaseVisualMagic::OnInitialized();
    IPiece* piece = GetVisualPiece()->Piece();
    // Both skeletons are hidden first, so a reused view that changes between normal and super does
    // not show two at once.
    for (VisualMagicSettings* settings : {&normalMagicSettings, &superMagicSettings})
        if (settings->spine) settings->spine->gameObject()->SetActive(false);
    // The presence of SuperMagicState decides the kind. This has to come before the first use of
    // Spine(), which goes through activeSettings_.
    activeSettings_ =
        piece->GetState<SuperMagicState>() != nullptr ? &superMagicSettings : &normalMagicSettings;
    Engine::Skeletal::SkeletonAnimation* spine = Spine();
    if (spine != nullptr) spine->gameObject()->SetActive(true);
    // A reused view may still listen to the track starts of its last activation.
    trackStartSubscription_ = {};
    // Dropped before the ray system is looked up again, so a view that finds none is left
    // listening to nothing.
    raySubscription_ = {};
    raySystem_ = GetVisualBoard() != nullptr
                     ? GetVisualBoard()->gameObject()->GetComponent<VisualMagicRaySystem>()
                     : nullptr;
    if (raySystem_ != nullptr)
        raySubscription_ =
            raySystem_->OnRayCompleted.Subscribe([this](MagicRayData& ray) { OnRayCompleted(ray); });

    // Has to be cleared before the StartFiber calls below, which would refuse their routine if the
    // previous use had been cut off during its spawn.
    unbreakableRunning_ = false;
    comboChargesCompleted_ = 0;
    // Takes back the raised order that a magic-to-magic combo leaves on the renderer.
    SetSpineSortingOrder(0);
    fiberRunner_.Terminate();
    if (bouncePivot) bouncePivot->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (spine != nullptr) {
        spine->gameObject()->SetActive(true);
        spine->Initialize();
        SpineExtensions::SetToAnimationTimeInstantly(*spine, 0, activeSettings_->idleAnimationName, 0.0f);
        // An activation lowers the skeleton's z by 10; the saved pose takes that back for the next
        // use.
        if (initialSetup) {
            spine->transform()->SetLocalPosition(initialSetup->localPosition());
            spine->transform()->SetLocalScale(initialSetup->localScale());
        }
    }
    // The subscription covers changes from now on, so the direct UpdateColor call after it applies
    // the colour the piece already has.
    if (auto* colorable = piece->GetState<ColorableState>())
        Own(colorable->ColorChanged.Subscribe([this] { UpdateColor(); }));
    UpdateColor();
    // A piece with BlockBoosterSpawnAnimation goes straight to its idle loop, which a later
    // routine may replace. Otherwise the spawn runs as unbreakable.
    if (piece->GetState<BlockBoosterSpawnAnimation>() == nullptr)
        StartFiber(PlaySpawnAnimation(), true);
    else
        StartFiber(PlayAnimation(activeSettings_->idleAnimationName, true, idleAnimationSpeed, 0.0f), false);
}

void VisualMagic::OnDestroy() {
    // Raised before any routine is ended, because ending an activation runs its exit handler, and
    // that handler asks for the blast.
    destroying_ = true;
    fiberRunner_.Terminate();
    BaseVisualMagic::OnDestroy();
}

void VisualMagic::StepFrame() {
    BaseVisualMagic::StepFrame();
    // The runner sits in the manual bucket, so the spawn, idle and combo routines move on through
    // this step.
    fiberRunner_.Step();
}

// The first matching entry wins, so a second entry for the same colour has no effect. skinName is
// left untouched when nothing matches.
bool VisualMagic::TryFindSkinNameByColor(MatchColors color, std::string& skinName) const {
    if (activeSettings_ == nullptr) return false;
    for (const VisualMagicSettings::SkinByColor& skin : activeSettings_->skins) {
        if (skin.color != color) continue;
        skinName = skin.skinName;
        return true;
    }
    return false;
}

void VisualMagic::UpdateColor() {
    Engine::Skeletal::SkeletonAnimation* spine = Spine();
    const auto* colorable = GetVisualPiece()->Piece()->GetState<ColorableState>();
    std::string skinName;
    // A colour with no skin entry leaves the current skin on.
    if (spine == nullptr || colorable == nullptr || !TryFindSkinNameByColor(colorable->Colors, skinName))
        return;
    spine->Initialize();
    spine->Skeleton().SetSkin(skinName);
    // Slots can keep attachments of the previous skin until they return to the setup pose, so this
    // has to follow SetSkin.
    spine->Skeleton().SetSlotsToSetupPose();
}

// While an unbreakable routine runs, a new request is dropped, not queued. An accepted routine is
// followed by a step that clears the flag, and the runner is stepped at once so that the animation
// begins now and not at the next StepFrame.
void VisualMagic::StartFiber(Fibers::Routine routine, bool unbreakable) {
    if (unbreakableRunning_) return;
    unbreakableRunning_ = unbreakable;
    fiberRunner_.Run(Fibers::FiberHelper::RunSerial(
        std::move(routine), Fibers::FiberHelper::RunDelayed(0.0f, [this] { unbreakableRunning_ = false; })));
    fiberRunner_.Step();
}

Fibers::Routine VisualMagic::PlayAnimation(std::string name, bool looping, float animationSpeed,
                                           float startTime) {
    co_yield VisualPieceSpineHelper::PlayAnimationAndWait(Spine(), std::move(name), looping, startTime,
                                                          animationSpeed);
}

Fibers::Routine VisualMagic::PlaySpawnAnimation() {
    IPiece* piece = GetVisualPiece()->Piece();
    const ICell* cell = piece->Cell();
    // No effect appears for a piece without a cell, or when some layer of the cell holds a
    // BlockBoosterSpawnEffect.
    if (activeSettings_->spawnEffect != nullptr && cell != nullptr &&
        !cell->HasComponentInAnyLayer<BlockBoosterSpawnEffect>()) {
        Engine::Vector3 at = EffectPivotPosition();
        at.z -= 1.0f;
        Spawn(activeSettings_->spawnEffect, at);
    }
    co_yield PlayAnimation(activeSettings_->spawnAnimationName, false, spawnAnimationSpeed, 0.0f);
    // Cleared here and not left to StartFiber's closing step: the looping idle belongs to the same
    // routine and would otherwise go on blocking later requests.
    unbreakableRunning_ = false;
    co_yield PlayAnimation(activeSettings_->idleAnimationName, true, idleAnimationSpeed, 0.0f);
}

// Plays one activation from charge to blast. It dereferences activeSettings_ without a test, so
// OnInitialized must have run before.
Fibers::Routine VisualMagic::VisualizeBusyState(ActivatedMagicState& state) {
    Engine::Skeletal::SkeletonAnimation* spine = Spine();
    const VisualMagicSettings& settings = *activeSettings_;
    if (spine != nullptr) {
        spine->Initialize();
        auto entry = SpineExtensions::PlayAnimation(*spine, 0, settings.activateAnimationName, false);
        if (entry != nullptr) entry->SetTimeScale(activateAnimationSpeed);
        // The cycle waits in the queue behind the activate animation; its start is what
        // OnSpineAnimationPlayed listens for.
        SpineExtensions::AddAnimationInQueue(*spine, 0, settings.cycleAnimationName, true, 0.0f);
        Engine::Vector3 local = spine->transform()->localPosition();
        local.z -= 10.0f;
        spine->transform()->SetLocalPosition(local);
        trackStartSubscription_ = spine->AnimationState().Start.Subscribe(
            [this](Engine::Skeletal::TrackEntry& entry) { OnSpineAnimationPlayed(entry); });
    }
    if (bouncePivot) bouncePivot->SetLocalPosition({0.0f, 0.0f, -5.0f});

    // Shared with the handlers, which may outlive the routine's frame by a moment.
    auto activation = std::make_shared<Activation>();
    // A delayed target is queued under its own colour, or None, even if it was reported before.
    // Recording it in targetPieces keeps a later NewTargetsFound report from queueing it again.
    Engine::Subscription delayedFound = state.DelayedTargetFound.Subscribe([activation](IPiece* piece) {
        activation->targetPieces.insert(piece);
        const auto* colorable = piece != nullptr ? piece->GetState<ColorableState>() : nullptr;
        activation->newTargets[colorable != nullptr ? colorable->Colors : MatchColors::None].push_back(piece);
        activation->foundNewTargets = true;
    });
    // Here the colour comes from the report and not from the piece. insert fails for a piece
    // already known, so a list that names one piece twice queues it once.
    Engine::Subscription newFound =
        state.NewTargetsFound.Subscribe([activation](MatchColors color, const std::vector<IPiece*>& pieces) {
            std::vector<IPiece*>& list = activation->newTargets[color];
            for (IPiece* piece : pieces) {
                if (!activation->targetPieces.insert(piece).second) continue;
                list.push_back(piece);
                activation->foundNewTargets = true;
            }
        });

    const auto* colorable = GetVisualPiece()->Piece()->GetState<ColorableState>();
    const MatchColors colors = colorable != nullptr ? colorable->Colors : MatchColors::None;
    Engine::Ref<BoardColorableParticles> effect;
    VisualBoard* board = GetVisualBoard();
    if (settings.chargeEffect != nullptr && board != nullptr && board->EffectsPool() != nullptr) {
        Engine::Vector3 at = EffectPivotPosition();
        at.z += 0.5f;
        // The exit handler ends this effect together with the activation, whatever is left of the
        // duration of 10 set here.
        effect = board->EffectsPool()->SpawnEffectInstance<BoardColorableParticles>(
            *settings.chargeEffect, at, GetVisualPiece()->gameObject()->layer(),
            [colors](BoardColorableParticles& particles) {
                particles.SetColor(colors);
                particles.SetDuration(10.0f);
                particles.SetLetParticlesDieOut(false);
            },
            {colors});
    }
    // Fixed now and captured by value, so the blast appears where the activation began even if the
    // view has moved since.
    Engine::Vector3 blastPosition = EffectPivotPosition();
    blastPosition.z -= 1.0f;

    // Registered before the loop so that the clean-up also runs when the routine is cut short. The
    // skeleton is hidden last, after OnMagicAnimationEnd, so listeners are called before it goes.
    // The charge effect is tested because it may have ended by itself.
    co_yield Fibers::FiberOnExit{[this, effect, blastPosition] {
        if (BoardColorableParticles* particles = effect.get()) particles->KillParticlesNow();
        trackStartSubscription_ = {};
        SpawnBlastImmediately(blastPosition);
        OnMagicAnimationEnd.Raise();
        if (Engine::Skeletal::SkeletonAnimation* active = Spine()) active->gameObject()->SetActive(false);
    }};

    // An attackTime of 1.0, an attackDelay of 0.2 and an extension of 0.3 make the loop last 1.5.
    // Mesh rays are given the end as a point on the game clock, since they do not see this
    // routine's timer.
    const float duration = state.attackTime + state.attackDelay + settings.extendAnimationDuration;
    const float animationEndTime = Engine::Time::time() + duration;
    float timer = 0.0f;
    bool endPlayed = false;
    while (timer < duration) {
        // Reports that came in since the last pass form one batch. The map is emptied and the flag
        // cleared before the rays start, so a target reported during that call is kept for the
        // next batch.
        if (activation->foundNewTargets) {
            const auto targets = std::exchange(activation->newTargets, {});
            activation->foundNewTargets = false;
            TriggerMagicRayForTargets(state, targets, animationEndTime);
        }
        // With a duration of 1.5 and an endEffectTime of 0.1, the end animation starts on the
        // first pass after 1.4. endPlayed keeps the passes after it from starting it over.
        if (useMeshRays && !endPlayed && duration - timer < endEffectTime && spine != nullptr) {
            SpineExtensions::PlayAnimation(*spine, 0, settings.endAnimationName, false);
            endPlayed = true;
        }
        co_yield nullptr;
        timer += Engine::Time::deltaTime();
    }
}

void VisualMagic::TriggerMagicRayForTargets(const ActivatedMagicState& state,
                                            const std::map<MatchColors, std::vector<IPiece*>>& targets,
                                            float animationEndTime) {
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr) return;
    // Travel is limited and the rest of the attack goes to the hit. An attackTime of 0.8 with a
    // limit of 0.5 moves for 0.5 and hits for afterAttackDelay + 0.3; an attackTime of 0.3 moves
    // for 0.3 and adds nothing to the hit.
    const float moveDuration = std::min(state.attackTime, maxTravelTime);
    const float hitDuration = state.afterAttackDelay + std::max(state.attackTime - moveDuration, 0.0f);
    std::size_t count = 0;
    for (const auto& entry : targets)
        count += entry.second.size();
    const float stagger = RayStagger(state.attackTime, minimumRayDuration, maxDelayBetweenRays, count);
    const Engine::Vector3 pivot =
        startLocationPivot ? startLocationPivot->localPosition() : Engine::Vector3{};
    // The delay runs on across the colours of a batch and starts from zero again with the next
    // batch.
    float rayDelay = 0.0f;
    for (const auto& [color, pieces] : targets) {
        for (IPiece* target : pieces) {
            if (target == nullptr) continue;
            VisualPiece* targetView = board->GetVisualPiece(target);
            if (targetView == nullptr) continue;
            MagicRayEffect::Parameters parameters;
            parameters.transform = transform();
            parameters.offset = startLocationPivot.get();
            parameters.startPos = Engine::Vector3{static_cast<float>(state.origin.x),
                                                  static_cast<float>(state.origin.y), 0.0f} +
                                  pivot;
            const ICell* cell = target->Cell();
            // A target that no longer has a cell gets the start as its end, so the position stays
            // defined.
            parameters.endPos = cell != nullptr ? Engine::Vector3{static_cast<float>(cell->coord().x),
                                                                  static_cast<float>(cell->coord().y), 0.0f}
                                                : parameters.startPos;
            parameters.color = color;
            parameters.moveDuration = moveDuration;
            parameters.hitDuration = hitDuration;
            parameters.target = targetView->transform();
            if (useMeshRays) {
                if (raySystem_ != nullptr)
                    raySystem_->StartRay(GetVisualPiece(), targetView, color, rayDelay,
                                         rayOffsetStartPosition, animationEndTime);
                rayDelay += stagger;
            } else if (magicRayEffect != nullptr && board->EffectsPool() != nullptr) {
                board->EffectsPool()->SpawnEffectInstance(*magicRayEffect, ViewPosition() + pivot,
                                                          GetVisualPiece()->gameObject()->layer(), nullptr,
                                                          {parameters});
            }
            OnMagicRayTriggered.Raise(parameters);
            // For a mesh ray, OnRayCompleted starts the outline and shake on arrival. For a pooled
            // ray they are scheduled now, to begin once moveDuration has passed.
            if (useMeshRays) continue;
            if (auto* outline = targetView->gameObject()->GetComponent<IVisualOutline>())
                outline->BeginFullOutlineEffect(moveDuration, hitDuration + outlineExtraTime);
            if (auto* shaker = targetView->gameObject()->GetComponent<VisualNormalPieceShaker>())
                shaker->BeginShake(moveDuration + shakeStartDelay, hitDuration - shakeStartDelay, true);
        }
    }
}

void VisualMagic::OnRayCompleted(MagicRayData& rayData) {
    // The handler does not ask which magic sent the ray, so this flag makes the first handler that
    // sees it the one that shows the impact.
    if (rayData.VisualizedImpact || rayData.VisualTarget() == nullptr) return;
    rayData.VisualizedImpact = true;
    Engine::GameObject* target = rayData.VisualTarget()->gameObject();
    // A late ray gets a shorter outline. With an impactEffectTime of 0.1 and an extra time of 0.2,
    // a delay of 0.04 gives 0.06 + 0.2 = 0.26, and a delay of 0.15 is clamped to zero and gives
    // 0.2.
    if (auto* outline = target->GetComponent<IVisualOutline>())
        outline->BeginFullOutlineEffect(
            0.0f,
            std::clamp(impactEffectTime - rayData.WasDelayedBy, 0.0f, impactEffectTime) + outlineExtraTime);
    if (auto* shaker = target->GetComponent<VisualNormalPieceShaker>())
        shaker->BeginShake(shakeStartDelay, rayData.AnimationEndTime - shakeStartDelay, true);
}

void VisualMagic::OnSpineAnimationPlayed(Engine::Skeletal::TrackEntry& trackEntry) {
    // Starts of other animations are ignored and leave the subscription in place, so the wait for
    // the cycle goes on.
    if (activeSettings_ == nullptr || trackEntry.Animation() == nullptr ||
        trackEntry.Animation()->Name() != activeSettings_->cycleAnimationName)
        return;
    Engine::Vector3 at = EffectPivotPosition();
    at.z -= 0.5f;
    Spawn(activeSettings_->magicSpinEffect, at);
    // Giving up the subscription limits the spin effect to one per activation.
    trackStartSubscription_ = {};
}

void VisualMagic::SpawnBlastImmediately(Engine::Vector3 position) {
    if (activeSettings_ == nullptr) return;
    Spawn(activeSettings_->shockwaveEffect, position);
    Spawn(activeSettings_->blastEffect, position);
}

// Uses the skin listed for MatchColors::None, if there is one. The routine keeps a pointer to the
// combo, which therefore has to outlive it, and it goes to the runner directly, past StartFiber's
// unbreakable test.
void VisualMagic::StartMagicToMagicAnimation(MagicToMagic& combo) {
    std::string skinName;
    Engine::Skeletal::SkeletonAnimation* spine = Spine();
    if (spine != nullptr && TryFindSkinNameByColor(MatchColors::None, skinName)) {
        spine->Initialize();
        spine->Skeleton().SetSkin(skinName);
        spine->Skeleton().SetSlotsToSetupPose();
    }
    SetSpineSortingOrder(comboSortingOrder);
    fiberRunner_.Run(RunComboAnimation(&combo));
    fiberRunner_.Step();
}

// Follows the view in x and y and derives the depth: a view z of 0, a pivot z of -1 and a
// magicComboEffectDepth of 2 give -3. The argument is returned only when the view or its transform
// is missing.
Engine::Vector3 VisualMagic::UpdateMagicShockWavePosition(Engine::Vector3 initialPosition) const {
    if (GetVisualPiece() == nullptr || GetVisualPiece()->transform() == nullptr) return initialPosition;
    const Engine::Vector3 view = ViewPosition();
    const float pivotZ = effectPivot ? effectPivot->localPosition().z : 0.0f;
    return {view.x, view.y, view.z + pivotZ - magicComboEffectDepth};
}

// Plays one charge with its shockwave timed beside it. animationName is a reference held across
// suspension, so it must name a string that lives on, such as the settings fields both callers
// pass, and not a temporary.
Fibers::Routine VisualMagic::PlayComboCharge(const std::string& animationName, Engine::Vector3 position) {
    Engine::Skeletal::SkeletonAnimation* spine = Spine();
    float length = 0.0f;
    if (spine != nullptr) {
        spine->Initialize();
        auto entry = SpineExtensions::PlayAnimation(*spine, 0, animationName, false);
        if (entry != nullptr) {
            entry->SetTimeScale(comboAnimationSpeed);
            // The wait follows the scaled length: a 3 second animation at speed 2 takes 1.5. A
            // speed of zero would divide by zero, so length stays 0 in that case.
            if (entry->Animation() != nullptr && comboAnimationSpeed > 0.0f)
                length = entry->Animation()->Duration() / comboAnimationSpeed;
        }
    }
    co_yield Fibers::FiberHelper::RunParallel(Fibers::FiberHelper::Wait(length),
                                              PlayTimedComboShockWave(magicComboShockwaveWaitTime, position));
}

Fibers::Routine VisualMagic::RunComboAnimation(MagicToMagic* combo) {
    const Engine::Vector3 position = UpdateMagicShockWavePosition(ViewPosition());
    const VisualMagicSettings& settings = *activeSettings_;
    co_yield PlayComboCharge(settings.comboAnimationName, position);
    // Goes to 1 here and, for a super combo, to 2 after the final charge, so a reader can tell
    // which charge has ended.
    ++comboChargesCompleted_;
    if (!combo->IsSuperMagic()) {
        if (EffectPivot() != nullptr) EffectPivot()->SetActive(false);
        co_return;
    }
    if (Engine::Skeletal::SkeletonAnimation* spine = Spine()) {
        // The second cycle is optional, and the ordinary one stands in when its name is empty.
        const std::string& cycle = settings.secondCycleAnimationName.empty()
                                       ? settings.cycleAnimationName
                                       : settings.secondCycleAnimationName;
        SpineExtensions::PlayAnimation(*spine, 0, cycle, true);
    }
    bool attackStarted = false;
    // The handler writes to a local of this coroutine. That holds because the subscription lives
    // in the same frame and, being declared later, is destroyed before the flag.
    Engine::Subscription started =
        combo->StartedAttack().Subscribe([&attackStarted] { attackStarted = true; });
    while (!attackStarted)
        co_yield nullptr;
    co_yield PlayComboCharge(settings.comboFinalAttackAfterMultiple, position);
    ++comboChargesCompleted_;
    if (EffectPivot() != nullptr) EffectPivot()->SetActive(false);
}

Fibers::Routine VisualMagic::PlayTimedComboShockWave(float wait, Engine::Vector3 position) {
    co_yield Fibers::FiberHelper::Wait(wait);
    if (activeSettings_ == nullptr || activeSettings_->shockwaveComboEffect == nullptr) co_return;
    // Worked out again after the wait, since the view may have moved meanwhile; the position
    // passed in is just the fallback.
    Spawn(activeSettings_->shockwaveComboEffect, UpdateMagicShockWavePosition(position));
}

void VisualMagic::SetSpineSortingOrder(int order) {
    Engine::Skeletal::SkeletonAnimation* spine = Spine();
    if (spine == nullptr) return;
    if (auto* renderer = spine->gameObject()->GetComponent<Engine::MeshRenderer>())
        renderer->SetSortingOrder(order);
}

} // namespace BoardEngine
