/*
 * Keeps the views of pendants and their gems in step with the board state, through events
 * subscribed to when a view is initialized for a piece. When a pendant is hit, its view hides both
 * slots and sends a pooled part to each target it can reach. When a gem dies, its view asks the
 * board-wide collect system to fly a part back, and the landing calls OnCollectPieceEnd on the
 * pendant's view to fill a slot. That return flight belongs to the board because the gem's view
 * may be released before it ends. Views are reused for other pieces, so per-piece counters and
 * flags are reset in OnInitialized, and landing callbacks hold weak references.
 */
#include "board/visuals/pendant/VisualPendant.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/spawning/PendantState.h"
#include "board/visuals/animator_helpers/AnimatorExtensions.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

using Sollery::BoardEngine::AnimatorExtensions;

// A missing board or sound is silent rather than an error, so views can be set up without sounds.
void PlayPendantSound(VisualBoard* board, const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) {
    if (board != nullptr && sound != nullptr) board->SoundPlayer().Play(sound);
}

// From the board's effect pool at the part's own place, on its object's layer.
void SpawnAt(IVisualBoardPool* pool, const Engine::GameObject* effect, Engine::Transform& at, int layer) {
    // Both are optional: a view without an effect, or without a board to give it a pool, shows
    // none.
    if (pool == nullptr || effect == nullptr) return;
    pool->SpawnEffectInstanceInWorldSpace(*effect, at.position(), layer, [](BoardEffect&) {}, {});
}

// Board systems are components on the visual board's own object. The result is null when there is
// no board or no such system, and callers check before use.
template <class T> T* BoardSystem(VisualBoard* board) {
    return board != nullptr ? board->gameObject()->GetComponent<T>() : nullptr;
}

// Flights can outlast the owner of the pool, so their callbacks hold it weakly. Once the pool is
// gone there is nothing to return the object to and the call does nothing.
template <class T> void ReleaseTo(const std::weak_ptr<ObjectPool<T>>& pool, T& object) {
    if (const auto live = pool.lock()) live->Release(&object);
}

} // namespace

// ---- VisualPendant ----

VisualPendant::VisualPendant(const VisualPendant& other)
    : VisualComponent(other), animator(other.animator), flyingObjectTemplate(other.flyingObjectTemplate),
      flyingObjectToEmptyTemplate(other.flyingObjectToEmptyTemplate),
      flyingObjectConfig(other.flyingObjectConfig), partSprites(other.partSprites),
      dirtSprites(other.dirtSprites), collectedAnim(other.collectedAnim), hitAnim(other.hitAnim),
      resetAnim(other.resetAnim), onHitParticleEffect(other.onHitParticleEffect),
      onCollectParticleEffect(other.onCollectParticleEffect) {}

// Runs for each piece the view is given, and needs a visual piece with a piece already set, as
// neither is checked. Board systems and states are looked up afresh because the previous piece's
// pointers no longer apply.
void VisualPendant::OnInitialized() {
    // The pools live as long as the view, across the pieces a pooled view shows.
    if (flyingObjectToObjectPool_ == nullptr && flyingObjectTemplate != nullptr)
        flyingObjectToObjectPool_ =
            std::make_shared<ObjectPool<FlyingObjectToObject>>(*flyingObjectTemplate, transform());
    // A kept pool may still have parts in the air from the previous piece; they are taken back
    // before this one starts.
    if (flyingObjectToObjectPool_ != nullptr) flyingObjectToObjectPool_->ReleaseAllActive();
    if (flyingObjectPool_ == nullptr && flyingObjectToEmptyTemplate != nullptr)
        flyingObjectPool_ =
            std::make_shared<ObjectPool<FlyingObject>>(*flyingObjectToEmptyTemplate, transform());
    if (flyingObjectPool_ != nullptr) flyingObjectPool_->ReleaseAllActive();
    visualFlyingObjectSystem_ = BoardSystem<VisualFlyingObjectSystem>(GetVisualBoard());
    visualBoardPool = GetVisualBoard() != nullptr ? GetVisualBoard()->EffectsPool() : nullptr;
    IPiece* piece = GetVisualPiece()->Piece();
    hittableSpawnerState_ = piece->GetState<HittableSpawnerState>();
    pendantState_ = piece->GetState<PendantState>();
    // The handlers capture this, so each subscription is handed to Own instead of being left to
    // outlive the view's interest in the piece.
    if (hittableSpawnerState_ != nullptr)
        Own(hittableSpawnerState_->TargetsChanged().Subscribe(
            [this](const HittableSpawnerTargets& targets) { OnTargetsChanged(targets); }));
    if (pendantState_ != nullptr) {
        Own(pendantState_->OnSpawnedAllPieces().Subscribe([this] { SetPartsVisibleAndDirty(false, false); }));
        // An instant collection has no flight, so it goes straight to the step that a landing part
        // would trigger.
        Own(pendantState_->OnCollectedPieceInstant().Subscribe([this] { OnCollectPieceEnd(); }));
    }
    // A count left from an earlier piece would open slot 1 too soon: starting from 2, the first
    // return would make 3 and show both gems.
    visualCollectedCount_ = 0;
    // The closed look is set first, as a reused view may still show the open or collected look of
    // its last piece.
    SetPartsVisibleAndDirty(true, true);
    // A level may start with the pendant open and its parts already out.
    if (pendantState_ != nullptr && pendantState_->WasHit) SetPartsVisibleAndDirty(false, false);
    Play(resetAnim);
}

// Sets both slots alike. Empty references are skipped, and the two lists need not be equally long.
void VisualPendant::SetPartsVisibleAndDirty(bool visible, bool dirty) {
    for (const auto& part : partSprites)
        if (Engine::GameObject* object = part.get()) object->SetActive(visible);
    for (const auto& dirt : dirtSprites)
        if (Engine::GameObject* object = dirt.get()) object->SetActive(dirty);
}

// Starts from the first frame, so a second hit or collection replays the animation even if it is
// still running.
void VisualPendant::Play(int hash) {
    if (Engine::Animator* a = animator.get()) AnimatorExtensions::PlayFromStart(*a, hash, AnimatorLayer);
}

void VisualPendant::Spawn(const Engine::GameObject* effect) {
    SpawnAt(visualBoardPool, effect, *transform(), gameObject()->layer());
}

// The hit animation, the effect and the hiding of the slots come before the board check, so the
// pendant opens even where no part can fly. After that each target is handled alone: one that
// can't be served is skipped and the rest still launch.
void VisualPendant::OnTargetsChanged(const HittableSpawnerTargets& targets) {
    Play(hitAnim);
    Spawn(onHitParticleEffect);
    SetPartsVisibleAndDirty(false, false);
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || visualFlyingObjectSystem_ == nullptr) return;
    const Engine::Vector3 from = transform()->position();
    for (const auto& target : targets) {
        if (target == nullptr) continue;
        // A target that holds a piece gets a flight aimed at that piece's view transform, so the
        // part can follow it if it moves. It is skipped if the board has no view for the piece.
        if (target->HasPiece()) {
            VisualPiece* view = board->GetVisualPiece(target->Piece());
            if (view == nullptr || flyingObjectToObjectPool_ == nullptr) continue;
            FlyingObjectToObject* flying = flyingObjectToObjectPool_->Acquire();
            if (flying == nullptr) continue;
            // The callback captures a weak pointer to the pool and not the view, which may be gone
            // or reused when the part lands.
            std::weak_ptr<ObjectPool<FlyingObjectToObject>> pool = flyingObjectToObjectPool_;
            visualFlyingObjectSystem_->SpawnFlyingObjectToObject(
                *flying, from, view->transform(), target->Piece(),
                [pool](FlyingObjectToObject& arrived) { ReleaseTo(pool, arrived); }, flyingObjectConfig);
            // Keeps a target with a piece from also getting a flight to its cell.
            continue;
        }
        if (target->Cell() == nullptr || flyingObjectPool_ == nullptr) continue;
        const Coord at = target->Cell()->coord();
        // A bare cell has no view to follow, so its grid coordinates are turned into a fixed world
        // point at depth 0. Cell (3, 5), for example, is passed as board position (3.0, 5.0).
        const Engine::Vector2 world =
            board->BoardPosToWorldPos({static_cast<float>(at.X()), static_cast<float>(at.Y())});
        FlyingObject* flying = flyingObjectPool_->Acquire();
        if (flying == nullptr) continue;
        std::weak_ptr<ObjectPool<FlyingObject>> pool = flyingObjectPool_;
        visualFlyingObjectSystem_->SpawnFlyingObject(
            *flying, from, {world.x, world.y, 0.0f},
            [pool](FlyingObject& arrived) { ReleaseTo(pool, arrived); }, flyingObjectConfig);
    }
}

// Called once per returned part, after a flight or at once for an instant collection. The first
// call makes the count 1 and shows slot 0 alone; the second makes it 2 and shows slot 1 as well.
// The dirt stays off in both slots, since returned gems are clean.
void VisualPendant::OnCollectPieceEnd() {
    ++visualCollectedCount_;
    Play(collectedAnim);
    Spawn(onCollectParticleEffect);
    // Whichever part returns first fills slot 0.
    const auto set = [](const std::vector<Engine::Ref<Engine::GameObject>>& list, std::size_t i,
                        bool active) {
        // A view set up with fewer than two slots, or with an empty reference, is left as it is.
        if (i < list.size())
            if (Engine::GameObject* object = list[i].get()) object->SetActive(active);
    };
    set(partSprites, 0, true);
    set(dirtSprites, 0, false);
    set(partSprites, 1, visualCollectedCount_ > 1);
    set(dirtSprites, 1, false);
}

// ---- VisualPendantPart ----

VisualPendantPart::VisualPendantPart(const VisualPendantPart& other)
    : VisualComponent(other), animator(other.animator), baseSprite(other.baseSprite),
      shiningSprite(other.shiningSprite), dirtSprite(other.dirtSprite), HitAnim(other.HitAnim),
      ResetAnim(other.ResetAnim), particleEffect(other.particleEffect), shineEffect(other.shineEffect) {}

// False when the piece has no health state, so such a gem keeps its dirty, plain look.
bool VisualPendantPart::HasOneHealth() const {
    return healthState_ != nullptr && healthState_->HitPoints() == 1;
}

// Also false without a health state, so a false result does not prove that hit points remain.
bool VisualPendantPart::HasZeroHealth() const {
    return healthState_ != nullptr && healthState_->HitPoints() == 0;
}

// Runs for each gem the view is given, and like the pendant's needs a piece to be set. The health
// state must be fetched before MatchVisualsToState, which reads it to choose the look.
void VisualPendantPart::OnInitialized() {
    visualPendantPartCollectSystem_ = BoardSystem<VisualPendantPartCollectSystem>(GetVisualBoard());
    visualBoardPool = GetVisualBoard() != nullptr ? GetVisualBoard()->EffectsPool() : nullptr;
    IPiece* piece = GetVisualPiece()->Piece();
    pendantPartState_ = piece->GetState<PendantPartState>();
    healthState_ = piece->GetState<HealthState>();
    // Cleared for each new piece, or a reused view would never send its next gem home.
    flownHome_ = false;
    // A destroying hit releases the view before the hit itself reaches it: the hit points tell.
    if (healthState_ != nullptr)
        Own(healthState_->HitPointsChanged().Subscribe(
            [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
    // Death is heard here as well as through the hit points reaching 0, because a gem can come to
    // its end by either route. The flownHome_ flag lets only the first one launch a part.
    Own(piece->DeathSequenceStarted().Subscribe([this] { OnDeathSequenceStarted(); }));
    MatchVisualsToState();
    if (Engine::Animator* a = animator.get()) {
        // Both plays use the same layer, Reset first and Hit second, so Hit is the state asked for
        // last.
        AnimatorExtensions::PlayFromStart(*a, ResetAnim, AnimatorLayer);
        AnimatorExtensions::PlayFromStart(*a, HitAnim, AnimatorLayer);
    }
}

// The last hit point is what uncovers the gem: with 2 left it is dirty and plain, with 1 left the
// dirt is off and the gem shiny.
void VisualPendantPart::MatchVisualsToState() {
    if (Engine::GameObject* dirt = dirtSprite.get()) dirt->SetActive(!HasOneHealth());
    SetShiny(HasOneHealth());
}

// The index follows the order in which the material options were given: plain at 0, shiny at 1.
void VisualPendantPart::SetShiny(bool shiny) {
    if (::VisualSprite* sprite = shiningSprite.get()) sprite->SetMaterialIndex(shiny ? 1 : 0);
}

// Only losses count; a rise or an unchanged value is ignored. Going from 3 to 2 plays the hit
// animation, from 2 to 1 bursts particles as the dirt comes off, and from 1 to 0 sends the gem
// home. A drop from 3 straight to 0 skips the middle steps and goes home at once.
void VisualPendantPart::OnHitPointsChanged(std::int32_t previous, std::int32_t current) {
    if (current >= previous) return;
    MatchVisualsToState();
    if (current == 1) {
        SpawnAt(visualBoardPool, particleEffect, *transform(), gameObject()->layer());
    } else if (current > 0) {
        if (Engine::Animator* a = animator.get()) a->Play(HitAnim);
    } else {
        OnDeathSequenceStarted();
    }
}

// Sends the gem back to its parent pendant, at most once per piece. The flag is set before the
// checks, so an attempt that finds no parent, board or collect system is not repeated by the other
// event.
void VisualPendantPart::OnDeathSequenceStarted() {
    if (flownHome_) return;
    flownHome_ = true;
    IPiece* pendant = pendantPartState_ != nullptr ? pendantPartState_->ParentPendant : nullptr;
    VisualBoard* board = GetVisualBoard();
    if (pendant == nullptr || board == nullptr || visualPendantPartCollectSystem_ == nullptr) return;
    VisualPiece* pendantView = board->GetVisualPiece(pendant);
    if (pendantView == nullptr) return;
    // Both ends are read now as plain positions, because the gem's view can be released while the
    // part is in flight.
    const Engine::Vector3 start = GetVisualPiece()->transform()->position();
    Engine::Vector3 end = pendantView->transform()->position();
    end.z += HomeDepthOffset;
    // The pendant's view may be gone or showing another piece by the time the part lands.
    Engine::Ref<VisualPiece> home = pendantView;
    // The callback leaves out this gem's view altogether. The raw pendant pointer is only compared
    // with the piece the view now shows and is not dereferenced, so a slot is filled only on a
    // view that still shows the same pendant.
    visualPendantPartCollectSystem_->SpawnFlyingPart(start, end, [home, pendant] {
        VisualPiece* view = home.get();
        if (view == nullptr || view->Piece() != pendant) return;
        if (auto* visual = view->gameObject()->GetComponent<VisualPendant>()) visual->OnCollectPieceEnd();
    });
}

// ---- VisualPendantPartCollectSystem ----

VisualPendantPartCollectSystem::VisualPendantPartCollectSystem()
    : onFlyingPartCollected_(std::make_unique<Engine::Signal<>>()) {}

// A copy takes the template and configuration but gets a signal of its own, so listeners of the
// original don't hear it. The pool and flight system are left for Initialize to set.
VisualPendantPartCollectSystem::VisualPendantPartCollectSystem(const VisualPendantPartCollectSystem& other)
    : VisualSystem(other), flyingObjectToEmptyTemplate(other.flyingObjectToEmptyTemplate),
      flyingObjectConfig(other.flyingObjectConfig),
      onFlyingPartCollected_(std::make_unique<Engine::Signal<>>()) {}

void VisualPendantPartCollectSystem::Initialize(GameBoard& /*gameBoard*/, VisualBoard& visualBoard) {
    // A new signal drops earlier listeners, so gem sounds must subscribe after this has run.
    onFlyingPartCollected_ = std::make_unique<Engine::Signal<>>();
    visualFlyingObjectSystem_ = BoardSystem<VisualFlyingObjectSystem>(&visualBoard);
    if (flyingObjectPool_ != nullptr) flyingObjectPool_->ReleaseAllActive();
    // Made once and kept under the board's transform, so the parts do not depend on any single
    // gem's view.
    if (flyingObjectPool_ == nullptr && flyingObjectToEmptyTemplate != nullptr)
        flyingObjectPool_ =
            std::make_shared<ObjectPool<FlyingObject>>(*flyingObjectToEmptyTemplate, visualBoard.transform());
}

// Flies one pooled part between two fixed points and calls onComplete when it lands. If there is
// no pool, no flight system or no object to acquire, it returns without launching and onComplete
// is not called.
void VisualPendantPartCollectSystem::SpawnFlyingPart(Engine::Vector3 from, Engine::Vector3 to,
                                                     std::function<void()> onComplete) {
    if (flyingObjectPool_ == nullptr || visualFlyingObjectSystem_ == nullptr) return;
    FlyingObject* flying = flyingObjectPool_->Acquire();
    if (flying == nullptr) return;
    std::weak_ptr<ObjectPool<FlyingObject>> pool = flyingObjectPool_;
    // The system may be destroyed before the part lands, so the callback checks this reference
    // before raising the signal.
    Engine::Ref<VisualPendantPartCollectSystem> self = this;
    visualFlyingObjectSystem_->SpawnFlyingObject(
        *flying, from, to,
        [pool, self, onComplete = std::move(onComplete)](FlyingObject& arrived) {
            // The part goes back to the pool first, then onComplete fills the pendant's slot, and
            // only then do listeners hear of it, so the pendant already shows the gem when the
            // sound starts.
            ReleaseTo(pool, arrived);
            if (onComplete) onComplete();
            if (VisualPendantPartCollectSystem* system = self.get()) system->OnFlyingPartCollected().Raise();
        },
        flyingObjectConfig);
}

// ---- Sounds ----

void VisualPendantSFX::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    // The first sound follows each hit on the pendant, the second its removal from the board. The
    // board is looked up when the event comes, not when subscribing.
    Own(piece->WasHit().Subscribe(
        [this](const HitInfo&) { PlayPendantSound(GetVisualBoard(), pendantHitSound); }));
    Own(piece->Removed().Subscribe([this] { PlayPendantSound(GetVisualBoard(), pendantCollectSound); }));
}

void VisualPendantPartSFX::OnInitialized() {
    partCollectSystem_ = BoardSystem<VisualPendantPartCollectSystem>(GetVisualBoard());
    // The signal belongs to the board's system and carries no gem, so it tells of a landing
    // without saying whose part it was.
    if (partCollectSystem_ != nullptr)
        Own(partCollectSystem_->OnFlyingPartCollected().Subscribe(
            [this] { PlayPendantSound(GetVisualBoard(), pendantPartCollectSound); }));
    IPiece* piece = GetVisualPiece()->Piece();
    // Followed by hit points: the last hit releases the view before the hit event reaches it.
    if (auto* health = piece->GetState<HealthState>())
        Own(health->HitPointsChanged().Subscribe([this](std::int32_t previous, std::int32_t current) {
            // Only a loss makes a sound: 2 to 1 plays it, 1 to 2 does not, and a single change
            // from 3 to 1 plays it once.
            if (current < previous) PlayPendantSound(GetVisualBoard(), pendantPartHitSound);
        }));
}

} // namespace BoardEngine
