/*
 * Drives a generator's skeleton, its effects and the bubbles it sends to the pieces it creates.
 * OnInitialized subscribes to the piece, its state and the board, and those events start fibers of
 * two kinds. Skeleton fibers live in fiberRunner_, move only when Update steps them and stop on
 * disable; bubble fibers run apart from it and last until StopRoutines. A created piece is hidden
 * at once, its bubble waits, flies and fades, and the piece shows again when it is no longer busy.
 */
#include "board/visuals/bubble_generator/VisualBubbleGenerator.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Sets the layer on the object and then on its whole subtree by recursion, because a bubble's
// sprite sits on a child and not on the root.
void SetLayerInChildren(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    Engine::Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i)
        SetLayerInChildren(*t->GetChild(i)->gameObject(), layer);
}

} // namespace

// Finished fibers stay in the vector until the next StartBubbleRoutine or StopRoutines, so its
// size would count too many. With three stored and two terminated this gives 1.
std::size_t VisualBubbleGenerator1Hp::BubbleRoutines() const {
    return static_cast<std::size_t>(std::count_if(bubbleFibers_.begin(), bubbleFibers_.end(),
                                                  [](const auto& fiber) { return !fiber->IsTerminated(); }));
}

void VisualBubbleGenerator1Hp::OnInitialized() {
    // The former binding's routines end with it: no bubble flies for another piece.
    StopRoutines();
    VisualPiece* view = GetVisualPiece();
    IPiece* piece = view->Piece();
    VisualBoard* board = GetVisualBoard();
    // Stays null without a board, in which case DelaySpawnBubblesRoutine ends before it makes a
    // bubble.
    visualFlyingObjectSystem_ = board != nullptr ? board->GetComponent<VisualFlyingObjectSystem>() : nullptr;
    state_ = piece->GetState<LayerHittableSpawnerState>();
    if (state_ != nullptr)
        Own(state_->CreatedPiecesChanged().Subscribe(
            [this](const std::vector<IPiece*>& created) { OnCreatedPiecesChanged(created); }));
    Own(view->Landed.Subscribe([this] { PlayAnimationAndReturnToIdle(dropAnimation); }));
    if (board != nullptr && board->Board() != nullptr && board->Board()->Attacking() != nullptr)
        Own(board->Board()->Attacking()->CellAttacked().Subscribe(
            [this](const CellAttackInfo& attack) { OnCellAttacked(attack); }));
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
    // Cleared before UpdateIdleAnimations starts, whose loop tests it: a view bound again after a
    // hit would otherwise never idle.
    wasHitted_ = false;
    // Poses the skeleton right away, as the idle loop begins with a wait.
    fiberRunner_.Run(PlayStaticIdle());
    if (board == nullptr || !board->ShouldDisablePieceIdleAnimations())
        fiberRunner_.Run(UpdateIdleAnimations());
}

void VisualBubbleGenerator1Hp::Update() {
    fiberRunner_.Step();
}

void VisualBubbleGenerator1Hp::StopRoutines() {
    fiberRunner_.Terminate();
    // Terminating runs each bubble's exit handler, which takes the bubble away.
    for (const auto& fiber : bubbleFibers_)
        fiber->Terminate();
    bubbleFibers_.clear();
    // Bubbles still in flight land for no one.
    for (const Engine::Ref<Engine::GameObject>& flying : flyingBubbles_)
        if (Engine::GameObject* bubble = flying.get()) Engine::Object::Destroy(bubble);
    flyingBubbles_.clear();
    // Drops the only strong reference to the old token, so the weak copies held by earlier landing
    // callbacks expire.
    binding_ = std::make_shared<int>(0);
}

// Removes finished fibers first so the vector doesn't grow with each bubble. The unique_ptr keeps
// a running fiber at its address when the vector reallocates.
void VisualBubbleGenerator1Hp::StartBubbleRoutine(Fibers::Routine routine) {
    std::erase_if(bubbleFibers_, [](const auto& fiber) { return fiber->IsTerminated(); });
    // An Update fiber takes its first step as it starts.
    bubbleFibers_.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    bubbleFibers_.back()->Start(std::move(routine));
}

void VisualBubbleGenerator1Hp::SpawnEffect(const Engine::GameObject* effect) {
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = transform()->localPosition();
    // The depth is at least one below the view's own and never above -1: z = 0 gives -1, z = -3
    // gives -4, and z = 2 gives -1.
    board->EffectsPool()->SpawnEffectInstance(*effect, {p.x, p.y, std::min(p.z - 1.0f, -1.0f)},
                                              gameObject()->layer(), nullptr, {});
}

void VisualBubbleGenerator1Hp::OnWasHit() {
    SpawnEffect(clearEffect);
    // Ends the idle loop at its next check; it doesn't cut short a cycle already under way.
    wasHitted_ = true;
}

void VisualBubbleGenerator1Hp::OnCellAttacked(const CellAttackInfo& attack) {
    const IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    // The board announces attacks on other cells too, so only one at this piece's own coordinate
    // passes. A piece without a cell ignores them.
    if (piece == nullptr || piece->Cell() == nullptr || piece->Cell()->coord() != attack.at) return;
    PlayAnimationAndReturnToIdle(dropAnimation);
}

void VisualBubbleGenerator1Hp::PlayAnimationAndReturnToIdle(const std::string& animationName) {
    fiberRunner_.Run(PlayAnimationAndReturnToIdleRoutine(animationName));
}

void VisualBubbleGenerator1Hp::OnCreatedPiecesChanged(const std::vector<IPiece*>& createdPieces) {
    VisualBoard* board = GetVisualBoard();
    if (createdPieces.empty() || board == nullptr) return;
    for (IPiece* created : createdPieces) {
        VisualPiece* view = created != nullptr ? board->GetVisualPiece(created) : nullptr;
        // Pieces without a view or a hider are skipped here but stay in the list for the launch
        // routine, which looks up the views again.
        if (view == nullptr) continue;
        Engine::Ref<VisualPieceHider> hider = view->gameObject()->GetComponent<VisualPieceHider>();
        if (hider == nullptr) continue;
        hider->Hide();
        // Kept with the new piece, not with this binding: the generator usually leaves the board
        // (and its view the binding) before the logic lets the pieces it made go.
        created->Busyness()
            .BusyStateChanged()
            .Subscribe([created, hider] {
                // The event comes for changes of the busy state, and only the one that leaves the
                // piece free reveals it.
                if (created->Busyness().IsBusy()) return;
                // The hider is held through a Ref and asked for again, since the new piece's view
                // may be gone by then.
                if (VisualPieceHider* shown = hider.get()) shown->Show();
            })
            .Detach();
    }
    // The start position is read now, because the generator's view may already be let go when the
    // launch delay ends.
    StartBubbleRoutine(DelaySpawnBubblesRoutine(createdPieces, transform()->position()));
}

// Rests on the first frame of the idle animation (time 0), then disables the skeleton.
Fibers::Routine VisualBubbleGenerator1Hp::PlayStaticIdle() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, idleAnimation, 0.0f);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualBubbleGenerator1Hp::UpdateIdleAnimations() {
    KorvaneModules::Random::EngineRandom random;
    // The flag is tested once per round, so a hit during the wait still lets that round's idle
    // play unless the runner is terminated first.
    while (!wasHitted_) {
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(minIdleInterval, maxIdleInterval));
        co_yield PlayIdleAnimation();
        co_yield PlayStaticIdle();
        // Gives up a step each round, so the loop can't spin in place when there is no skeleton
        // and the inner routines end at once.
        co_yield nullptr;
    }
}

Fibers::Routine VisualBubbleGenerator1Hp::PlayIdleAnimation() {
    // Comes before the skeleton check, so a generator without a skeleton still shows its idle
    // effect.
    SpawnEffect(idleEffect);
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, idleAnimation, false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

// Takes the name by value: the coroutine outlives the call that starts it, and a reference could
// dangle after the first suspension.
Fibers::Routine VisualBubbleGenerator1Hp::PlayAnimationAndReturnToIdleRoutine(std::string animationName) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animationName, false);
    // Waits for the length of the entry, or not at all if the animation gave none, before going
    // back to the resting pose.
    co_yield Fibers::FiberHelper::Wait(entry != nullptr ? entry->AnimationEnd() : 0.0f);
    SpineBoardUtils::SetEnabledState(*skeleton, false, false);
    co_yield PlayStaticIdle();
}

// The list and the start point are copies kept in the coroutine frame, as the caller's own are
// gone once the delay begins.
Fibers::Routine VisualBubbleGenerator1Hp::DelaySpawnBubblesRoutine(std::vector<IPiece*> createdPieces,
                                                                   Engine::Vector3 from) {
    // Layer and board are taken before the wait, while the view still belongs to this generator.
    // The board is held as a Ref and checked again afterwards.
    const int layer = gameObject()->layer();
    const Engine::Ref<VisualBoard> visualBoard(GetVisualBoard());
    co_yield Fibers::FiberHelper::Wait(bubbleLaunchDelay);
    VisualBoard* board = visualBoard.get();
    if (board == nullptr || bubbleTemplate == nullptr || visualFlyingObjectSystem_ == nullptr) co_return;
    for (IPiece* created : createdPieces) {
        VisualPiece* view = created != nullptr ? board->GetVisualPiece(created) : nullptr;
        if (view == nullptr) continue;
        // Read at launch and not at creation, so the bubble aims at where the piece's view is
        // after the delay.
        const Engine::Vector3 to = view->transform()->position();
        // Parented to the board and not to the generator, so a bubble doesn't vanish with the
        // generator's view.
        Engine::GameObject* bubble = Engine::Object::Instantiate(*bubbleTemplate, board->transform());
        SetLayerInChildren(*bubble, layer);
        auto* flying = bubble->GetComponent<FlyingObject>();
        if (flying == nullptr) {
            Engine::Object::Destroy(bubble);
            continue;
        }
        Engine::Ref<Engine::GameObject> flown = bubble;
        // Recorded before the flight starts, so the landing callback finds its entry to erase.
        flyingBubbles_.push_back(flown);
        // Must be weak: a strong copy in the callback would keep the token alive and it would
        // never expire.
        std::weak_ptr<int> binding = binding_;
        visualFlyingObjectSystem_->SpawnFlyingObject(
            *flying, from, to,
            [this, flown, binding](FlyingObject&) {
                // Has to come before any use of this, which may already be destroyed or bound to
                // another piece.
                if (binding.expired()) return;
                std::erase(flyingBubbles_, flown);
                // From here the fade routine's exit handler takes over the bubble's removal from
                // flyingBubbles_.
                StartBubbleRoutine(FadeOutBubble(flown));
            },
            flyingObjectConfiguration);
    }
}

Fibers::Routine VisualBubbleGenerator1Hp::FadeOutBubble(Engine::Ref<Engine::GameObject> bubble) {
    // Registered before anything else, so the bubble is destroyed however the routine ends: faded
    // out, without a sprite, or terminated midway.
    co_yield Fibers::Fiber::OnExit{[bubble] {
        if (Engine::GameObject* left = bubble.get()) Engine::Object::Destroy(left);
    }};
    Engine::GameObject* object = bubble.get();
    VisualSprite* sprite = object != nullptr ? object->GetComponentInChildren<VisualSprite>(true) : nullptr;
    // The bubble is checked at each step before its sprite is touched, since it may be destroyed
    // between steps. At speed 3.5 and a frame time of 0.1 the alpha drops by 0.35, so a full
    // sprite goes 1, 0.65, 0.3 and is done on the third step.
    while (sprite != nullptr && bubble.get() != nullptr && sprite->Alpha() > 0.0f) {
        sprite->SetAlpha(sprite->Alpha() - Engine::Time::deltaTime() * flyingObjectFadeSpeed);
        co_yield nullptr;
    }
}

} // namespace BoardEngine
