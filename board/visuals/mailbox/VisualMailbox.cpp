/*
 * Runs the mailbox and fruit basket views: it listens to a piece's events and turns them into
 * animation, sounds and pooled effects. On the mailbox, MailboxVisual binds the sound and particle
 * companions to the piece, and these start delayed routines through OwnedRoutines, which can
 * outlast the mailbox's time on the board. For that reason the routines carry a reference to the
 * board and check it again after each wait. The basket's view and its sounds each subscribe to the
 * same container state and read the hit points left from it when an event arrives.
 */
#include "board/visuals/mailbox/VisualMailbox.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/TwoStageItemsContainerState.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <any>

namespace BoardEngine {

// Gives the routine a fiber of its own, so one started shortly after another runs beside it and
// does not replace it.
void OwnedRoutines::Start(Fibers::Routine routine) {
    // Finished fibers are dropped only here and in Terminate; without this line the list would
    // grow with every hit.
    std::erase_if(fibers_, [](const auto& fiber) { return fiber->IsTerminated(); });
    fibers_.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    fibers_.back()->Start(std::move(routine));
}

void OwnedRoutines::Terminate() {
    for (const auto& fiber : fibers_)
        fiber->Terminate();
    fibers_.clear();
}

// Finished fibers may linger in the list until the next Start, so its size would be too high a
// count.
std::size_t OwnedRoutines::Running() const {
    return static_cast<std::size_t>(std::count_if(fibers_.begin(), fibers_.end(),
                                                  [](const auto& fiber) { return !fiber->IsTerminated(); }));
}

void MailboxSoundReactions::OnInitialized() {
    SoundReactions::OnInitialized();
    // A new binding: the former piece's sounds and death go with it.
    routines_.Terminate();
    isDestroying_ = false;
    // Cleared so that Initialize subscribes again even if the new binding brings the same piece
    // pointer; otherwise its early return would leave the view deaf.
    listeningTo_ = nullptr;
    Initialize(*GetVisualPiece());
}

// Reached both from OnInitialized above and from MailboxVisual. The second call for the same piece
// returns early, so a hit is not heard twice.
void MailboxSoundReactions::Initialize(VisualPiece& visualPiece) {
    IPiece* piece = visualPiece.Piece();
    if (piece == nullptr || listeningTo_ == piece) return;
    listeningTo_ = piece;
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { AnimatePieceHit(); }));
    Own(piece->DeathSequenceStarted().Subscribe([this] { OnDeathSequenceStarted(); }));
}

// Each hit starts its own pair of sounds. Once the death has begun no new pair starts, but pairs
// already waiting play to their end.
void MailboxSoundReactions::AnimatePieceHit() {
    if (!isDestroying_)
        routines_.Start(PlayCollectSoundAfterDelay(Engine::Ref<VisualBoard>(GetVisualBoard())));
}

void MailboxSoundReactions::OnDeathSequenceStarted() {
    isDestroying_ = true;
    routines_.Start(PlayDestroySound(Engine::Ref<VisualBoard>(GetVisualBoard())));
}

Fibers::Routine MailboxSoundReactions::PlayCollectSoundAfterDelay(Engine::Ref<VisualBoard> board) {
    co_yield Fibers::FiberHelper::Wait(collectSoundStartDelay);
    // Tested after each wait and not just once, since the board can go away between the two
    // sounds.
    if (board) PlaySound(collectSoundStart);
    co_yield Fibers::FiberHelper::Wait(collectSoundEndDelay);
    if (board) PlaySound(collectSoundEnd);
}

Fibers::Routine MailboxSoundReactions::PlayDestroySound(Engine::Ref<VisualBoard> board) {
    co_yield Fibers::FiberHelper::Wait(destroyParticleSoundDelay);
    if (board) PlaySound(destroySound);
}

// Called on each binding by MailboxVisual. Routines left from the former piece are ended and its
// subscription dropped before the new one is made, so an old death cannot spawn particles for the
// new piece.
void MailboxVisualParticlesEffects::Initialize(VisualPiece& visualPiece) {
    routines_.Terminate();
    visualPiece_ = &visualPiece;
    deathStarted_.Reset();
    if (IPiece* piece = visualPiece.Piece())
        deathStarted_ = piece->DeathSequenceStarted().Subscribe([this] {
            VisualPiece* view = visualPiece_.get();
            // Board, position and layer are read now and handed over by value, because by the end
            // of the delay this view may be off the board or serving another piece.
            routines_.Start(PlayDestroyParticles(
                Engine::Ref<VisualBoard>(view != nullptr ? view->GetVisualBoard() : nullptr),
                destroyParticleEffect, transform()->localPosition(), gameObject()->layer(),
                destroyParticleEffectDelay));
        });
    routines_.Start(InitializePoolAfterDelay());
}

// Only stops listening. A destroy routine already waiting goes on, so the particles still appear
// after the mailbox is disabled; OnDestroy or the next Initialize ends it.
void MailboxVisualParticlesEffects::OnDisable() {
    deathStarted_.Reset();
}

void MailboxVisualParticlesEffects::SpawnEffectInstance(bool shouldPlayParticles) {
    VisualPiece* view = visualPiece_.get();
    VisualBoard* board = view != nullptr ? view->GetVisualBoard() : nullptr;
    if (destroyParticleEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstance(*destroyParticleEffect, transform()->localPosition(),
                                              gameObject()->layer(), [](BoardEffect&) {},
                                              {shouldPlayParticles});
}

Fibers::Routine MailboxVisualParticlesEffects::InitializePoolAfterDelay() {
    // Yields once before the silent spawn, so the board and its pool are looked up after the
    // binding has finished, not in the middle of it.
    co_yield nullptr;
    SpawnEffectInstance(false);
}

Fibers::Routine MailboxVisualParticlesEffects::PlayDestroyParticles(Engine::Ref<VisualBoard> board,
                                                                    const Engine::GameObject* effect,
                                                                    Engine::Vector3 at, int layer,
                                                                    float delay) {
    // The board is held by a Ref and looked up again after the wait, but the effect is a plain
    // pointer, so its template must outlive the delay.
    co_yield Fibers::FiberHelper::Wait(delay);
    VisualBoard* live = board.get();
    if (effect == nullptr || live == nullptr || live->EffectsPool() == nullptr) co_return;
    live->EffectsPool()->SpawnEffectInstance(*effect, at, layer, [](BoardEffect&) {}, {true});
}

Fibers::Routine MailboxBoardParticleEffect::AnimationLogic(const EffectParameters& parameters) {
    // The pointer form of any_cast gives null for another type where the reference form would
    // throw. No parameters, a first one that is not a bool, and false thus all take the silent
    // path; only {true} plays.
    const bool* play = !parameters.empty() ? std::any_cast<bool>(&parameters.front()) : nullptr;
    if (play != nullptr && *play) {
        co_yield PlayParticles();
        co_return;
    }
    co_yield nullptr;
}

void MailboxVisual::OnInitialized() {
    VisualPiece* view = GetVisualPiece();
    Own(view->Piece()->WasHit().Subscribe([this](const HitInfo&) {
        animFiber_.Terminate();
        animFiber_.Start(AnimatePieceHit());
    }));
    if (auto* sounds = gameObject()->GetComponent<MailboxSoundReactions>()) sounds->Initialize(*view);
    if (auto* particles = gameObject()->GetComponent<MailboxVisualParticlesEffects>())
        particles->Initialize(*view);
    // Ends whatever the former piece left running, before the skeleton is tested, so a view
    // without a skeleton does not keep an old animation either.
    animFiber_.Terminate();
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    skeleton->AnimationState().ClearTracks();
    // Poses the skeleton on the first frame of the hit animation before switching it off, so this
    // is the picture it rests on.
    SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, hitAnimation, 0.0f);
    animFiber_.Start(SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false));
}

// Enables the skeleton, plays the hit once and disables it again. The fiber is manual and moves on
// only when Update steps it. A new hit may end this run before the last step; the skeleton then
// stays enabled, and the new run takes it from there.
Fibers::Routine MailboxVisual::AnimatePieceHit() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, hitAnimation, false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

void FruitsBasketElementView::SetLeafEnabled(bool enabled) {
    if (Engine::SpriteRenderer* leaf = leafSprite.get()) leaf->SetEnabled(enabled);
}

void FruitsBasketElementView::CopyTo(FruitsBasketElementView& view) const {
    Engine::Transform* to = view.transform();
    const Engine::Vector3 from = transform()->position();
    to->SetPosition({from.x, from.y, to->position().z});
    to->SetRotation(transform()->rotation());
    to->SetLocalScale(transform()->localScale());
    if (Engine::SpriteRenderer* leaf = leafSprite.get()) {
        Engine::Transform* t = leaf->transform();
        const Engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, p.y, leafDepthValue});
    }
}

void VisualFruitsBasket::OnInitialized() {
    if (KorvaneModules::Tweening::Tweener* shake = shakeTweener.get()) shake->Reset();
    state_ = GetVisualPiece()->Piece()->GetState<TwoStageItemsContainerState>();
    // Without a container state nothing is subscribed, and lid and fruits stay as they were.
    if (state_ == nullptr) return;
    Own(state_->ContainerOpened().Subscribe([this] { OnContainerOpened(); }));
    Own(state_->ItemRemoved().Subscribe([this] { OnItemRemoved(); }));
    // Read from the state and not assumed closed, since the container may already be open when the
    // view is bound.
    SetLidActive(!state_->IsOpen());
    UpdateHealth();
}

void VisualFruitsBasket::SetLidActive(bool active) {
    if (VisualSprite* lid = lidSprite.get()) lid->gameObject()->SetActive(active);
    if (Engine::Transform* fruits = itemsContainer.get()) fruits->gameObject()->SetActive(!active);
}

// Shows the first `left` fruits: with 2 left, elements 0 and 1 are on and element 2 is off. No
// state counts as 0 and hides them all. Leaves are switched off on every call.
void VisualFruitsBasket::UpdateHealth() {
    const std::int32_t left = state_ != nullptr ? state_->HitPoints() : 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        FruitsBasketElementView* fruit = elements[i].get();
        if (fruit == nullptr) continue;
        fruit->gameObject()->SetActive(static_cast<std::int32_t>(i) < left);
        fruit->SetLeafEnabled(false);
    }
}

void VisualFruitsBasket::SpawnEffect(const Engine::GameObject* effect, float lowestZ) {
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = transform()->localPosition();
    // `lowestZ` is the greatest z the effect can get. It goes 1 below the basket's z or to that
    // limit, whichever is smaller: with a limit of -10, a basket at 0 gives -10 and one at -12
    // gives -13.
    board->EffectsPool()->SpawnEffectInstance(*effect, {p.x, p.y, std::min(p.z - 1.0f, lowestZ)},
                                              gameObject()->layer(), nullptr, {});
}

void VisualFruitsBasket::OnContainerOpened() {
    SetLidActive(false);
    if (KorvaneModules::Tweening::Tweener* shake = shakeTweener.get()) shake->Play();
    SpawnEffect(lidBreakEffect, -10.0f);
}

void VisualFruitsBasket::OnItemRemoved() {
    UpdateHealth();
    if (KorvaneModules::Tweening::Tweener* shake = shakeTweener.get()) shake->Play();
    // Each fruit shakes the basket, but the box breaks only with the last one.
    if (state_ != nullptr && state_->HitPoints() == 0) SpawnEffect(boxBreakEffect, -1.0f);
}

void VisualFruitsBasket::Customize(VisualAnimatingGoalPiece& visualGoalPiece) {
    // The hit points left are also the index of the fruit just taken: going from 3 to 2, the
    // flying piece starts at element 2, the third fruit. This holds only if the state has counted
    // the removal before this call. A missing state gives -1 and a still full basket gives 3; both
    // fail the range test and leave the flying piece where it is.
    const std::int32_t taken = state_ != nullptr ? state_->HitPoints() : -1;
    if (taken < 0 || static_cast<std::size_t>(taken) >= elements.size()) return;
    const FruitsBasketElementView* fruit = elements[static_cast<std::size_t>(taken)].get();
    if (fruit == nullptr) return;
    Engine::Transform* flying = visualGoalPiece.transform();
    const Engine::Vector3 at = fruit->transform()->position();
    // Takes only x and y, so the flying piece keeps its own depth.
    flying->SetPosition({at.x, at.y, flying->position().z});
}

void VisualFruitsBasketSFX::OnInitialized() {
    state_ = GetVisualPiece()->Piece()->GetState<TwoStageItemsContainerState>();
    if (state_ == nullptr) return;
    Own(state_->ContainerOpened().Subscribe([this] { Play(lidBreakSoundEffect); }));
    Own(state_->ItemRemoved().Subscribe([this] {
        PlayHealthSoundEffect(state_->HitPoints());
        Play(appleCollectSoundEffect);
    }));
}

void VisualFruitsBasketSFX::Play(const SoundAsset& sound) {
    VisualBoard* board = GetVisualBoard();
    if (sound != nullptr && board != nullptr) board->SoundPlayer().Play(sound);
}

// The loop does not stop at a match: overlapping ranges would all sound, and a count outside every
// range is silent.
void VisualFruitsBasketSFX::PlayHealthSoundEffect(std::int32_t health) {
    // Each entry is a range of the hit points left, both ends included.
    for (const HealthSoundEffect& entry : healthSoundEffects)
        if (entry.MinHealth() <= health && health <= entry.MaxHealth()) Play(entry.SoundEffect());
}

} // namespace BoardEngine
