/*
 * Keeps a label equal to a session's moves left, by showing the current number once and then
 * following the session's change signal.
 */
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreMovesCounter.h"

#include "board/assembly/GameboardSession.h"
#include "platform/engine/ui/Text.h"

#include <string>

namespace BrisevaleGameboardGameCore {

BrisevaleGameboardGameCoreMovesCounter::~BrisevaleGameboardGameCoreMovesCounter() {
    Unsubscribe();
}

void BrisevaleGameboardGameCoreMovesCounter::Setup(std::shared_ptr<BoardEngine::IGameboardSession> session) {
    Unsubscribe();
    if (session == nullptr) return;
    // The callback captures this, so the subscription must end before the counter does; the
    // destructor and OnDestroy both see to that.
    movesChanged_ = session->MovesChanged().Subscribe([this](std::int32_t moves) { Show(moves); });
    Show(session->GetMovesLeft());
}

void BrisevaleGameboardGameCoreMovesCounter::Show(std::int32_t moves) {
    if (movesLabel) movesLabel->SetText(std::to_string(moves));
}

void BrisevaleGameboardGameCoreMovesCounter::Unsubscribe() {
    movesChanged_.Reset();
}

} // namespace BrisevaleGameboardGameCore
