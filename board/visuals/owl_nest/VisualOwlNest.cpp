/*
 * Animates the nest and the owl pieces from the state of the piece behind each view, and plays
 * their sounds. A change of hit points spawns an effect and sets the nest's fiber on the hit
 * animation and then the idle loop; a change of targets makes the dispenser send a pooled owl to
 * each of them. The nest and owl views each run their animation through a single fiber, stopped on
 * disable and again at the start of initialisation, because views are used more than once. Sound
 * components subscribe for themselves and do not go through the views.
 */
#include "board/visuals/owl_nest/VisualOwlNest.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

// Null means that there is nothing to play for this count. The pointer leads into the list itself,
// so it must not be kept across a change to that list.
const std::string* At(const std::vector<std::string>& names, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(names.size())) return nullptr;
    return &names[static_cast<std::size_t>(index)];
}

float RandomPause(VisualBoard* board, float min, float max) {
    return ViewRandomOf(board).RangeFloat(min, max);
}

void PlaySound(VisualBoard* board, const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) {
    if (board != nullptr && sound != nullptr) board->SoundPlayer().Play(sound);
}

// Never a wait of no time: a loop without its animation still yields to the next frame.
Fibers::Routine WaitAtLeastAFrame(float seconds) {
    if (seconds > 0.0f)
        co_yield Fibers::FiberHelper::Wait(seconds);
    else
        co_yield Fibers::FiberHelper::WaitForFrames(1);
}

// Only reports: a list of 3 for a count of 5 is logged and gives false, while a count of 0 or less
// asks for nothing and passes. Playing does its own range checks and does not rely on this.
bool Reaches(std::size_t size, std::int32_t count, const char* what) {
    if (count <= 0 || size >= static_cast<std::size_t>(count)) return true;
    KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
        return std::string("The owl nest's ") + what + " reach " + std::to_string(size) + " of " +
               std::to_string(count) + " entries; the counts past them play nothing.";
    });
    return false;
}

} // namespace

namespace OwlSkeleton {

// Plays once on track 0 and returns the length to wait for. With no skeleton, entry or animation
// the length is 0, so callers have to handle a wait of no time.
float Play(Engine::Skeletal::SkeletonAnimation* spine, const std::string& animation) {
    if (spine == nullptr) return 0.0f;
    const auto entry = SpineExtensions::PlayAnimation(*spine, 0, animation, false);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
}

// The routines enable a skeleton before they pose or play it and disable it for the pauses. A new
// routine should enable it first too, as the one before may have left it disabled.
void SetEnabled(Engine::Skeletal::SkeletonAnimation* spine, bool isEnabled) {
    if (spine != nullptr) SpineBoardUtils::SetEnabledState(*spine, isEnabled, false);
}

} // namespace OwlSkeleton

// Takes the count after the hit. Count 0 gives index -1 and so the destroy effect, count 1 gives
// hitEffects[0], and a count past the list spawns nothing.
void VisualOwlNestEffects::PlayHitVfx(std::int32_t hitPoints) {
    if (hitPoints - 1 < 0) {
        SpawnEffectInstance(destroyEffect);
        return;
    }
    if (hitPoints - 1 < static_cast<std::int32_t>(hitEffects.size()))
        SpawnEffectInstance(hitEffects[static_cast<std::size_t>(hitPoints - 1)]);
}

void VisualOwlNestEffects::SpawnEffectInstance(const Engine::GameObject* boardEffect) {
    if (boardEffect == nullptr || visualBoardPool == nullptr) return;
    visualBoardPool->SpawnEffectInstance(*boardEffect, transform()->localPosition() + effectOffset,
                                         gameObject()->layer(), nullptr, {});
}

void OwlNestFlyingObject::PlayCollectAnimation() {
    // Repeats, since the length of the flight comes from the configuration and not from the
    // animation.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get(); skeleton != nullptr)
        SpineExtensions::PlayAnimation(*skeleton, 0, collectAnimation, true);
}

// The pool is made once and kept for later uses of the view. Owls left out from an earlier use are
// recalled before the board and its flying object system are looked up again, as the view may now
// belong to another board.
void OwlNestFlyingObjectDispenser::Initialize(VisualPiece* visualPiece) {
    fiber_.Terminate();
    if (flyingObjectPool_ == nullptr && flyingObjectTemplate != nullptr)
        flyingObjectPool_ =
            std::make_shared<ObjectPool<OwlNestFlyingObject>>(*flyingObjectTemplate, transform());
    Recall();
    visualBoard_ = visualPiece != nullptr ? visualPiece->GetVisualBoard() : nullptr;
    visualFlyingObjectSystem_ = visualBoard_ != nullptr
                                    ? visualBoard_->gameObject()->GetComponent<VisualFlyingObjectSystem>()
                                    : nullptr;
}

void OwlNestFlyingObjectDispenser::Recall() {
    if (flyingObjectPool_ == nullptr) return;
    // Owls in flight are children of the board, so they are brought back under the nest before
    // they are released. The release waits until the loop is done, because the loop is still
    // walking the pool's active list.
    for (OwlNestFlyingObject* owl : flyingObjectPool_->Active())
        owl->transform()->SetParent(transform(), false);
    flyingObjectPool_->ReleaseAllActive();
    flying_.clear();
}

// Owls already back under the dispenser are passed over; the ones destroyed here are those
// parented elsewhere, which in flight means the board.
void OwlNestFlyingObjectDispenser::OnDestroy() {
    fiber_.Terminate();
    // Owls still out on the board would outlive their pool.
    for (const Engine::Ref<OwlNestFlyingObject>& owl : flying_)
        if (OwlNestFlyingObject* live = owl.get();
            live != nullptr && live->transform()->parent() != transform())
            Engine::Object::Destroy(live->gameObject());
    flying_.clear();
}

// The step at once sends the owls off within this call. The routine has no wait in it, so it runs
// to its end in that one step.
void OwlNestFlyingObjectDispenser::LaunchOwls(const HittableSpawnerTargets& targets) {
    fiber_.Start(LaunchOwlsRoutine(targets));
    fiber_.Step();
}

// Gives owls bound for different cells different depths: a target at (2, 1) gives -0.6 and one at
// (2, 3) gives -1.0. A target without a position gets no offset.
float OwlNestFlyingObjectDispenser::GetExtraOffsetToPreventZFighting(const HittableSpawnerTarget& target) {
    if (!target.HasPosition()) return 0.0f;
    const Coord at = target.Position();
    return -0.2f * static_cast<float>(at.X()) + -0.2f * static_cast<float>(at.Y());
}

// The targets are taken by value because a coroutine keeps its parameters in its own frame; a
// reference could outlive the event's list.
Fibers::Routine OwlNestFlyingObjectDispenser::LaunchOwlsRoutine(HittableSpawnerTargets targets) {
    const Engine::Vector3 from = transform()->position();
    for (const auto& target : targets)
        if (target != nullptr)
            SpawnFlyingObject(*target, {from.x, from.y,
                                        flyingObjectsPositionZ + GetExtraOffsetToPreventZFighting(*target)});
    co_return;
}

void OwlNestFlyingObjectDispenser::SpawnFlyingObject(const HittableSpawnerTarget& target,
                                                     Engine::Vector3 from) {
    if (flyingObjectPool_ == nullptr || visualBoard_ == nullptr || visualFlyingObjectSystem_ == nullptr)
        return;
    // The view of the target piece is preferred, then the target's cell. A piece without a view
    // falls through to the cell, and a target with neither leaves the owl flying to where it
    // started.
    Engine::Vector3 to = from;
    if (VisualPiece* view = target.HasPiece() ? visualBoard_->GetVisualPiece(target.Piece()) : nullptr) {
        to = view->transform()->position();
    } else if (target.HasPosition()) {
        const Coord at = target.Position();
        const Engine::Vector2 world =
            visualBoard_->BoardPosToWorldPos({static_cast<float>(at.X()), static_cast<float>(at.Y())});
        to = {world.x, world.y, 0.0f};
    }
    // Both ends share the launch depth, so the owl keeps its offset all the way and does not sink
    // to the depth of the target's view.
    to.z = from.z;
    // Drops owls that are gone or switched off, so the list holds the ones still out and does not
    // grow with each launch.
    std::erase_if(flying_, [](const Engine::Ref<OwlNestFlyingObject>& out) {
        return out.get() == nullptr || !out->gameObject()->activeSelf();
    });
    OwlNestFlyingObject* owl = flyingObjectPool_->Acquire();
    if (owl == nullptr) return;
    // A child of the nest would shrink to nothing along with it in VisualOwlNest::Hide, so in
    // flight the owl belongs to the board.
    owl->transform()->SetParent(visualBoard_->transform(), false);
    owl->PlayCollectAnimation();
    flying_.emplace_back(owl);
    // Held weakly, so that an owl still in flight does not keep the pool of a destroyed nest
    // alive.
    std::weak_ptr<ObjectPool<OwlNestFlyingObject>> pool = flyingObjectPool_;
    // A raw pointer to the dispenser's own transform. The callback may touch it only after the
    // pool has been locked, since the dispenser is what holds the pool.
    Engine::Transform* home = transform();
    visualFlyingObjectSystem_->SpawnFlyingObject(
        *owl, from, to,
        [pool, home](FlyingObject& arrived) {
            // The nest may have gone during the flight: its pool went with it and took the owl home.
            const auto live = pool.lock();
            if (live == nullptr) return;
            auto* landed = static_cast<OwlNestFlyingObject*>(&arrived);
            landed->transform()->SetParent(home, false);
            live->Release(landed);
        },
        configuration);
}

void VisualOwlNest::OnInitialized() {
    fiber_.Terminate();
    VisualBoard* board = GetVisualBoard();
    if (VisualOwlNestEffects* effects = owlNestEffects.get())
        effects->Initialize(board != nullptr ? board->EffectsPool() : nullptr);
    IPiece* piece = GetVisualPiece()->Piece();
    healthState_ = piece->GetState<HealthState>();
    if (healthState_ != nullptr)
        Own(healthState_->HitPointsChanged().Subscribe(
            [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
    hittableSpawnerState_ = piece->GetState<HittableSpawnerState>();
    if (hittableSpawnerState_ != nullptr)
        Own(hittableSpawnerState_->TargetsChanged().Subscribe([this](const HittableSpawnerTargets& targets) {
            if (OwlNestFlyingObjectDispenser* dispenser = owlNestFlyingObjectDispenser.get())
                dispenser->LaunchOwls(targets);
        }));
    if (OwlNestFlyingObjectDispenser* dispenser = owlNestFlyingObjectDispenser.get())
        dispenser->Initialize(GetVisualPiece());
    // A piece without health starts at 0, for which At finds neither a hit nor an idle animation.
    Run(InitialIdleFlow(healthState_ != nullptr ? healthState_->HitPoints() : 0));
}

// Clearing the tracks and stopping the fiber keeps a half-played animation from carrying over into
// the view's next use; OnInitialized starts afresh.
void VisualOwlNest::OnDisable() {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) skeleton->AnimationState().ClearTracks();
    fiber_.Terminate();
}

bool VisualOwlNest::Validate(std::int32_t maxHitPoints) const {
    // A nest without its effects component counts as having no hit effects. All three lists are
    // measured before the results are joined, so each short list gets its own log entry and the
    // first does not hide the others.
    const std::size_t effects = owlNestEffects.get() != nullptr ? owlNestEffects->hitEffects.size() : 0;
    const bool hits = Reaches(hitAnimations.size(), maxHitPoints, "hit animations");
    const bool idles = Reaches(idleAnimations.size(), maxHitPoints, "idle animations");
    return Reaches(effects, maxHitPoints, "hit effects") && hits && idles;
}

bool OwlNestSFX::Validate(std::int32_t maxHitPoints) const {
    // One more than the maximum, because count 0 has a sound as well: 5 hit points need 6 entries.
    return Reaches(hitSounds.size(), maxHitPoints + 1, "hit sounds");
}

// Sets a scale of 1 and does not bring back an earlier one. Hiding by scale leaves the object
// active, so the fiber and its animations go on meanwhile.
void VisualOwlNest::Show() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}
void VisualOwlNest::Hide() {
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

// The step applies the routine's first pose or animation in this call and not at the fiber's next
// update.
void VisualOwlNest::Run(Fibers::Routine routine) {
    fiber_.Start(std::move(routine));
    fiber_.Step();
}

void VisualOwlNest::OnHitPointsChanged(std::int32_t /*previousHitPoints*/, std::int32_t currentHitPoints) {
    // Runs for every change, 0 included, since that count has the destroy effect.
    if (VisualOwlNestEffects* effects = owlNestEffects.get()) effects->PlayHitVfx(currentHitPoints);
    // At 0 the piece's death sequence takes over.
    if (currentHitPoints > 0 && healthState_ != nullptr)
        Run(PlayHitAndGetBackToIdleAfterARandomDelay(healthState_->HitPoints()));
}

// Applies to a view that has just been initialised. A full nest plays its flourish once and then
// rests, without entering the idle loop. After a hit, every count above 0 goes through the hit
// routine instead, which does end in that loop.
Fibers::Routine VisualOwlNest::InitialIdleFlow(std::int32_t currentHitPoints) {
    if (currentHitPoints == FullHitPoints) {
        co_yield PlayMaxHpAnimation();
    } else if (currentHitPoints == StillHitPoints) {
        // Still until the next hit.
        SetHitAnimationAndSkipToLastFrame(currentHitPoints);
    } else {
        co_yield PlayIdleAfterARandomDelay(currentHitPoints);
    }
}

Fibers::Routine VisualOwlNest::PlayMaxHpAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    OwlSkeleton::SetEnabled(skeleton, true);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, maxHpAnimation, false);
    // A missing entry skips the wait, and the skeleton is still disabled below.
    while (entry != nullptr && !entry->IsComplete())
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    OwlSkeleton::SetEnabled(skeleton, false);
}

Fibers::Routine VisualOwlNest::PlayHitAndGetBackToIdleAfterARandomDelay(std::int32_t currentHitPoints) {
    OwlSkeleton::SetEnabled(spine.get(), true);
    if (const std::string* hit = At(hitAnimations, currentHitPoints - 1)) {
        const float length = OwlSkeleton::Play(spine.get(), *hit);
        // A length of 0 needs no wait here, because the idle loop that follows yields by itself.
        if (length > 0.0f) co_yield Fibers::FiberHelper::Wait(length);
    }
    co_yield PlayIdleAfterARandomDelay(currentHitPoints);
}

// The end of the hit animation is the rest pose for its count: at 2 hit points the nest rests on
// the last frame of hitAnimations[1]. It is posed while enabled and then disabled, which holds it
// there.
void VisualOwlNest::SetHitAnimationAndSkipToLastFrame(std::int32_t currentHitPoints) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    const std::string* hit = At(hitAnimations, currentHitPoints - 1);
    if (skeleton == nullptr || hit == nullptr) return;
    OwlSkeleton::SetEnabled(skeleton, true);
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, *hit);
    OwlSkeleton::SetEnabled(skeleton, false);
}

Fibers::Routine VisualOwlNest::PlayIdleAfterARandomDelay(std::int32_t currentHitPoints) {
    // Rest pose, pause, idle, and again, until a count without an idle ends the loop.
    for (;;) {
        SetHitAnimationAndSkipToLastFrame(currentHitPoints);
        // The pause is drawn again on each round, so nests on the same board do not idle in step.
        co_yield WaitAtLeastAFrame(
            RandomPause(GetVisualBoard(), idleAnimationCooldownMin, idleAnimationCooldownMax));
        const std::string* idle = At(idleAnimations, currentHitPoints - 1);
        // Fetched after the pause and not before it, as the skeleton may have gone in the
        // meantime.
        Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        if (idle == nullptr || skeleton == nullptr) co_return;
        OwlSkeleton::SetEnabled(skeleton, true);
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, *idle, false);
        if (entry == nullptr) co_return;
        do {
            co_yield Fibers::FiberHelper::WaitForFrames(1);
        } while (!entry->IsComplete());
    }
}

void OwlNestSFX::OnInitialized() {
    auto* health = GetVisualPiece()->Piece()->GetState<HealthState>();
    if (health == nullptr) return;
    Own(health->HitPointsChanged().Subscribe(
        [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
}

void OwlNestSFX::OnHitPointsChanged(std::int32_t /*previousHitPoints*/, std::int32_t currentHitPoints) {
    // The count is the index here, without the minus one used for animations: hitSounds[0] is the
    // last blow. Counts outside the list stay silent.
    if (currentHitPoints < 0 || currentHitPoints >= static_cast<std::int32_t>(hitSounds.size())) return;
    PlaySound(GetVisualBoard(), hitSounds[static_cast<std::size_t>(currentHitPoints)]);
}

void VisualOwl::OnInitialized() {
    fiber_.Terminate();
    // Subscribed even when idles are off; OnLandAnimation checks the flag when the landing comes.
    Own(GetVisualPiece()->Landed.Subscribe([this] { OnLandAnimation(); }));
    VisualBoard* board = GetVisualBoard();
    idleDisabled_ = board != nullptr && board->ShouldDisablePieceIdleAnimations();
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (idleDisabled_) {
        if (skeleton != nullptr) {
            OwlSkeleton::SetEnabled(skeleton, true);
            // Holds the first frame of the idle. The time scale of 0 keeps it there, and no fiber
            // is started.
            SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, idleAnimation, 0.0f);
            skeleton->timeScale = 0.0f;
            OwlSkeleton::SetEnabled(skeleton, false);
        }
        return;
    }
    // A pooled owl may come from a board that froze its idles.
    if (skeleton != nullptr) skeleton->timeScale = 1.0f;
    Run(InitialIdleFlow());
}

void VisualOwl::OnDisable() {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) skeleton->AnimationState().ClearTracks();
    fiber_.Terminate();
}

void VisualOwl::Run(Fibers::Routine routine) {
    fiber_.Start(std::move(routine));
    fiber_.Step();
}

void VisualOwl::OnLandAnimation() {
    // The landing routine ends in the idle loop, so a board that turns idles off gets no landing
    // animation either.
    if (!idleDisabled_) Run(PlayLandAndGetBackToIdleAfterARandomDelay());
}

Fibers::Routine VisualOwl::InitialIdleFlow() {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        OwlSkeleton::SetEnabled(skeleton, true);
        // Only the first frame is set. The idle loop then disables the skeleton, and the owl
        // stands in this pose through its first pause.
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, initialAnimation, 0.0f);
    }
    co_yield PlayIdleAfterARandomDelay();
}

Fibers::Routine VisualOwl::PlayIdleAfterARandomDelay() {
    for (;;) {
        // Ends the enabled stretch of whatever ran before: the first pose, a landing or the last
        // idle. Unlike the nest, the owl sets no rest pose and simply stays as that left it.
        OwlSkeleton::SetEnabled(spine.get(), false);
        co_yield WaitAtLeastAFrame(
            RandomPause(GetVisualBoard(), idleAnimationCooldownMin, idleAnimationCooldownMax));
        Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        if (skeleton == nullptr) co_return;
        OwlSkeleton::SetEnabled(skeleton, true);
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, idleAnimation, false);
        if (entry == nullptr) co_return;
        // The entry is followed frame by frame, and the next pause starts only once the idle has
        // completed.
        do {
            co_yield Fibers::FiberHelper::WaitForFrames(1);
        } while (!entry->IsComplete());
    }
}

Fibers::Routine VisualOwl::PlayLandAndGetBackToIdleAfterARandomDelay() {
    OwlSkeleton::SetEnabled(spine.get(), true);
    // A missing landing animation has length 0 and costs one frame before the idle loop takes
    // over.
    co_yield WaitAtLeastAFrame(OwlSkeleton::Play(spine.get(), landAnimation));
    co_yield PlayIdleAfterARandomDelay();
}

// Played on any removal of the piece, whatever caused it. The board is asked for when the event
// comes, not when it is subscribed.
void OwlSFX::OnInitialized() {
    Own(GetVisualPiece()->Piece()->Removed().Subscribe(
        [this] { PlaySound(GetVisualBoard(), collectionSound); }));
}

} // namespace BoardEngine
