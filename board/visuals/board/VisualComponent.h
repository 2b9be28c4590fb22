#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"

#include <vector>

namespace BoardEngine {

class VisualBoard;
class VisualPiece;

// A part of a piece view. It is bound anew each time its view is bound to a piece; whatever it
// subscribes goes through Own, so a pooled view drops it when rebound or released.
class VisualComponent : public Engine::ScriptBehaviour {
public:
    VisualPiece* GetVisualPiece() const { return visualPiece_; }
    void SetVisualPiece(VisualPiece* piece) { visualPiece_ = piece; }
    VisualBoard* GetVisualBoard() const;

    void VisualPieceCreated(VisualPiece* piece) {
        visualPiece_ = piece;
        Bind();
    }
    // Drops the previous binding's subscriptions, then initialises.
    void Bind() {
        ReleaseSubscriptions();
        OnInitialized();
    }
    virtual void UpdateVisuals() {}
    void ReleaseSubscriptions() { subscriptions_.clear(); }
    std::size_t SubscriptionCount() const { return subscriptions_.size(); }

protected:
    VisualComponent() = default;
    VisualComponent(const VisualComponent& other) : ScriptBehaviour(other) {}
    virtual void OnInitialized() = 0;
    void Own(Engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

private:
    VisualPiece* visualPiece_ = nullptr;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
