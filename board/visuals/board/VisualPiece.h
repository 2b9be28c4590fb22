#pragma once

#include "board/visuals/board/PositionDirect.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IPiece;
class VisualBoard;
class VisualComponent;
class VisualMovementSettings;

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
    void AddDefaultLandAnimator(const VisualMovementSettings& settings);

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

class VisualLandingHandler;

// Movement settings on the visual board's object, read by every view at binding: the curves that
// the merge, spawn-drop and landing parts share, and the landing part every view gets by default.
class VisualMovementSettings final : public Engine::Component {
public:
    VisualMovementSettings() = default;
    VisualMovementSettings(const VisualMovementSettings&) = default;

    // Merge progress -> share of the way from the piece's cell to the merge cell.
    Engine::AnimationCurve mergePiecesCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Spawn-drop progress -> scale of the dropped piece.
    Engine::AnimationCurve spawnDropCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // 0 = rest, 1 = full squash.
    Engine::AnimationCurve landingSquashCurve;
    // 0 = rest, 1 = one unit up.
    Engine::AnimationCurve landingBounceCurve;
    // Only its class is used: views without a landing part of their own get a new one of it.
    const VisualLandingHandler* defaultLandAnimatorTemplate = nullptr;
    float depthOffsetWhileMoving = 0.5f;
};

} // namespace BoardEngine
