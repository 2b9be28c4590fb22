/*
 * Turns a raspberry's hits, health changes and chosen targets into animation, particles, sounds
 * and mud ball flights. VisualRaspberry stores an ordinary hit and shakes at the next
 * UpdateVisuals, but answers the last hit at once with a spawn animation and delayed particles.
 * VisualRaspberrySFX follows the health state on its own, and VisualRaspberryVFX starts one
 * RaspberryBoardEffect per published target. That effect launches the ball, waits for the landing
 * callback and then plays the arrival. Code that resumes after a wait looks the board up again,
 * since it may have gone meanwhile.
 */
#include "board/visuals/raspberry/VisualRaspberry.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

// Gives null for an index outside the list, so callers need no range check: with three entries, 2
// gives the last one, while -1 and 3 give null.
const Engine::GameObject* At(const std::vector<const Engine::GameObject*>& effects, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(effects.size())) return nullptr;
    return effects[static_cast<std::size_t>(index)];
}

// A free function whose parameters are copied into the routine, so it never touches the component
// that started it. The effect is a raw pointer and must still be valid when the wait ends.
Fibers::Routine SpawnAfterDelay(Engine::Ref<VisualBoard> board, const Engine::GameObject* effect,
                                Engine::Vector3 at, int layer, float delay) {
    co_yield Fibers::FiberHelper::Wait(delay);
    VisualBoard* live = board.get();
    if (effect == nullptr || live == nullptr || live->EffectsPool() == nullptr) co_return;
    live->EffectsPool()->SpawnEffectInstance(*effect, at, layer, nullptr, {});
}

// The two waits add up: with 0.2 and 0.4 the second sound comes 0.6 seconds after the start. The
// shared pointers keep the sounds alive meanwhile, and a missing first sound does not hold back
// the second.
Fibers::Routine PlayLastHitSounds(Engine::Ref<VisualBoard> board,
                                  std::shared_ptr<const AudioCore::SoundEffectAsset> lastHit,
                                  std::shared_ptr<const AudioCore::SoundEffectAsset> mudSpawn,
                                  float lastHitDelay, float mudSpawnDelay) {
    co_yield Fibers::FiberHelper::Wait(lastHitDelay);
    if (VisualBoard* live = board.get(); live != nullptr && lastHit != nullptr)
        live->SoundPlayer().Play(lastHit);
    co_yield Fibers::FiberHelper::Wait(mudSpawnDelay);
    if (VisualBoard* live = board.get(); live != nullptr && mudSpawn != nullptr)
        live->SoundPlayer().Play(mudSpawn);
}

} // namespace

void DelayedRoutines::Start(Fibers::Routine routine) {
    // Finished fibers are dropped here, at the next start, so the list does not grow with each
    // use. Those still running stay, so routines may overlap.
    std::erase_if(fibers_, [](const auto& fiber) { return fiber->IsTerminated(); });
    fibers_.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    fibers_.back()->Start(std::move(routine));
}

// A second call finds an empty list and does nothing, which matters because an owner's OnDestroy
// calls this before the destructor does.
void DelayedRoutines::Terminate() {
    for (const auto& fiber : fibers_)
        fiber->Terminate();
    fibers_.clear();
}

// Has to run before AnimationLogic, which reads both pointers at its start. Null is allowed for
// either and means that no ball flies.
void RaspberryBoardEffect::Initialize(VisualFlyingObjectSystem* visualFlyingObjectSystem,
                                      VisualPiece* targetVisualPiece) {
    visualFlyingObjectSystem_ = visualFlyingObjectSystem;
    targetVisualPiece_ = targetVisualPiece;
}

// The board is reached through the target, so once the target is gone the effect has no board and
// stays silent.
VisualBoard* RaspberryBoardEffect::Board() const {
    const VisualPiece* target = targetVisualPiece_.get();
    return target != nullptr ? target->GetVisualBoard() : nullptr;
}

// Unlike the free routines above, this one uses the effect again after its wait, so the effect
// must live until then.
Fibers::Routine
RaspberryBoardEffect::PlaySoundAfterDelay(float delay,
                                          std::shared_ptr<const AudioCore::SoundEffectAsset> sound) {
    co_yield Fibers::FiberHelper::Wait(delay);
    if (VisualBoard* board = Board(); board != nullptr && sound != nullptr) board->SoundPlayer().Play(sound);
}

void RaspberryBoardEffect::SpawnEndBoardParticleEffect() {
    VisualBoard* board = Board();
    const VisualPiece* target = targetVisualPiece_.get();
    if (board == nullptr || target == nullptr || spawnEndBoardParticleEffect == nullptr ||
        board->EffectsPool() == nullptr)
        return;
    // The position is the target's at the moment of landing, not at launch; the layer is the
    // effect's own.
    board->EffectsPool()->SpawnEffectInstance(*spawnEndBoardParticleEffect,
                                              target->transform()->localPosition(), gameObject()->layer(),
                                              nullptr, {});
}

Fibers::Routine RaspberryBoardEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    VisualPiece* target = targetVisualPiece_.get();
    FlyingObjectToObject* flight = flyingObject.get();
    if (target == nullptr || flight == nullptr || visualFlyingObjectSystem_ == nullptr) co_return;
    // The flag is shared with the callback, so it stays valid if this routine ends before the ball
    // lands.
    auto done = std::make_shared<bool>(false);
    visualFlyingObjectSystem_->SpawnFlyingObjectToObject(
        *flight, transform()->position() + startPointOffSet, target->transform(), target->Piece(),
        [done](FlyingObjectToObject&) { *done = true; }, flyingObjectConfiguration);
    co_yield PlaySoundAfterDelay(flyingStartSoundDelay, flyingStartSoundEffectAsset);
    // Checked once a frame. A landing that came earlier has left the flag set, so it is not
    // missed. There is no time limit: the loop ends only when the callback has run.
    while (!*done)
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    // The target may have vanished during the flight, so the board is fetched anew.
    if (VisualBoard* board = Board(); board != nullptr && normalPieceReachedSoundEffectAsset != nullptr)
        board->SoundPlayer().Play(normalPieceReachedSoundEffectAsset);
    SpawnEndBoardParticleEffect();
}

// The handler captures this component, so the caller must drop the returned subscription before
// the component dies. Without a piece or a spawner state the subscription is empty, but the board
// is already stored, so hit particles still work.
Engine::Subscription VisualRaspberryVFX::Initialize(VisualPiece* visualPiece, VisualBoard* board) {
    visualBoard = board;
    auto* spawner = visualPiece != nullptr ? visualPiece->Piece()->GetState<HittableSpawnerState>() : nullptr;
    if (spawner == nullptr) return {};
    return spawner->TargetsChanged().Subscribe(
        [this](const HittableSpawnerTargets& targets) { OnTargetsChanged(targets); });
}

void VisualRaspberryVFX::SpawnAt(const std::vector<const Engine::GameObject*>& effects, std::int32_t index) {
    const Engine::GameObject* effect = At(effects, index);
    if (effect == nullptr || visualBoard == nullptr || visualBoard->EffectsPool() == nullptr) return;
    visualBoard->EffectsPool()->SpawnEffectInstance(
        *effect, transform()->localPosition() + hitBoardParticleOffset, gameObject()->layer(), nullptr, {});
}

// Uses the hit points left directly as the index: a hit that leaves 2 takes entry 2.
void VisualRaspberryVFX::SpawnHitParticle(std::int32_t hitPoints) {
    SpawnAt(hitBoardParticleEffect, hitPoints);
}

// Not a coroutine itself: effect, position and layer are worked out during this call, and only the
// routine it returns waits. A count of 1 picks entry 0; a count of 0 gives index -1, so the
// routine waits and then spawns nothing.
Fibers::Routine VisualRaspberryVFX::SpawnHitParticleAfterDelay(std::int32_t hitPoints) {
    return SpawnAfterDelay(Engine::Ref<VisualBoard>(visualBoard), At(destroyParticleEffects, hitPoints - 1),
                           transform()->localPosition() + hitBoardParticleOffset, gameObject()->layer(),
                           destroyParticlesDelay);
}

void VisualRaspberryVFX::OnTargetsChanged(const HittableSpawnerTargets& targets) {
    if (visualBoard == nullptr || visualBoard->EffectsPool() == nullptr || raspberryBoardEffect == nullptr)
        return;
    auto* flights = visualBoard->gameObject()->GetComponent<VisualFlyingObjectSystem>();
    for (const auto& target : targets) {
        // A target without a piece gets a null view. Its effect is still spawned, but its
        // AnimationLogic ends immediately.
        VisualPiece* view =
            target != nullptr && target->HasPiece() ? visualBoard->GetVisualPiece(target->Piece()) : nullptr;
        visualBoard->EffectsPool()->SpawnEffectInstance<RaspberryBoardEffect>(
            *raspberryBoardEffect, transform()->localPosition(), gameObject()->layer(),
            [flights, view](RaspberryBoardEffect& effect) { effect.Initialize(flights, view); }, {});
    }
}

// Runs the view's state back to the piece's current count, so a shake scheduled earlier is not
// played on the new piece. A piece without health counts as 0 and shows 0HP_Shake.
void VisualRaspberry::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    Own(piece->WasHit().Subscribe([this](const HitInfo& hit) { OnWasHit(hit); }));
    const auto* health = piece->GetState<HealthState>();
    const std::int32_t hp = health != nullptr ? health->HitPoints() : 0;
    if (VisualRaspberryVFX* vfx = visualRaspberryVFX.get())
        Own(vfx->Initialize(GetVisualPiece(), GetVisualBoard()));
    Play(GetHitAnimation(hp));
    currentVisualHP_ = hp;
    scheduledHitAnimationHP_ = -1;
}

void VisualRaspberry::Play(const std::string& animation) {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineExtensions::PlayAnimation(*skeleton, 0, animation, false);
}

// Reads the count from the health state and not from the hit, so health must already be reduced
// when the hit is announced.
void VisualRaspberry::OnWasHit(const HitInfo& /*hitInfo*/) {
    const auto* health = GetVisualPiece()->Piece()->GetState<HealthState>();
    if (health == nullptr) return;
    const std::int32_t hp = health->HitPoints();
    if (hp > 0) {
        // Only the latest count is kept: hits from 3 to 2 and then to 1 before the next
        // UpdateVisuals give a single shake, for 1.
        scheduledHitAnimationHP_ = hp;
    } else if (hp == 0) {
        // Passes the count last shown, which may lag behind: if 3 is on show and a shake for 2 is
        // still waiting, the last hit plays 3HP_Spawn. AnimateSpawn writes that count back, so the
        // zero must be set after it. Clearing the schedule keeps a late shake from replacing the
        // spawn.
        AnimateSpawn(currentVisualHP_);
        currentVisualHP_ = 0;
        scheduledHitAnimationHP_ = -1;
    }
}

void VisualRaspberry::UpdateVisuals() {
    if (IsAnimationScheduled()) AnimatePieceHit();
}

// Expects a scheduled count, which UpdateVisuals checks. Called without one, it would ask for an
// animation named after -1.
void VisualRaspberry::AnimatePieceHit() {
    const std::int32_t scheduled = scheduledHitAnimationHP_;
    Play(GetHitAnimation(scheduled));
    if (VisualRaspberryVFX* vfx = visualRaspberryVFX.get()) vfx->SpawnHitParticle(scheduled);
    currentVisualHP_ = scheduled;
    scheduledHitAnimationHP_ = -1;
}

void VisualRaspberry::AnimateSpawn(std::int32_t hitPoints) {
    Play(GetSpawnAnimation(hitPoints));
    if (VisualRaspberryVFX* vfx = visualRaspberryVFX.get())
        destroyParticles_.Start(vfx->SpawnHitParticleAfterDelay(hitPoints));
    currentVisualHP_ = hitPoints;
}

// Listens to the count itself, so sounds do not wait for UpdateVisuals as the shakes do, and a
// piece without health makes none.
void VisualRaspberrySFX::OnInitialized() {
    if (auto* health = GetVisualPiece()->Piece()->GetState<HealthState>())
        Own(health->HitPointsChanged().Subscribe(
            [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
}

void VisualRaspberrySFX::Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) {
    if (VisualBoard* board = GetVisualBoard(); board != nullptr && sound != nullptr)
        board->SoundPlayer().Play(sound);
}

// A count beyond the list leaves the sound null, and Play then skips it. Zero or less takes the
// delayed path, where the mud sound follows even if the last hit has no sound.
void VisualRaspberrySFX::OnHitPointsChanged(std::int32_t /*previousHitPoints*/,
                                            std::int32_t currentHitPoints) {
    std::shared_ptr<const AudioCore::SoundEffectAsset> sound;
    if (currentHitPoints >= 0 && currentHitPoints < static_cast<std::int32_t>(hitSounds.size()))
        sound = hitSounds[static_cast<std::size_t>(currentHitPoints)];
    if (currentHitPoints > 0) {
        Play(sound);
        return;
    }
    // Board reference, sounds and delays are handed over by value, so the routine does not reach
    // back into this component while it waits.
    lastHit_.Start(PlayLastHitSounds(Engine::Ref<VisualBoard>(GetVisualBoard()), sound, mudSpawnSound,
                                     lastHitDelay, mudSpawnSoundDelay));
}

} // namespace BoardEngine
