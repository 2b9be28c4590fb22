/*
 * Shows what happens on screen when power pieces merge. Each combo view reads the cluster when its
 * combo starts and then plays the result in a fiber routine, RunVisualCombo. For a bomb pair, a
 * bomb with rockets and a rocket pair, the start handler also caches views and orientation for the
 * routine and writes the merge animation's length into the combo's input. A carried activation
 * skips those merge animations. The super magic and propeller carry routines hold the combo weakly
 * while they wait, so its expiry ends the wait.
 */
#include "board/visuals/combos/PowerComboVisuals.h"

#include "board/engine/pieces/IPiece.h"
#include "board/rules/combos/CarriedComboEventInfo.h"
#include "board/rules/combos/PropellerCarryPayload.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/power_pieces/VisualBomb.h"
#include "board/visuals/power_pieces/VisualMagic.h"
#include "board/visuals/power_pieces/VisualRocket.h"
#include "board/visuals/seeker_view/SeekerViews.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <optional>

namespace BoardEngine {

namespace {

// The coordinates of a combo's pieces in the order the cluster lists them (the order the map was
// filled in).
std::vector<Coord> ClusterCoords(const ComboLogicInput& input) {
    std::vector<Coord> coords;
    for (IPiece* piece : input.Cluster) {
        const auto found = input.PieceCoords.find(piece);
        // A piece without a recorded coordinate is left out, so the result can be shorter than the
        // cluster. Callers check the size before they compare the first two entries.
        if (found != input.PieceCoords.end()) coords.push_back(found->second);
    }
    return coords;
}

// Goes from a piece to its view and from there to a component on the view's object. A null piece
// or a piece without a view gives null, so cluster entries can be passed in unchecked, and callers
// test the result.
template <class C> C* ComponentOfView(VisualBoard& visualBoard, IPiece* piece) {
    VisualPiece* view = piece != nullptr ? visualBoard.GetVisualPiece(piece) : nullptr;
    return view != nullptr ? view->gameObject()->GetComponent<C>() : nullptr;
}

// Finds the VisualPiece that sits on the same game object as the given component; callers test the
// result for null before moving the view.
VisualPiece* ViewOf(const Engine::Component& component) {
    return component.gameObject()->GetComponent<VisualPiece>();
}

} // namespace

void PlaceViewAt(VisualBoard& visualBoard, VisualPiece& view, Coord at, bool stopMomentum) {
    const Engine::Vector2 world =
        visualBoard.BoardPosToWorldPos({static_cast<float>(at.x), static_cast<float>(at.y)});
    // Only x and y come from the board position. The current z is written back so that the view
    // keeps its drawing depth.
    Engine::Transform* t = view.transform();
    t->SetPosition({world.x, world.y, t->position().z});
    // With stopMomentum the velocity and offset left over from earlier movement are zeroed.
    // Without it, or when the view has no positioning strategy, only the position changes.
    if (!stopMomentum || view.PositioningStrategy() == nullptr) return;
    view.PositioningStrategy()->Momentum().velocity = {};
    view.PositioningStrategy()->Momentum().offset = {};
}

// ---- bomb and bomb ----------------------------------------------------------------------------

bool VisualBombToBomb::GetBombLineOrientation(const BombToBomb& combo) {
    const std::vector<Coord> coords = combo.Input() ? ClusterCoords(*combo.Input()) : std::vector<Coord>{};
    // With fewer than two known coordinates there is no line to measure, and the pair counts as
    // vertical.
    if (coords.size() < 2) return true;
    // Equal x means one bomb stands above the other: (3,4) and (3,5) give true, while (3,4) and
    // (4,4) give false.
    return coords[0].x == coords[1].x;
}

// The view, the orientation and the duration are settled before the base class handles the start,
// because RunVisualCombo reads the cached values and does not look them up again.
void VisualBombToBomb::ComboStarted(const ComboEventInfo& info) {
    if (auto logic = std::dynamic_pointer_cast<BombToBomb>(info.Logic)) {
        cachedVisualBomb_ = ComponentOfView<VisualBomb>(*GetVisualBoard(), logic->GetActivePiece());
        // A carried activation has no merge, so its input gets no duration. The cached orientation
        // then keeps its earlier value, which RunVisualCombo does not read on that path.
        if (info.Input != nullptr && !info.Input->IsCarriedActivation() && cachedVisualBomb_ != nullptr) {
            cachedIsVerticalLine_ = GetBombLineOrientation(*logic);
            info.Input->SetMergeAnimationDuration(
                cachedVisualBomb_->GetBombBombMergeAnimDuration(cachedIsVerticalLine_));
        }
    }
    VisualCombo::ComboStarted(info);
}

Fibers::Routine VisualBombToBomb::RunVisualCombo(std::shared_ptr<BombToBomb> combo) {
    VisualBomb* bomb = cachedVisualBomb_;
    if (bomb == nullptr) co_return;
    // The common finish: the end effect plays and the bomb is hidden. It reads the cached member
    // at the moment it is called, so a cleared cache makes it do nothing.
    const auto end = [this] {
        if (cachedVisualBomb_ == nullptr) return;
        if (VisualBombEffects* effects = cachedVisualBomb_->BombEffects())
            effects->PlayComboEndAnimationEffect();
        cachedVisualBomb_->HidePiece();
    };
    // A carried bomb pair goes straight to the finish without being moved or animated.
    if (combo->Input() != nullptr && combo->Input()->IsCarriedActivation()) {
        end();
        co_return;
    }
    // The bomb is put on the origin cell with its momentum cleared before the merge starts, so the
    // animation begins from rest.
    if (VisualPiece* view = ViewOf(*bomb)) PlaceViewAt(*GetVisualBoard(), *view, combo->Origin(), true);
    bomb->AdjustSpineLocalZ(-15.0f);
    const std::string name = bomb->GetBombBombMergeAnimName(cachedIsVerticalLine_);
    const float raw = bomb->GetBombBombMergeRawDuration(cachedIsVerticalLine_);
    // An empty name means there is no merge animation to play for this orientation. The finish
    // still has to run here, or the bomb would stay visible.
    if (name.empty()) {
        end();
        co_return;
    }
    if (VisualBombEffects* effects = bomb->BombEffects()) effects->PlayMergeSpinEffect();
    bomb->SetMergeFusesActive(true);
    // A positive lead time starts the end effect before the merge is over. With a length of 1.2
    // and a lead of 0.3, the effect plays at 0.9 and the bomb is hidden at 1.2. If the lead is
    // longer than the animation, say 0.5 against 0.4, the first wait is clamped to 0, the effect
    // starts at once and the bomb is hidden at 0.5.
    if (comboEndEffectLeadTime > 0.0f) {
        const float length = bomb->StartMergeAnimation(name, raw);
        co_yield Fibers::FiberHelper::Wait(std::max(0.0f, length - comboEndEffectLeadTime));
        if (cachedVisualBomb_ != nullptr)
            if (VisualBombEffects* effects = cachedVisualBomb_->BombEffects())
                effects->PlayComboEndAnimationEffect();
        co_yield Fibers::FiberHelper::Wait(comboEndEffectLeadTime);
        if (cachedVisualBomb_ != nullptr) cachedVisualBomb_->HidePiece();
        co_return;
    }
    // Without a lead time the routine waits for the whole animation, and the end effect and the
    // hiding then happen together.
    co_yield bomb->PlayMergeAnimation(name, raw);
    end();
}

// ---- bomb and rockets -------------------------------------------------------------------------

void VisualBombToRocket::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    VisualCombo::Initialize(gameBoard, visualBoard);
    // A line of heads fires at once: made now, they come from the pool in play.
    if (IVisualBoardPool* pool = visualBoard.EffectsPool()) {
        pool->PrewarmEffect(mergeEffectTemplate, 1);
        pool->PrewarmEffect(rocketBodyTemplate, 1);
        pool->PrewarmEffect(rocketHeadTemplate, rocketHeadPrewarmCount);
    }
}

void VisualBombToRocket::ComboStarted(const ComboEventInfo& info) {
    auto logic = std::dynamic_pointer_cast<BombToRocket>(info.Logic);
    if (logic == nullptr || info.Input == nullptr) return;
    // One object serves combo after combo. Without this reset, rockets of the previous combo would
    // stay at the front of the list and decide the next merge animation.
    cachedBomb_ = nullptr;
    cachedRocketStates_.clear();
    const ComboLogicInput& input = *info.Input;
    // The bomb's cell has to be known before the loop below, since each rocket's orientation is
    // measured against it. It stays at (0,0) when the cluster has no bomb with a recorded
    // coordinate.
    Coord bombAt{0, 0};
    if (IPiece* bombPiece = input.FindPieceInClusterHaving<Bomb>())
        if (const auto found = input.PieceCoords.find(bombPiece); found != input.PieceCoords.end())
            bombAt = found->second;
    for (IPiece* piece : input.Cluster) {
        // A piece whose view has a VisualBomb is taken as the bomb and skipped as a rocket. If
        // there are several, the last one in cluster order is kept.
        if (auto* bomb = ComponentOfView<VisualBomb>(*GetVisualBoard(), piece)) {
            cachedBomb_ = bomb;
            continue;
        }
        // A rocket is recognised by its line attack state. It is stored with its direction and
        // with whether it shares the bomb's column: for a bomb at (4,2), a rocket at (4,3) gives
        // true and one at (5,2) gives false. Pieces without the state or without a coordinate are
        // dropped.
        const auto* line = piece != nullptr ? piece->GetState<LineAttackFormation::State>() : nullptr;
        const auto found = input.PieceCoords.find(piece);
        if (line != nullptr && found != input.PieceCoords.end())
            cachedRocketStates_.emplace_back(line->GetDirection(), bombAt.x == found->second.x);
    }
    // However many rockets there are, the first one stored decides the duration. RunVisualCombo
    // picks its animation from the same front entry, so the two must keep using the same one.
    if (!input.IsCarriedActivation() && cachedBomb_ != nullptr && !cachedRocketStates_.empty()) {
        const auto [direction, isVertical] = cachedRocketStates_.front();
        info.Input->SetMergeAnimationDuration(
            cachedBomb_->GetBombRocketMergeAnimDuration(isVertical, direction));
    }
    // The base handler is not called; this method starts the routine itself. Only a single rocket
    // gets its sounds here.
    if (info.Type == ComboType::BombRocket) {
        PlaySounds(soundActivationHelper);
        Runner().Run(RunVisualCombo(logic), false);
    } else if (info.Type == ComboType::BombRockets) {
        // The same routine runs for several rockets, but without sounds, since VisualBombToRockets
        // responds to this type as well.
        Runner().Run(RunVisualCombo(logic), false);
    }
}

Fibers::Routine VisualBombToRocket::RunVisualCombo(std::shared_ptr<BombToRocket> combo) {
    // The shared pointer stays in the routine's frame until the end, which keeps the raw pointer
    // handed to the rocket run below valid while the rockets fly.
    std::shared_ptr<ActiveRocketState> state = combo->GetActiveRocketState();
    const ComboLogicInput* input = combo->Input().get();
    const Coord origin = input != nullptr ? input->Origin : Coord{0, 0};
    // Only the bomb's merge animation depends on this test. A carried activation, or a cluster
    // without a bomb view or a rocket, still gets the merge effect and the rockets.
    if (input != nullptr && !input->IsCarriedActivation() && cachedBomb_ != nullptr &&
        !cachedRocketStates_.empty()) {
        VisualBomb* bomb = cachedBomb_;
        const auto [direction, isVertical] = cachedRocketStates_.front();
        // Unlike in the bomb pair, the bomb's momentum is left as it is here.
        if (VisualPiece* view = ViewOf(*bomb)) PlaceViewAt(*GetVisualBoard(), *view, origin, false);
        bomb->AdjustSpineLocalZ(-20.0f);
        const std::string name = bomb->GetBombRocketMergeAnimName(isVertical, direction);
        const float raw = bomb->GetBombRocketMergeRawDuration(isVertical, direction);
        // Without an animation name the routine goes straight on to the effect and the rockets.
        if (!name.empty()) {
            if (VisualBombEffects* effects = bomb->BombEffects()) effects->PlayMergeSpinEffect();
            co_yield bomb->PlayMergeAnimation(name, raw);
        }
    }
    IVisualBoardPool* pool = GetVisualBoard()->EffectsPool();
    // Spawned after the merge animation has been waited for and before the rockets start, at the
    // combo's origin cell with depth 0. It needs both a template and a pool; the rockets are run
    // either way.
    if (mergeEffectTemplate != nullptr && pool != nullptr)
        pool->SpawnEffectInstance(*mergeEffectTemplate,
                                  {static_cast<float>(origin.x), static_cast<float>(origin.y), 0.0f},
                                  gameObject()->layer(), nullptr, {});
    co_yield VisualRocketUtility::Run(state.get(), pool, rocketBodyTemplate, rocketHeadTemplate,
                                      gameObject()->layer(), 0.0f);
}

void VisualBombToRockets::ComboStarted(const ComboEventInfo& info) {
    // Both rocket views receive BombToRocket logic, so the event type is what tells them apart. A
    // single rocket is ignored here because VisualBombToRocket already plays its sounds.
    if (info.Type == ComboType::BombRockets) VisualCombo::ComboStarted(info);
}

Fibers::Routine VisualBombToRockets::RunVisualCombo(std::shared_ptr<BombToRocket>) {
    // Makes this a coroutine that finishes at once, so there is a routine to run but nothing to
    // draw.
    co_return;
}

// ---- rocket and rocket ------------------------------------------------------------------------

void VisualRocketToRocket::ComboStarted(const ComboEventInfo& info) {
    // The merge is prepared before the base class handles the start, since RunVisualCombo depends
    // on the cached rockets. A carried activation leaves the caches untouched, and the routine
    // returns before it reads them.
    if (auto logic = std::dynamic_pointer_cast<RocketToRocket>(info.Logic))
        if (logic->Input() != nullptr && !logic->Input()->IsCarriedActivation()) PrepareMergeVisual(*logic);
    VisualCombo::ComboStarted(info);
}

// Gathers the rocket views, works out orientation and directions, and publishes the resulting
// duration to the logic side.
void VisualRocketToRocket::PrepareMergeVisual(RocketToRocket& combo) {
    const ComboLogicInput& input = *combo.Input();
    cachedVisuals_.clear();
    for (IPiece* piece : input.Cluster)
        if (auto* rocket = ComponentOfView<VisualRocket>(*GetVisualBoard(), piece))
            cachedVisuals_.push_back(rocket);
    const std::vector<Coord> coords = ClusterCoords(input);
    // Two rockets at (2,6) and (2,7) are vertical. With fewer than two known coordinates the
    // answer is horizontal, the opposite of the default for a bomb pair.
    cachedIsVerticalLine_ = coords.size() > 1 && coords[0].x == coords[1].x;
    if (cachedVisuals_.empty()) return;
    // The first rocket that has a view performs the merge; the other one contributes only its
    // direction.
    VisualRocket* first = cachedVisuals_.front();
    // Falls back to the first rocket's own direction when no other piece in the cluster has a line
    // attack state.
    otherDir_ = first->RocketDirection();
    for (IPiece* piece : input.Cluster) {
        // The first rocket is known by its component rather than by its piece, so it is recognised
        // by looking the component up again. The direction is read from the piece itself, so a
        // second rocket without a view still counts.
        if (piece == nullptr || ComponentOfView<VisualRocket>(*GetVisualBoard(), piece) == first) continue;
        if (const auto* line = piece->GetState<LineAttackFormation::State>()) {
            otherDir_ = line->GetDirection();
            break;
        }
    }
    const float duration = first->GetRocketRocketMergeAnimDuration(cachedIsVerticalLine_, otherDir_);
    // The same duration goes into the input and, when there is one, into the active rocket state.
    // Change both together, or they will disagree on when the merge ends.
    combo.Input()->SetMergeAnimationDuration(duration);
    if (combo.GetActiveRocketState() != nullptr)
        combo.GetActiveRocketState()->PendingMergeDuration = duration;
}

Fibers::Routine VisualRocketToRocket::RunVisualCombo(std::shared_ptr<RocketToRocket> combo) {
    // The carried test comes first, so rockets cached by an earlier combo are not replayed for a
    // carried one.
    if ((combo->Input() != nullptr && combo->Input()->IsCarriedActivation()) || cachedVisuals_.empty())
        co_return;
    const Coord origin = combo->Input() != nullptr ? combo->Input()->Origin : Coord{0, 0};
    // Only the first rocket's merge is put in the list, so the parallel run waits for that one
    // animation.
    std::vector<Fibers::Routine> merges;
    merges.push_back(RunSingleRocketMerge(cachedVisuals_.front(), origin));
    co_yield Fibers::FiberHelper::RunParallel(std::move(merges));
}

Fibers::Routine VisualRocketToRocket::RunSingleRocketMerge(VisualRocket* rocket, Coord origin) {
    const std::string name = rocket->GetRocketRocketMergeAnimName(cachedIsVerticalLine_, otherDir_);
    // Returns before anything is touched, so without an animation the rocket stays where it is.
    if (name.empty()) co_return;
    Engine::Transform* t = rocket->transform();
    // The origin's coordinates are used directly as the local position, without the world
    // conversion of PlaceViewAt: cell (3,5) becomes local (3,5), and z is kept.
    t->SetLocalPosition({static_cast<float>(origin.x), static_cast<float>(origin.y), t->localPosition().z});
    if (VisualPiece* view = ViewOf(*rocket); view != nullptr && view->PositioningStrategy() != nullptr) {
        view->PositioningStrategy()->Momentum().velocity = {};
        view->PositioningStrategy()->Momentum().offset = {};
    }
    rocket->SetupMergeOrientation();
    rocket->SpawnSpinMergeEffect();
    co_yield rocket->PlayMergeAnimation(name);
}

// ---- magic combos -----------------------------------------------------------------------------

void VisualMagicToMagic::ComboStarted(const ComboEventInfo& info) {
    auto logic = std::dynamic_pointer_cast<MagicToMagic>(info.Logic);
    // Logic of another type is ignored. For a match this method plays the sounds and starts the
    // routine itself, without calling the base handler.
    if (logic == nullptr) return;
    PlaySounds(logic->IsSuperMagic() ? superMagicFlaskSoundActivationHelper : soundActivationHelper);
    Runner().Run(RunVisualCombo(logic), true);
}

void VisualMagicToMagic::StepFrame() {
    VisualCombo::StepFrame();
    // The first explosions run in a runner with a manual bucket, separate from the base class's
    // runner, so they are stepped here each frame.
    firstExplosions_.Step();
    superMagicFlaskSoundActivationHelper.Update();
}

void VisualMagicToMagic::SpawnAtOrigin(const Shown& shown, const Engine::GameObject& effect) {
    // Without a pool nothing is spawned.
    if (IVisualBoardPool* pool = GetVisualBoard()->EffectsPool())
        pool->SpawnEffectInstance(
            effect,
            {static_cast<float>(shown.origin.x), static_cast<float>(shown.origin.y), ComboEffectDepth},
            shown.layer, nullptr, {});
}

Fibers::Routine VisualMagicToMagic::RunVisualCombo(std::shared_ptr<MagicToMagic> combo) {
    // The data is shared because a super magic's first explosion runs in its own runner, beside
    // the flask routine, and may still be using it when that routine ends.
    auto shown = std::make_shared<Shown>();
    shown->combo = combo;
    shown->origin = combo->Input() != nullptr ? combo->Input()->Origin : Coord{0, 0};
    VisualPiece* activeView = GetVisualBoard()->GetVisualPiece(combo->ActivePiece());
    shown->visualA =
        activeView != nullptr ? activeView->gameObject()->GetComponent<BaseVisualMagic>() : nullptr;
    // The active piece alone carries the animation, so the other views in the cluster are switched
    // off. This comes before the check below, so they disappear even when the active view has no
    // magic component.
    for (IPiece* piece : combo->GetClusterPieces()) {
        if (piece == nullptr || piece == combo->ActivePiece()) continue;
        if (VisualPiece* view = GetVisualBoard()->GetVisualPiece(piece)) view->gameObject()->SetActive(false);
    }
    // A magic component can only have been found through the active view, so past this line
    // activeView is not null.
    if (shown->visualA == nullptr) co_return;
    activeView->gameObject()->SetName("MagicToMagic");
    Engine::Transform* t = activeView->transform();
    t->SetLocalPosition(
        {static_cast<float>(shown->origin.x), static_cast<float>(shown->origin.y), t->localPosition().z});
    if (activeView->PositioningStrategy() != nullptr) {
        activeView->PositioningStrategy()->Momentum().velocity = {};
        activeView->PositioningStrategy()->Momentum().offset = {};
    }
    shown->layer = activeView->gameObject()->layer();
    shown->visualA->StartMagicToMagicAnimation(*combo);
    // Read while the combo is still held, because the shared data has only a weak pointer to it.
    const bool super = combo->IsSuperMagic();
    // The routines hold the combo weakly, so that one ended is seen as ended.
    combo.reset();
    if (super)
        co_yield RunSuperMagicFlask(shown);
    else
        co_yield RunNormalMagicFlask(shown);
}

Fibers::Routine VisualMagicToMagic::RunNormalMagicFlask(std::shared_ptr<Shown> shown) {
    // Both parts start together, but the blast part waits for a charge to complete. The final
    // effect comes with the blast here, as a normal magic pair has just one explosion.
    co_yield Fibers::FiberHelper::RunParallel(
        PlayComboChargeEffect(shown, shown->visualA->MagicToMagicComboChargeEffect()),
        PlayBlastEffect(shown, {shown->visualA->MagicToMagicBlastEffect(),
                                shown->visualA->MagicToMagicComboFinalEffect()}));
}

Fibers::Routine VisualMagicToMagic::RunSuperMagicFlask(std::shared_ptr<Shown> shown) {
    // The first explosion is not waited for. With the default values its blast may hold on for up
    // to 5.0, while listening for the second attack already begins at 2.5.
    firstExplosions_.Run(PlaySuperMagicFirstExplosion(shown), true);
    co_yield Fibers::FiberHelper::Wait(secondExplosionListenDelay);
    // The combo may have ended during the delay, in which case there is nothing to listen to.
    auto combo = shown->combo.lock();
    if (combo == nullptr) co_return;
    bool attacked = false;
    // Subscribing only after the delay means that attacks started earlier are not counted as the
    // second one. The handler writes to a local of this coroutine, so the subscription is declared
    // after the flag and is destroyed before it.
    Engine::Subscription started = combo->StartedAttack().Subscribe([&attacked] { attacked = true; });
    // The strong reference must go before the loop. If it were kept, the weak pointer could not
    // expire and a combo without another attack would leave the routine waiting forever.
    combo.reset();
    // A combo that ends without another attack has no second explosion to wait for.
    while (!attacked && !shown->combo.expired())
        co_yield nullptr;
    if (attacked) co_yield PlaySuperMagicSecondExplosion(shown);
}

Fibers::Routine VisualMagicToMagic::PlaySuperMagicFirstExplosion(std::shared_ptr<Shown> shown) {
    // The final effect is left out here and saved for the second explosion.
    co_yield Fibers::FiberHelper::RunParallel(
        PlayComboChargeEffect(shown, shown->visualA->MagicToMagicComboChargeEffect()),
        PlayBlastEffect(shown, {shown->visualA->MagicToMagicBlastEffect()}));
}

Fibers::Routine VisualMagicToMagic::PlaySuperMagicSecondExplosion(std::shared_ptr<Shown> shown) {
    // Repeats the charge and the blast, now with the final effect. The blast part takes a fresh
    // count of completed charges, so it waits for a new one and not for the first.
    co_yield Fibers::FiberHelper::RunParallel(
        PlayComboChargeEffect(shown, shown->visualA->MagicToMagicComboChargeEffect()),
        PlayBlastEffect(shown, {shown->visualA->MagicToMagicBlastEffect(),
                                shown->visualA->MagicToMagicComboFinalEffect()}));
}

// Spawns the effect, if there is one, and finishes without waiting. It is a routine only so that
// it can be run in parallel with the blast.
Fibers::Routine VisualMagicToMagic::PlayComboChargeEffect(std::shared_ptr<Shown> shown,
                                                          const Engine::GameObject* effect) {
    if (effect != nullptr) SpawnAtOrigin(*shown, *effect);
    co_return;
}

// The effects are taken by value so that the list lives in the coroutine's frame during the wait;
// a reference to the callers' braced lists would dangle.
Fibers::Routine VisualMagicToMagic::PlayBlastEffect(std::shared_ptr<Shown> shown,
                                                    std::vector<const Engine::GameObject*> effects) {
    // Waits for the count to change from its value at the start: if 2 charges were complete, the
    // blast comes when the count reads 3.
    const int chargesAtStart = shown->visualA->ComboChargesCompleted();
    // Limits the wait, so the blast still appears when no charge completes. With 5.0 and frames of
    // 0.02 it gives up after about 250 frames.
    float timeLeft = blastEffectMaxWait;
    while (shown->visualA->ComboChargesCompleted() == chargesAtStart && timeLeft > 0.0f) {
        co_yield nullptr;
        timeLeft -= Engine::Time::deltaTime();
    }
    for (const Engine::GameObject* effect : effects)
        if (effect != nullptr) SpawnAtOrigin(*shown, *effect);
}

void VisualMagicToAny::ComboStarted(const ComboEventInfo& info) {
    auto logic = std::dynamic_pointer_cast<MagicToAny>(info.Logic);
    if (logic == nullptr) return;
    PlaySounds(logic->IsSuperMagic() ? superMagicFlaskSoundActivationHelper : soundActivationHelper);
    Runner().Run(RunVisualCombo(logic), true);
}

void VisualMagicToAny::StepFrame() {
    VisualCombo::StepFrame();
    // The super magic sound helper belongs to this class, so it is updated here in addition to the
    // base step.
    superMagicFlaskSoundActivationHelper.Update();
}

// Moves the magic's view to the combo's origin and ends at once; no merge animation is played or
// waited for here.
Fibers::Routine VisualMagicToAny::RunVisualCombo(std::shared_ptr<MagicToAny> combo) {
    if (combo->Input() == nullptr) co_return;
    // The magic is looked up by its component, so its place in the cluster does not matter.
    IPiece* magic = combo->Input()->FindPieceInClusterHaving<Magic>();
    VisualPiece* view = magic != nullptr ? GetVisualBoard()->GetVisualPiece(magic) : nullptr;
    if (view != nullptr) PlaceViewAt(*GetVisualBoard(), *view, combo->Input()->Origin, true);
    co_return;
}

// ---- propeller carry --------------------------------------------------------------------------

void VisualPropellerCarry::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    VisualCombo::Initialize(gameBoard, visualBoard);
    // Dropped first, so that initializing again for a board without a combo system does not leave
    // the old board's subscription in place.
    carriedComboActivated_ = {};
    if (auto* combos = gameBoard.GetSystem<PowerComboSystem>())
        carriedComboActivated_ = combos->CarriedComboActivated().Subscribe(
            [this](const CarriedComboEventInfo& info) { CarriedComboActivated(info); });
}

void VisualPropellerCarry::CleanUp() {
    VisualCombo::CleanUp();
    carriedComboActivated_ = {};
}

// The payload is hidden before the base class handles the start. A combo without a payload has
// nothing to hide.
void VisualPropellerCarry::ComboStarted(const ComboEventInfo& info) {
    if (auto logic = std::dynamic_pointer_cast<PropellerCarryCombo>(info.Logic); logic && logic->Payload())
        HidePayloadVisuals(*logic);
    VisualCombo::ComboStarted(info);
}

void VisualPropellerCarry::HidePayloadVisuals(const PropellerCarryCombo& combo) {
    // The views are only deactivated, so CarriedComboActivated can find the same ones and show
    // them again at the destination.
    for (IPiece* piece : combo.Payload()->PayloadPieces())
        if (VisualPiece* view = GetVisualBoard()->GetVisualPiece(piece)) view->gameObject()->SetActive(false);
}

VisualPiece* VisualPropellerCarry::GetCarrierVisual(const PropellerCarryCombo& combo) const {
    return combo.CarrierPiece() != nullptr ? GetVisualBoard()->GetVisualPiece(combo.CarrierPiece()) : nullptr;
}

// Works in two phases: it waits until the carrier has both a view and a movement state, and then
// follows the flight until it is over.
Fibers::Routine VisualPropellerCarry::RunVisualCombo(std::shared_ptr<PropellerCarryCombo> combo) {
    // Noted before the strong reference is given up, as the loop below needs it on every pass.
    const bool hasPayload = combo->Payload() != nullptr;
    std::weak_ptr<PropellerCarryCombo> weak = combo;
    combo.reset();
    Engine::Ref<VisualPiece> carrierVisual;
    SeekerPropellerMovementState* carrierState = nullptr;
    for (;;) {
        auto live = weak.lock();
        // A combo that ended before its carrier flew has nothing more to show.
        if (live == nullptr) co_return;
        carrierVisual = GetCarrierVisual(*live);
        carrierState = live->CarrierState();
        if (carrierState != nullptr && carrierVisual) break;
        // Only a combo with a payload is worth waiting for. Without one, a carrier that is not
        // ready on the first pass ends the routine.
        if (!hasPayload) co_return;
        // Released before each yield, so that this routine does not keep the combo alive between
        // frames and can notice when it ends.
        live.reset();
        co_yield nullptr;
    }
    if (auto live = weak.lock()) {
        const auto& payload = live->Payload();
        // The carry animation is chosen from the first payload piece alone, even when several are
        // carried.
        if (payload != nullptr && !payload->PayloadPieces().empty())
            if (auto* visuals = carrierVisual->gameObject()->GetComponent<PropellerSeekerVisuals>())
                visuals->PlayCarryAnimations(*payload->PayloadPieces().front());
    }
    for (;;) {
        auto live = weak.lock();
        if (live == nullptr) co_return;
        // The flight counts as over when the carrier's view is gone, its movement state is gone or
        // the target is reached. The view is tested through an engine reference, which is kept
        // across frames.
        if (!carrierVisual || live->CarrierState() == nullptr || live->CarrierState()->IsTargetReached()) {
            HideExtraPropellerVisuals(*live);
            co_return;
        }
        live.reset();
        co_yield nullptr;
    }
}

void VisualPropellerCarry::HideExtraPropellerVisuals(const PropellerCarryCombo& combo) {
    // Extra propellers whose view is gone or has no hide component are skipped.
    for (IPiece* piece : combo.CarriedExtraPropellers())
        if (auto* hider = ComponentOfView<VisualHideOnDeathSequence>(*GetVisualBoard(), piece))
            hider->HideNow();
}

void VisualPropellerCarry::CarriedComboActivated(const CarriedComboEventInfo& info) {
    // The payload comes with the event rather than from a combo, so this works whether or not a
    // RunVisualCombo routine is still active.
    if (info.Payload == nullptr) return;
    for (IPiece* piece : info.Payload->PayloadPieces()) {
        VisualPiece* view = GetVisualBoard()->GetVisualPiece(piece);
        if (view == nullptr) continue;
        // The view is moved while it is still inactive, so it does not appear for a moment at the
        // cell where it was hidden. Its momentum is left alone.
        PlaceViewAt(*GetVisualBoard(), *view, info.Destination, false);
        view->gameObject()->SetActive(true);
    }
}

} // namespace BoardEngine
