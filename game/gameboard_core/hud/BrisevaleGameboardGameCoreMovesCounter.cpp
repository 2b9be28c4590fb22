#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreMovesCounter.h"

#include "board/assembly/GameboardSession.h"
#include "platform/engine/ui/Text.h"

#include <functional>
#include <string>

namespace BrisevaleGameboardGameCore {

// The session has one assignable moves callback: each listener chains the one before it. A
// counter that goes takes its link out when it is still the last one, and otherwise leaves a
// link that only forwards.
struct BrisevaleGameboardGameCoreMovesCounter::Listener {
    BrisevaleGameboardGameCoreMovesCounter* counter = nullptr;
};

namespace {

struct MovesChangedLink {
    std::function<void(std::int32_t)> previous;
    std::weak_ptr<void> owner;
    std::function<void(std::int32_t)> show;
    void operator()(std::int32_t moves) const {
        if (previous) previous(moves);
        if (!owner.expired() && show) show(moves);
    }
};

} // namespace

BrisevaleGameboardGameCoreMovesCounter::~BrisevaleGameboardGameCoreMovesCounter() {
    Unsubscribe();
}

void BrisevaleGameboardGameCoreMovesCounter::Setup(std::shared_ptr<BoardEngine::IGameboardSession> session) {
    Unsubscribe();
    if (session == nullptr) return;
    session_ = session;
    listener_ = std::make_shared<Listener>(Listener{this});
    std::weak_ptr<Listener> weak = listener_;
    auto& changed = session->MovesChanged();
    changed = MovesChangedLink{changed, listener_, [weak](std::int32_t moves) {
                                   if (auto listener = weak.lock()) listener->counter->Show(moves);
                               }};
    Show(session->GetMovesLeft());
}

void BrisevaleGameboardGameCoreMovesCounter::Show(std::int32_t moves) {
    if (movesLabel) movesLabel->SetText(std::to_string(moves));
}

void BrisevaleGameboardGameCoreMovesCounter::Unsubscribe() {
    if (listener_ == nullptr) return;
    if (auto session = session_.lock()) {
        auto& changed = session->MovesChanged();
        if (const auto* link = changed.target<MovesChangedLink>();
            link != nullptr && link->owner.lock() == listener_) {
            changed = link->previous;
        }
    }
    listener_.reset();
    session_.reset();
}

} // namespace BrisevaleGameboardGameCore
