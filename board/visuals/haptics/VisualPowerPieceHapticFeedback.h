#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::HapticFeedback {
class HapticFeedbackSequence;
}

namespace BoardEngine {

class IVisualHapticFeedbackSystem;
struct HitInfo;

using HapticSequence = std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>;

// A power piece's patterns: the tap pattern on the first tap of its piece, and a hook for the
// pattern of a piece set off by something else once its death sequence starts.
class VisualPowerPieceHapticFeedback : public VisualComponent {
public:
    bool WasPieceClicked() const { return wasPieceClicked_; }

protected:
    VisualPowerPieceHapticFeedback() = default;
    VisualPowerPieceHapticFeedback(const VisualPowerPieceHapticFeedback& other) : VisualComponent(other) {}

    void OnInitialized() override;
    virtual HapticSequence ClickedPowerUpFeedback() const = 0;
    virtual void CheckPlayHapticFeedback() {}

    // The attack system's hit listener and the board's haptics, without the death listener.
    void ListenForTap();
    void OnPieceHit(const HitInfo& hitInfo);
    void PlayHapticFeedback(const HapticSequence& pattern, float delay);

    IVisualHapticFeedbackSystem* visualHapticFeedbackSystem_ = nullptr;
    // The haptics' own object: a pooled view still ends the animation it had on the last board,
    // after that board and its haptics are gone.
    Engine::Ref<Engine::Component> hapticsObject_;
    bool wasPieceClicked_ = false;

private:
    // Dropped at the first tap and at every rebinding, so a reused view never plays twice.
    Engine::Subscription pieceHitSubscription_;
};

} // namespace BoardEngine
