#pragma once

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board/VisualPiece.h"
#include "core/fibers/Fiber.h"

namespace BoardEngine {

// A part that animates while its piece holds a busy state of type T. A new T state cuts off a
// visualisation still running; the piece's removal stops it where it stands.
template <class T> class VisualBusyState : public VisualComponent {
public:
    bool IsVisualizing() const { return !fiber_.IsTerminated(); }

protected:
    VisualBusyState() = default;
    VisualBusyState(const VisualBusyState& other) : VisualComponent(other) {}

    void OnInitialized() override {
        fiber_.Terminate();
        IPiece* piece = GetVisualPiece()->Piece();
        Own(piece->Busyness().BusyStateChanged().Subscribe([this, piece] { OnBusyStateChanged(*piece); }));
        Own(piece->Removed().Subscribe([this] { fiber_.Terminate(); }));
    }

    // The routine must not read `state` once the piece no longer holds it (see Holds).
    virtual Fibers::Routine VisualizeBusyState(T& state) = 0;
    virtual void StepFrame() { fiber_.Step(); }

    // Whether the bound piece still holds this very state.
    bool Holds(const T* state) const {
        const VisualPiece* view = GetVisualPiece();
        return view != nullptr && view->Piece() != nullptr && view->Piece()->Busyness().Get() == state;
    }

    void Update() override { StepFrame(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void OnBusyStateChanged(IPiece& piece) {
        T* state = piece.Busyness().template Get<T>();
        if (state == nullptr) return;
        fiber_.Start(VisualizeBusyState(*state));
        fiber_.Step();
    }

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// The base of landing animations; a view without one gets the board's default land animator.
class VisualLandingHandler : public VisualComponent {
public:
    // True: the view plays its own landing and gets no default land animator.
    virtual bool OverridesDefaultAnimations() const = 0;

protected:
    VisualLandingHandler() = default;
    VisualLandingHandler(const VisualLandingHandler& other) : VisualComponent(other) {}
};

// Hides a view's graphics before the board's opening reveal and shows them when its reveal starts.
class IVisualPieceRevealAnimator {
public:
    virtual ~IVisualPieceRevealAnimator() = default;
    virtual void HidePiece() = 0;
    virtual void RevealPiece() = 0;
};

} // namespace BoardEngine
