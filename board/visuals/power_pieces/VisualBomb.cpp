/*
 * Drives the bomb's visuals: the effects of its end and merges, its spawn, idle and merge
 * animations, its haptics, and a scale reset for the rocket's body. VisualBomb runs spawn and idle
 * on its own fiber, stepped by Update, while merge animations are offered to callers as a routine
 * to run or as a start that returns the duration. Effects are spawned through the board's pool,
 * and without a board or pool they are skipped. OnInitialized puts back the state that hiding and
 * merging change, so it must run before a view is used again.
 */
#include "board/visuals/power_pieces/VisualBomb.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/combos/BombToBomb.h"
#include "board/rules/combos/PowerComboUtility.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

void VisualBombEffects::OnInitialized() {
    Own(GetVisualPiece()->Piece()->DeathSequenceStarted().Subscribe([this] { OnDeathSequenceStarted(); }));
    if (IVisualBoardPool* pool = GetVisualBoard() != nullptr ? GetVisualBoard()->EffectsPool() : nullptr) {
        // Asks the pool for one instance of each effect ahead of time, so the first burst need not
        // wait for one to be built.
        for (const Engine::GameObject* effect :
             {endEffect, endEffectFromMagic, endEffectLarge, mergeSpinEffect})
            pool->PrewarmEffect(effect, 1);
    }
}

void VisualBombEffects::OnDeathSequenceStarted() {
    IPiece* piece = GetVisualPiece()->Piece();
    // A bomb taken into a combo, or the active bomb of two, leaves its end to the combo's visual.
    if (piece->GetState<RemovedByComboState>() != nullptr ||
        piece->GetState<BombToBombActiveState>() != nullptr)
        return;
    PlayExplosionEffect();
}

void VisualBombEffects::PlayExplosionEffect() {
    // An unset endEffect turns off the explosion altogether, even when endEffectFromMagic is set.
    if (endEffect == nullptr || GetVisualPiece() == nullptr || GetVisualPiece()->Piece() == nullptr) return;
    const bool fromMagic = GetVisualPiece()->Piece()->GetState<SpawnedByMagicState>() != nullptr;
    // A bomb made by a magic falls back to the regular burst when it has no special one.
    Spawn(fromMagic && endEffectFromMagic != nullptr ? endEffectFromMagic : endEffect);
}

void VisualBombEffects::PlayMergeSpinEffect() {
    Spawn(mergeSpinEffect);
}

void VisualBombEffects::PlayComboEndAnimationEffect() {
    Spawn(endEffectLarge);
}

// Common path of the effects above; an unset effect is ignored, so callers need not check.
void VisualBombEffects::Spawn(const Engine::GameObject* effect) {
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    // Brings the effect in front of the bomb: from z 1 to -2. The spawn burst of VisualBomb uses a
    // smaller shift of 2.
    at.z -= 3.0f;
    board->EffectsPool()->SpawnEffectInstance(*effect, at, gameObject()->layer(), nullptr, {});
}

// Copies settings and references only. The running fiber, the unbreakable flag and the effects
// component stay out, as they belong to one instance; a new setting has to be added here by hand.
VisualBomb::VisualBomb(const VisualBomb& other)
    : VisualComponent(other), IVisualPieceRevealAnimator(other), spine(other.spine),
      fuseParticleMain(other.fuseParticleMain), fuseParticleMergeAnim1(other.fuseParticleMergeAnim1),
      fuseParticleMergeAnim2(other.fuseParticleMergeAnim2),
      initLocalSpinePosition(other.initLocalSpinePosition), scaleAnimationPivot(other.scaleAnimationPivot),
      spawnEffect(other.spawnEffect), spawnAnimationName(other.spawnAnimationName),
      spawnAnimationSpeed(other.spawnAnimationSpeed), idleAnimationName(other.idleAnimationName),
      idleAnimationSpeed(other.idleAnimationSpeed), bbMergeVerticalAnimation(other.bbMergeVerticalAnimation),
      bbMergeHorizontalAnimation(other.bbMergeHorizontalAnimation),
      bbMergeVerticalDuration(other.bbMergeVerticalDuration),
      bbMergeHorizontalDuration(other.bbMergeHorizontalDuration),
      brMergeVerticalVRocketAnimation(other.brMergeVerticalVRocketAnimation),
      brMergeVerticalHRocketAnimation(other.brMergeVerticalHRocketAnimation),
      brMergeHorizontalVRocketAnimation(other.brMergeHorizontalVRocketAnimation),
      brMergeHorizontalHRocketAnimation(other.brMergeHorizontalHRocketAnimation),
      brMergeVerticalVRocketDuration(other.brMergeVerticalVRocketDuration),
      brMergeVerticalHRocketDuration(other.brMergeVerticalHRocketDuration),
      brMergeHorizontalVRocketDuration(other.brMergeHorizontalVRocketDuration),
      brMergeHorizontalHRocketDuration(other.brMergeHorizontalHRocketDuration),
      mergeAnimationSpeed(other.mergeAnimationSpeed), mergeAnimationEndDelay(other.mergeAnimationEndDelay) {}

void VisualBomb::OnInitialized() {
    // Looked up on this object, so a copy finds its own effects component and not the source's.
    visualBombEffects_ = gameObject()->GetComponent<VisualBombEffects>();
    if (VisualBoard* board = GetVisualBoard(); board != nullptr && board->EffectsPool() != nullptr)
        board->EffectsPool()->PrewarmEffect(spawnEffect, 1);
    // Undoes HidePiece and any shift left by AdjustSpineLocalZ.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        skeleton->gameObject()->SetActive(true);
        skeleton->transform()->SetLocalPosition(initLocalSpinePosition);
    }
    if (fuseParticleMain) fuseParticleMain->SetActive(true);
    // The merge fuses start off; only the main fuse burns on an idle bomb.
    SetMergeFusesActive(false);
    if (scaleAnimationPivot) scaleAnimationPivot->SetLocalScale({1.0f, 1.0f, 1.0f});
    // A block booster spawn goes straight to idle, and that routine may be replaced. The normal
    // spawn is started as unbreakable.
    if (GetVisualPiece()->Piece()->GetState<BlockBoosterSpawnAnimation>() != nullptr)
        StartFiber(PlayAnimation(idleAnimationName, true, 0.0f, idleAnimationSpeed), false);
    else
        StartFiber(PlaySpawnAnimation(), true);
}

void VisualBomb::Update() {
    if (!animFiber_.IsTerminated()) animFiber_.Step();
}

void VisualBomb::StartFiber(Fibers::Routine routine, bool unbreakable) {
    // While an unbreakable routine runs, new requests are dropped, not queued.
    if (unbreakableRunning_) return;
    // Must be set before the first step below, since the routine clears it itself; set afterwards,
    // it could stay true and block later starts.
    unbreakableRunning_ = unbreakable;
    animFiber_.Start(std::move(routine));
    animFiber_.Step();
}

Fibers::Routine VisualBomb::PlayAnimation(std::string name, bool loop, float startTime, float scale) {
    co_yield VisualPieceSpineHelper::PlayAnimationAndWait(spine.get(), std::move(name), loop, startTime,
                                                          scale);
}

Fibers::Routine VisualBomb::PlaySpawnAnimation() {
    // Clears the flag also when the routine ends before reaching the line below that does so;
    // otherwise StartFiber would refuse everything from then on.
    co_yield Fibers::FiberOnExit{[this] { unbreakableRunning_ = false; }};
    const ICell* cell = GetVisualPiece()->Piece()->Cell();
    VisualBoard* board = GetVisualBoard();
    // The animation does not depend on these conditions; they decide only whether the burst
    // appears, and a cell with a block booster spawn effect goes without it.
    if (spawnEffect != nullptr && cell != nullptr &&
        !cell->HasComponentInAnyLayer<BlockBoosterSpawnEffect>() && board != nullptr &&
        board->EffectsPool() != nullptr) {
        Engine::Vector3 at = GetVisualPiece()->transform()->localPosition();
        at.z -= 2.0f;
        board->EffectsPool()->SpawnEffectInstance(*spawnEffect, at, GetVisualPiece()->gameObject()->layer(),
                                                  nullptr, {});
    }
    co_yield PlayAnimation(spawnAnimationName, false, 0.0f, spawnAnimationSpeed);
    // The protection covers the spawn animation only, so it is lifted before idle, which other
    // routines may replace.
    unbreakableRunning_ = false;
    co_yield PlayAnimation(idleAnimationName, true, 0.0f, idleAnimationSpeed);
}

// Switches off the skeleton's object and the fuses but not this component's own object, so the
// fiber can still be stepped.
void VisualBomb::HidePiece() {
    if (spine) spine->gameObject()->SetActive(false);
    if (fuseParticleMain) fuseParticleMain->SetActive(false);
    SetMergeFusesActive(false);
}

// Not the full reverse of HidePiece: the merge fuses stay off and have to be switched on through
// SetMergeFusesActive.
void VisualBomb::RevealPiece() {
    if (spine) spine->gameObject()->SetActive(true);
    if (fuseParticleMain) fuseParticleMain->SetActive(true);
}

void VisualBomb::SetMergeFusesActive(bool isActive) {
    if (fuseParticleMergeAnim1) fuseParticleMergeAnim1->SetActive(isActive);
    if (fuseParticleMergeAnim2) fuseParticleMergeAnim2->SetActive(isActive);
}

const std::string& VisualBomb::GetBombBombMergeAnimName(bool isVerticalLine) const {
    return isVerticalLine ? bbMergeVerticalAnimation : bbMergeHorizontalAnimation;
}

float VisualBomb::GetBombBombMergeRawDuration(bool isVerticalLine) const {
    return isVerticalLine ? bbMergeVerticalDuration : bbMergeHorizontalDuration;
}

// Two choices pick one of four names: the line of the merge, then the rocket's direction. A
// horizontal line with a vertical rocket gives brMergeHorizontalVRocketAnimation. Directions other
// than Vertical count as horizontal.
const std::string& VisualBomb::GetBombRocketMergeAnimName(bool isVerticalLine, Direction rocketDir) const {
    const bool verticalRocket = rocketDir == Direction::Vertical;
    if (isVerticalLine)
        return verticalRocket ? brMergeVerticalVRocketAnimation : brMergeVerticalHRocketAnimation;
    return verticalRocket ? brMergeHorizontalVRocketAnimation : brMergeHorizontalHRocketAnimation;
}

// Has to branch exactly as the name lookup above, or an animation would be timed with another
// one's length.
float VisualBomb::GetBombRocketMergeRawDuration(bool isVerticalLine, Direction rocketDir) const {
    const bool verticalRocket = rocketDir == Direction::Vertical;
    if (isVerticalLine)
        return verticalRocket ? brMergeVerticalVRocketDuration : brMergeVerticalHRocketDuration;
    return verticalRocket ? brMergeHorizontalVRocketDuration : brMergeHorizontalHRocketDuration;
}

float VisualBomb::GetBombBombMergeAnimDuration(bool isVerticalLine) const {
    return GetAnimDuration(GetBombBombMergeRawDuration(isVerticalLine));
}

float VisualBomb::GetBombRocketMergeAnimDuration(bool isVerticalLine, Direction rocketDir) const {
    return GetAnimDuration(GetBombRocketMergeRawDuration(isVerticalLine, rocketDir));
}

// Turns an animation's length at normal speed into the time the merge takes. The delay is not
// scaled: a length of 1.2 at speed 1.5 with a delay of 0.1 gives 0.8 + 0.1 = 0.9.
float VisualBomb::GetAnimDuration(float rawDuration) const {
    return rawDuration / mergeAnimationSpeed + mergeAnimationEndDelay;
}

// Waits by the given duration and not by the skeleton, so the merge keeps its timing even when
// there is no skeleton or the animation does not start. The two waits add up to GetAnimDuration.
Fibers::Routine VisualBomb::PlayMergeAnimation(std::string animName, float rawDuration) {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        skeleton->Initialize();
        if (auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animName, false))
            entry->SetTimeScale(mergeAnimationSpeed);
    }
    co_yield Fibers::FiberHelper::Wait(rawDuration / mergeAnimationSpeed);
    if (mergeAnimationEndDelay > 0.0f) co_yield Fibers::FiberHelper::Wait(mergeAnimationEndDelay);
}

// The counterpart of PlayMergeAnimation for callers that do their own timing: it starts the
// animation, returns at once and reports how long to wait, end delay included.
float VisualBomb::StartMergeAnimation(const std::string& animName, float rawDuration) {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        skeleton->Initialize();
        if (auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animName, false))
            entry->SetTimeScale(mergeAnimationSpeed);
    }
    return GetAnimDuration(rawDuration);
}

// The shift is relative and adds up: two calls with -0.5 move the skeleton by -1. Passing the
// opposite delta takes it back, as does the next OnInitialized.
void VisualBomb::AdjustSpineLocalZ(float delta) {
    if (!spine) return;
    Engine::Vector3 local = spine->transform()->localPosition();
    local.z += delta;
    spine->transform()->SetLocalPosition(local);
}

// Overwrites the six raw durations with the lengths in the skeleton's data, so values set by hand
// are lost.
void VisualBomb::SyncMergeDurationsFromSpine() {
    const auto length = [this](const std::string& name) {
        // An empty name, an absent or invalid skeleton and an unknown animation all yield 0, which
        // leaves only the end delay as the merge's time.
        if (name.empty() || !spine) return 0.0f;
        spine->Initialize();
        if (!spine->IsValid()) return 0.0f;
        const auto animation = spine->Skeleton().Data().FindAnimation(name);
        return animation != nullptr ? animation->Duration() : 0.0f;
    };
    bbMergeVerticalDuration = length(bbMergeVerticalAnimation);
    bbMergeHorizontalDuration = length(bbMergeHorizontalAnimation);
    brMergeVerticalVRocketDuration = length(brMergeVerticalVRocketAnimation);
    brMergeVerticalHRocketDuration = length(brMergeVerticalHRocketAnimation);
    brMergeHorizontalVRocketDuration = length(brMergeHorizontalVRocketAnimation);
    brMergeHorizontalHRocketDuration = length(brMergeHorizontalHRocketAnimation);
}

void VisualBombHapticFeedback::CheckPlayHapticFeedback() {
    // A tapped bomb plays nothing here, and without a view or piece its origin cannot be asked.
    if (wasPieceClicked_ || GetVisualPiece() == nullptr || GetVisualPiece()->Piece() == nullptr) return;
    const bool fromMagic = GetVisualPiece()->Piece()->GetState<SpawnedByMagicState>() != nullptr;
    PlayHapticFeedback(fromMagic ? magicComboBombFeedback : regularBombFeedback, 0.0f);
}

void VisualRocketReset::Reset() {
    // Restores the scale alone; position and rotation keep their values.
    if (body) body->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

} // namespace BoardEngine
