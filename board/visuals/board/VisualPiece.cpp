/*
 * Keeps a view's transform, depth and falling signals in step with the logic piece it is bound to.
 * Created binds the parts, then sets up the positioning strategy and the default landing part, and
 * raises WasCreated last; Unbind drops the subscriptions and the piece. In between, UpdateVisuals
 * has the strategy place the view, the board align its depth and the strategy add the offsets,
 * then updates the parts. Busy state changes arrive separately, through a subscription, and become
 * StartedFalling and Landed.
 */
#include "board/visuals/board/VisualPiece.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualBusyState.h"
#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

// Defined here because the component's header only forward-declares VisualPiece. Null while the
// component has no view.
VisualBoard* VisualComponent::GetVisualBoard() const {
    return visualPiece_ ? visualPiece_->GetVisualBoard() : nullptr;
}

// Read on first use and then kept, so a component added later appears only after ReadComponents
// runs again.
const std::vector<VisualComponent*>& VisualPiece::VisualComponents() {
    if (!componentsRead_) ReadComponents();
    return visualComponents_;
}

void VisualPiece::ReadComponents() {
    // Into the same list each time: a pooled view that is created again reuses its room.
    visualComponents_.clear();
    for (const auto& component : gameObject()->components()) {
        if (auto* part = Engine::ComponentCasts::As<VisualComponent>(component.get()))
            visualComponents_.push_back(part);
    }
    componentsRead_ = true;
}

void VisualPiece::Created(IPiece* piece, VisualBoard* visualBoard) {
    busyStateSubscription_.Reset();
    // Taken before the parts bind, so a part that changes the scale while initialising does not
    // alter the recorded value.
    initialScale_ = transform()->localScale();
    piece_ = piece;
    visualBoard_ = visualBoard;
    isFalling_ = false;
    busyStateSubscription_ = piece->Busyness().BusyStateChanged().Subscribe([this] { OnBusyStateChanged(); });
    for (VisualComponent* part : VisualComponents()) {
        part->SetVisualPiece(this);
        part->Bind();
    }
    // A pooled view that comes back keeps its strategy: Initialize sets all of it afresh.
    if (positioningStrategy_ == nullptr) positioningStrategy_ = std::make_unique<PositionDirect>();
    // This empties the list of depth offset providers, so they have to be registered after it, for
    // instance when WasCreated is raised.
    positioningStrategy_->Initialize(*this, mass_);
    if (const auto* settings = visualBoard->gameObject()->GetComponent<VisualMovementSettings>()) {
        depthOffsetWhileMoving_ = settings->depthOffsetWhileMoving;
        AddDefaultLandAnimator(*settings);
    }
    // The landing part may have been added after the list was read; reading again lets
    // UpdateVisuals and Unbind reach it.
    ReadComponents();
    WasCreated.Raise();
}

void VisualPiece::AddDefaultLandAnimator(const VisualMovementSettings& settings) {
    for (const auto& component : gameObject()->components()) {
        const auto* handler = Engine::ComponentCasts::As<VisualLandingHandler>(component.get());
        if (handler != nullptr && handler->OverridesDefaultAnimations()) return;
    }
    if (settings.defaultLandAnimatorTemplate == nullptr) return;
    auto* part = dynamic_cast<VisualLandingHandler*>(
        gameObject()->AddComponent(Engine::ComponentTypes::NameOf(*settings.defaultLandAnimatorTemplate)));
    if (part == nullptr) return;
    // The loop in Created has already run by now, so the new part is given its view and bound
    // here.
    part->SetVisualPiece(this);
    part->Bind();
}

// The board pointer and the strategy stay for the next Created. With no piece, UpdateVisuals
// returns at once.
void VisualPiece::Unbind() {
    busyStateSubscription_.Reset();
    for (VisualComponent* part : VisualComponents())
        part->ReleaseSubscriptions();
    piece_ = nullptr;
}

void VisualPiece::UpdateVisuals() {
    if (piece_ == nullptr) return;
    const auto* movement = piece_->Busyness().Get<IMovementBusyState>();
    // A piece that neither moves nor stands in a cell keeps its last position, but its parts are
    // still updated.
    if (movement != nullptr || piece_->Cell() != nullptr) {
        // The order matters: SetPosition writes a fresh position, the board aligns depth from
        // there, and the offsets go on top. Adding offsets without placing the view first would
        // pile them up tick after tick.
        positioningStrategy_->SetPosition(*this);
        visualBoard_->AlignDepth(*this);
        positioningStrategy_->ApplyPostDepthOffset(*this,
                                                   movement != nullptr ? depthOffsetWhileMoving_ : 0.0f);
    }
    for (VisualComponent* part : VisualComponents())
        part->UpdateVisuals();
}

// Signals are raised only when falling begins or ends, so moving from one gravity state straight
// to another raises neither. The flag changes last: a handler that reads IsFalling during the
// signal still sees the old value.
void VisualPiece::OnBusyStateChanged() {
    const bool falling = piece_->Busyness().IsBusyWith<GravityBusyState>();
    if (falling && !isFalling_) StartedFalling.Raise();
    if (!falling && isFalling_) Landed.Raise();
    isFalling_ = falling;
}

void PositionDirect::Initialize(VisualPiece& visualPiece, float mass) {
    momentum_ = MomentumState(mass);
    offsetSystem_ = nullptr;
    if (VisualBoard* board = visualPiece.GetVisualBoard())
        offsetSystem_ = board->gameObject()->GetComponent<IVisualPositionOffsetSystem>();
    depthOffsetProviders_.clear();
    positioningMovementAnimation_ = nullptr;
}

void PositionDirect::SetPosition(VisualPiece& visualPiece) {
    const Engine::Vector3 offset = offsetSystem_ ? offsetSystem_->NormalPieceOffset() : Engine::Vector3();
    IPiece* piece = visualPiece.Piece();
    Engine::Transform* t = visualPiece.transform();
    if (const auto* movement = piece->Busyness().Get<IMovementBusyState>()) {
        const Engine::Vector3 from(static_cast<float>(movement->ComingFrom().x),
                                   static_cast<float>(movement->ComingFrom().y), 0.0f);
        const Engine::Vector3 to(static_cast<float>(movement->Destination().x),
                                 static_cast<float>(movement->Destination().y), 0.0f);
        if (positioningMovementAnimation_ != nullptr) {
            // The animation takes over the placing entirely and receives the progress unclamped.
            positioningMovementAnimation_->Move(visualPiece, from, to, offset,
                                                movement->PositionNormalized());
            return;
        }
        // Clamped so the view never passes either end. From (2, 5) to (2, 4) at progress 0.25 it
        // stands at (2, 4.75), plus the board's offset.
        const float progress = std::clamp(movement->PositionNormalized(), 0.0f, 1.0f);
        t->SetLocalPosition(offset + from + (to - from) * progress);
        return;
    }
    if (const ICell* cell = piece->Cell()) {
        const Coord at = cell->coord();
        t->SetLocalPosition(offset +
                            Engine::Vector3(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f));
    }
}

// Adds to the position already set. With an added depth of 0.5 and one provider giving 0.1, z
// grows by 0.6; momentum shifts only x and y.
void PositionDirect::ApplyPostDepthOffset(VisualPiece& visualPiece, float addedDepth) {
    Engine::Transform* t = visualPiece.transform();
    const Engine::Vector3 p = t->localPosition();
    float depth = addedDepth;
    for (IDepthOffsetProvider* provider : depthOffsetProviders_)
        depth += provider->GetOffset();
    t->SetLocalPosition({p.x + momentum_.offset.x, p.y + momentum_.offset.y, p.z + depth});
}

// The list does not own its providers: the pointer is dropped, not deleted, and an unregistered
// one is ignored.
void PositionDirect::UnregisterDepthOffsetProvider(IDepthOffsetProvider* provider) {
    const auto at = std::find(depthOffsetProviders_.begin(), depthOffsetProviders_.end(), provider);
    if (at != depthOffsetProviders_.end()) depthOffsetProviders_.erase(at);
}

bool PositionDirect::HasRegisteredDepthOffsetProvider(IDepthOffsetProvider* provider) const {
    return std::find(depthOffsetProviders_.begin(), depthOffsetProviders_.end(), provider) !=
           depthOffsetProviders_.end();
}

} // namespace BoardEngine
