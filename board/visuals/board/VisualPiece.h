#pragma once

#include "board/visuals/board/PositionDirect.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IPiece;
class VisualBoard;
class VisualComponent;

// The view of one logic piece: bound to it by the visual board, moved once per board tick.
class VisualPiece final : public Engine::ScriptBehaviour {
public:
    VisualPiece() = default;
    explicit VisualPiece(std::string pieceId) : pieceId_(std::move(pieceId)) {}
    VisualPiece(const VisualPiece& other)
        : ScriptBehaviour(other), pieceId_(other.pieceId_),
          horizontalAlignmentOffset_(other.horizontalAlignmentOffset_), mass_(other.mass_) {}

    Engine::Signal<> StartedFalling;
    Engine::Signal<> Landed;
    Engine::Signal<> WasCreated;

    void Created(IPiece* piece, VisualBoard* visualBoard);
    void UpdateVisuals();
    // Drops every subscription of the view and its parts; the view is going back to its pool.
    void Unbind();

    const std::string& Id() const { return pieceId_; }
    void SetId(std::string id) { pieceId_ = std::move(id); }
    IPiece* Piece() const { return piece_; }
    void SetPiece(IPiece* piece) { piece_ = piece; }
    VisualBoard* GetVisualBoard() const { return visualBoard_; }
    void SetVisualBoard(VisualBoard* board) { visualBoard_ = board; }
    PositionDirect* PositioningStrategy() const { return positioningStrategy_.get(); }
    const std::vector<VisualComponent*>& VisualComponents();
    Engine::Vector3 InitialScale() const { return initialScale_; }
    void SetInitialScale(Engine::Vector3 scale) { initialScale_ = scale; }
    float HorizontalAlignmentOffset() const { return horizontalAlignmentOffset_; }
    void SetHorizontalAlignmentOffset(float offset) { horizontalAlignmentOffset_ = offset; }
    float Mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass; }
    bool IsFalling() const { return isFalling_; }

private:
    void OnBusyStateChanged();
    void ReadComponents();

    std::string pieceId_;
    float horizontalAlignmentOffset_ = 0.0f;
    float mass_ = 1.0f;
    std::unique_ptr<PositionDirect> positioningStrategy_;
    bool isFalling_ = false;
    float depthOffsetWhileMoving_ = 0.0f;
    std::vector<VisualComponent*> visualComponents_;
    bool componentsRead_ = false;
    IPiece* piece_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    Engine::Vector3 initialScale_{1.0f, 1.0f, 1.0f};
    Engine::Subscription busyStateSubscription_;
};

// Movement settings on the visual board's object, read by every view at binding.
class VisualMovementSettings final : public Engine::Component {
public:
    VisualMovementSettings() = default;
    VisualMovementSettings(const VisualMovementSettings&) = default;
    float depthOffsetWhileMoving = 0.5f;
};

} // namespace BoardEngine
