/*
 * Shows a window piece according to its neighbours and hit points. On binding, VisualWindow picks
 * the one group whose offsets equal the piece's formation; from then on that group switches its
 * elements by hit points, and the elements' extensions refine the result. A change of hit points
 * updates the group and then plays break effects, while NeighborUpdated repeats the update with
 * the same hit points. The sound component listens to the same health state on its own.
 */
#include "board/visuals/window/VisualWindow.h"

#include "base/logging/Log.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/window/Window.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Null if the view, its visual board or the game board is absent; the users of this helper then
// leave the visuals as they are.
WindowSystem* WindowSystemOf(const VisualPiece* view) {
    VisualBoard* board = view != nullptr ? view->GetVisualBoard() : nullptr;
    return board != nullptr && board->Board() != nullptr ? board->Board()->GetSystem<WindowSystem>()
                                                         : nullptr;
}

WindowState* WindowStateOf(const VisualPiece* view) {
    return view != nullptr && view->Piece() != nullptr ? view->Piece()->GetState<WindowState>() : nullptr;
}

} // namespace

void BlacklistVisualWindowGroupElementExtension::Initialize(VisualPiece* visualPiece) {
    BaseVisualWindowGroupElementExtension::Initialize(visualPiece);
    windowSystem_ = WindowSystemOf(visualPiece);
    windowState_ = WindowStateOf(visualPiece);
}

void BlacklistVisualWindowGroupElementExtension::UpdateVisuals() {
    if (windowSystem_ == nullptr || windowState_ == nullptr) return;
    // Queried at each update instead of being kept, so the answer follows changes among the
    // neighbours.
    const std::vector<Coord> around = windowSystem_->GetNeighbors(*windowState_, true);
    // One listed offset with a neighbour on it is enough to hide the object. An empty blacklist
    // matches nothing and leaves it shown.
    const bool blacklisted =
        std::any_of(neighborBlacklist.begin(), neighborBlacklist.end(), [&](Coord offset) {
            return std::find(around.begin(), around.end(), offset) != around.end();
        });
    gameObject()->SetActive(!blacklisted);
}

void NeighborHPVisualWindowGroupElementExtension::Initialize(VisualPiece* visualPiece) {
    BaseVisualWindowGroupElementExtension::Initialize(visualPiece);
    windowSystem_ = WindowSystemOf(visualPiece);
    windowState_ = WindowStateOf(visualPiece);
}

void NeighborHPVisualWindowGroupElementExtension::UpdateVisuals() {
    if (windowSystem_ == nullptr || windowState_ == nullptr) return;
    // Each listed offset must hold a window with health whose hit points are in the allowed list;
    // a missing neighbour counts as a failure. With 1 and 2 allowed, neighbours at 2 and 3 hide
    // the object. With no offsets listed it stays shown.
    bool allowed = true;
    for (Coord offset : neighbors) {
        const WindowState* neighbor = windowSystem_->GetNeighbor(*windowState_, offset);
        const IPiece* piece = neighbor != nullptr ? neighbor->Piece : nullptr;
        const auto* health = piece != nullptr ? piece->GetState<HealthState>() : nullptr;
        if (health == nullptr || std::find(allowedNeighborHPs.begin(), allowedNeighborHPs.end(),
                                           health->HitPoints()) == allowedNeighborHPs.end()) {
            allowed = false;
            break;
        }
    }
    gameObject()->SetActive(allowed);
}

void SpineVisualWindowGroupElementExtension::Initialize(VisualPiece* visualPiece) {
    BaseVisualWindowGroupElementExtension::Initialize(visualPiece);
    // A new binding may play the animation once more.
    hasPlayedAnimation_ = false;
}

void SpineVisualWindowGroupElementExtension::UpdateVisuals() {
    if (hasPlayedAnimation_) return;
    // Set before the fiber starts, so later updates, such as those from a changed neighbour, do
    // not restart the animation.
    hasPlayedAnimation_ = true;
    // A fiber from an earlier binding may still be running on the same skeleton.
    if (fiber_ != nullptr) fiber_->Terminate();
    fiber_ = std::make_unique<Fibers::Fiber>(PlayAnimation(), Fibers::FiberBucket::Update);
}

Fibers::Routine SpineVisualWindowGroupElementExtension::PlayAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) co_return;
    // The skeleton is enabled just for the length of the animation and disabled again once the
    // wait for its end is over.
    SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, animation, false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

void VisualWindowGroupElement::Initialize(VisualPiece* visualPiece) {
    for (const auto& extension : extensions)
        if (BaseVisualWindowGroupElementExtension* e = extension.get()) e->Initialize(visualPiece);
}

// An element stands for exactly one hit point value. With any other value it is hidden and its
// extensions are not asked.
void VisualWindowGroupElement::UpdateVisuals(std::int32_t currentHp) {
    if (currentHp != hp) {
        gameObject()->SetActive(false);
        return;
    }
    // Activation comes before the extensions, which may switch their objects off again; in the
    // reverse order it could undo their choice.
    gameObject()->SetActive(true);
    for (const auto& extension : extensions)
        if (BaseVisualWindowGroupElementExtension* e = extension.get()) e->UpdateVisuals();
}

// Equal sizes plus containment mean equal sets, provided the group's offsets are distinct. A group
// with two offsets fails against a formation of three even if both occur in it.
bool VisualWindowGroup::MatchesFormation(const std::unordered_set<Coord>& formationNeighbors) const {
    if (neighbors.Coords().size() != formationNeighbors.size()) return false;
    return std::all_of(neighbors.begin(), neighbors.end(),
                       [&](Coord offset) { return formationNeighbors.contains(offset); });
}

void VisualWindowGroup::Initialize(VisualPiece* visualPiece) {
    for (const auto& element : elements)
        if (VisualWindowGroupElement* e = element.get()) e->Initialize(visualPiece);
}

void VisualWindowGroup::SetToHP(std::int32_t hp) {
    gameObject()->SetActive(true);
    for (const auto& element : elements)
        if (VisualWindowGroupElement* e = element.get()) e->UpdateVisuals(hp);
}

void VisualWindow::OnInitialized() {
    VisualPiece* view = GetVisualPiece();
    windowState_ = WindowStateOf(view);
    WindowSystem* windowSystem = WindowSystemOf(view);
    // Cleared before the early return, so a failed binding cannot go on updating the group of the
    // previous one.
    activeGroup_ = nullptr;
    if (windowState_ == nullptr || windowSystem == nullptr) return;
    const std::vector<Coord> around = windowSystem->GetNeighbors(*windowState_, false);
    const std::unordered_set<Coord> formation(around.begin(), around.end());
    // The first match wins, so the order of the list decides between groups with the same offsets.
    for (const auto& group : windowGroups) {
        VisualWindowGroup* g = group.get();
        if (g != nullptr && g->MatchesFormation(formation)) {
            activeGroup_ = g;
            break;
        }
    }
    // Without a group the binding stops here, before any subscription is made, so changes of hit
    // points and removal show nothing.
    if (activeGroup_ == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [] {
            return std::string("Could not find a group that matches the formation.");
        });
        return;
    }
    // The extensions must have their system and state before UpdateHitPoints below first asks them
    // to update.
    activeGroup_->Initialize(view);
    for (const auto& group : windowGroups)
        if (VisualWindowGroup* g = group.get()) g->gameObject()->SetActive(g == activeGroup_);
    healthState_ = view->Piece()->GetState<HealthState>();
    if (healthState_ != nullptr) {
        Own(healthState_->HitPointsChanged().Subscribe(
            [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
        // Applies the starting hit points directly, without waiting for the first change.
        UpdateHitPoints(healthState_->HitPoints());
    }
    Own(view->Piece()->Removed().Subscribe([this] { OnPieceRemoved(); }));
}

void VisualWindow::UpdateHitPoints(std::int32_t currentHitPoints) {
    if (activeGroup_ != nullptr) activeGroup_->SetToHP(currentHitPoints);
}

// The hit points are unchanged, but extensions that look at neighbours may now decide differently.
void VisualWindow::NeighborUpdated() {
    if (healthState_ != nullptr) UpdateHitPoints(healthState_->HitPoints());
}

void VisualWindow::OnHitPointsChanged(std::int32_t previousHitPoints, std::int32_t currentHitPoints) {
    UpdateHitPoints(currentHitPoints);
    // Effects are listed under the value being left: a drop from 3 to 2 plays those for 3.
    PlayBreakEffect(previousHitPoints);
}

const std::vector<const Engine::GameObject*>& VisualWindow::GetBreakEffect(std::int32_t hp) const {
    // Static, so that a reference can be returned safely when no entry matches.
    static const std::vector<const Engine::GameObject*> none;
    for (const HPBreakEffect& entry : hpBreakEffects)
        if (entry.HP == hp) return entry.Effects;
    return none;
}

// The caller chooses z: break effects use the piece's own, the middle piece's effect a fixed -100.
void VisualWindow::Spawn(const Engine::GameObject& effect, float z) {
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 at = transform()->localPosition();
    board->EffectsPool()->SpawnEffectInstance(effect, {at.x, at.y, z}, gameObject()->layer(), nullptr, {});
}

void VisualWindow::PlayBreakEffect(std::int32_t hp) {
    for (const Engine::GameObject* effect : GetBreakEffect(hp))
        if (effect != nullptr) Spawn(*effect, transform()->localPosition().z);
}

void VisualWindow::PlayMiddleDestroyEffect() {
    if (middleDestroyEffect != nullptr) Spawn(*middleDestroyEffect, -100.0f);
}

// A middle piece plays its single effect and skips the layers. Any other piece goes down from its
// remaining hit points: with 2 left it plays the effects for 2 and then for 1, and with 0 left or
// no health state it plays none.
void VisualWindow::OnPieceRemoved() {
    if (windowState_ != nullptr && windowState_->IsMiddlePiece()) {
        PlayMiddleDestroyEffect();
        return;
    }
    // A piece that dies with its group shows the breaking of every layer it still had.
    for (std::int32_t hp = healthState_ != nullptr ? healthState_->HitPoints() : 0; hp >= 1; --hp)
        PlayBreakEffect(hp);
}

void VisualWindowSFX::OnInitialized() {
    IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    auto* health = piece != nullptr ? piece->GetState<HealthState>() : nullptr;
    if (health == nullptr) return;
    // Sounds go by the new value, unlike break effects: a drop from 3 to 2 plays the sound listed
    // for 2.
    Own(health->HitPointsChanged().Subscribe([this](std::int32_t, std::int32_t current) {
        if (auto sound = GetSFX(current); sound != nullptr && GetVisualBoard() != nullptr)
            GetVisualBoard()->SoundPlayer().Play(sound);
    }));
}

// The first entry for the value wins; null means that this value has no sound, and the subscriber
// stays silent.
std::shared_ptr<const AudioCore::SoundEffectAsset> VisualWindowSFX::GetSFX(std::int32_t newHitPoints) const {
    for (const HitPointsSFX& entry : hitPointsSFX)
        if (entry.NewHP == newHitPoints) return entry.SFX;
    return nullptr;
}

} // namespace BoardEngine
