#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Signal.h"

#include <vector>

namespace BoardEngine {

class IGravitySystem;
class IPiece;
class VisualPiece;

// A piece view that wants to know when a falling piece passes through its cell.
class IFallThroughListener {
public:
    virtual ~IFallThroughListener() = default;
    virtual VisualPiece* GetListenerVisualPiece() const = 0;
    virtual void PieceFellThrough() = 0;
};

// Tells each listener, every frame, when a falling piece of its column is near its height. It
// watches the falls only while someone listens.
class FallThroughVisualSystem final : public VisualSystem {
public:
    static constexpr float FALL_GAP = 0.5f;

    FallThroughVisualSystem() = default;
    FallThroughVisualSystem(const FallThroughVisualSystem& other) : VisualSystem(other) {}

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;
    void Register(IFallThroughListener* listener);
    void Unregister(IFallThroughListener* listener);
    bool IsActive() const { return !fiber_.IsTerminated(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

protected:
    void Update() override { fiber_.Step(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void Activate();
    void Deactivate();
    void OnPieceStartedFalling(IPiece* piece);
    void OnPieceLanded(IPiece* piece);
    Fibers::Routine UpdateRoutine();

    VisualBoard* visualBoard_ = nullptr;
    IGravitySystem* gravitySystem_ = nullptr;
    std::vector<VisualPiece*> fallingVisualPieces_;
    std::vector<IFallThroughListener*> listeners_;
    std::vector<Engine::Subscription> subscriptions_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    bool hasInitialized_ = false;
};

} // namespace BoardEngine
