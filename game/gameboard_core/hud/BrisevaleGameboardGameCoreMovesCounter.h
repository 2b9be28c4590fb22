/*
 * Declares a label component that follows one session at a time: Setup drops the previous
 * subscription before taking a new one, and passing null just stops the updates.
 */
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {
class IGameboardSession;
}

namespace BrisevaleGameboardGameCore {

// Shows the moves left of a session as they change, until the counter is destroyed.
class BrisevaleGameboardGameCoreMovesCounter final : public Engine::ScriptBehaviour {
public:
    BrisevaleGameboardGameCoreMovesCounter() = default;
    // The subscription is not copied, as its callback is bound to the original counter; a copy
    // needs its own Setup.
    BrisevaleGameboardGameCoreMovesCounter(const BrisevaleGameboardGameCoreMovesCounter& other)
        : ScriptBehaviour(other), movesLabel(other.movesLabel) {}
    ~BrisevaleGameboardGameCoreMovesCounter() override;

    // Template setting.
    Engine::Ref<Engine::UI::Text> movesLabel;

    void Setup(std::shared_ptr<BoardEngine::IGameboardSession> session);

protected:
    // Ends the updates at this point, even if the object itself is freed later.
    void OnDestroy() override { Unsubscribe(); }

private:
    void Show(std::int32_t moves);
    void Unsubscribe();

    Engine::Subscription movesChanged_;
};

} // namespace BrisevaleGameboardGameCore
