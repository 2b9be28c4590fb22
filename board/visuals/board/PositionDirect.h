/*
 * Declares how a piece view is positioned: a strategy is initialised with the view and a mass,
 * sets its position, and can add depth afterwards. PositionDirect also carries the momentum that
 * the force system changes between position updates, and it takes depth providers and a movement
 * animator from outside, held as plain pointers.
 */
#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace BoardEngine {

class VisualPiece;

class IDepthOffsetProvider {
public:
    virtual ~IDepthOffsetProvider() = default;
    virtual float GetOffset() = 0;
};

class IPositioningMovementAnimation {
public:
    virtual ~IPositioningMovementAnimation() = default;
    virtual void Move(VisualPiece& visualPiece, Engine::Vector3 from, Engine::Vector3 to,
                      Engine::Vector3 offset, float positionNormalized) = 0;
};

class IVisualPositionOffsetSystem {
public:
    virtual ~IVisualPositionOffsetSystem() = default;
    virtual Engine::Vector3 NormalPieceOffset() const = 0;
    virtual Engine::Vector3 CameraLookupOffset() const = 0;
};

class IPositioningStrategy {
public:
    virtual ~IPositioningStrategy() = default;
    virtual void Initialize(VisualPiece& visualPiece, float mass) = 0;
    virtual void SetPosition(VisualPiece& visualPiece) = 0;
    virtual void ApplyPostDepthOffset(VisualPiece& visualPiece, float addedDepth) = 0;
};

// Places a view at its cell or along its piece's movement, then adds the pushes of the force
// system and the depth offsets other parts asked for.
class PositionDirect final : public IPositioningStrategy {
public:
    class MomentumState {
    public:
        // Mass has no setter, so it changes only when the whole state is replaced. Radial pushes
        // are divided by it: mass 2 gains half the velocity of mass 1, and zero must not be
        // passed.
        explicit MomentumState(float mass = 1.0f) : mass_(mass) {}
        Engine::Vector2 velocity;
        Engine::Vector2 offset;
        float Mass() const { return mass_; }

    private:
        float mass_;
    };

    void Initialize(VisualPiece& visualPiece, float mass) override;
    void SetPosition(VisualPiece& visualPiece) override;
    void ApplyPostDepthOffset(VisualPiece& visualPiece, float addedDepth) override;

    // The list does not own the provider, which must stay alive while registered. Duplicates are
    // not filtered, so registering one twice stores it twice.
    void RegisterDepthOffsetProvider(IDepthOffsetProvider* provider) {
        depthOffsetProviders_.push_back(provider);
    }
    void UnregisterDepthOffsetProvider(IDepthOffsetProvider* provider);
    bool HasRegisteredDepthOffsetProvider(IDepthOffsetProvider* provider) const;
    // There is one slot: a later animator replaces the earlier one.
    void RegisterAnimator(IPositioningMovementAnimation* animator) {
        positioningMovementAnimation_ = animator;
    }
    void UnregisterAnimators() { positioningMovementAnimation_ = nullptr; }

    MomentumState& Momentum() { return momentum_; }
    // Replaces velocity, offset and mass together; a default-built state means rest with mass 1.
    void SetMomentum(MomentumState momentum) { momentum_ = momentum; }

private:
    std::vector<IDepthOffsetProvider*> depthOffsetProviders_;
    IPositioningMovementAnimation* positioningMovementAnimation_ = nullptr;
    IVisualPositionOffsetSystem* offsetSystem_ = nullptr;
    MomentumState momentum_;
};

} // namespace BoardEngine
