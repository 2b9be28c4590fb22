/*
 * Answers a tap that cannot match by making the topmost piece of the tapped cell react. Initialize
 * subscribes to the board, a tap starts a routine on that piece's fiber, and Update steps the
 * running fibers each frame. The fibers are kept by piece pointer, so an entry has to go when its
 * piece is removed. A view's custom reaction, if it has one, takes the place of the default
 * wobble.
 */
#include "board/visuals/invalid_tap/VisualPieceWobblerSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/BoardInput.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/ICustomInvalidInputVisuals.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "core/fibers/FiberEnvironment.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Quaternion.h"

#include <algorithm>

namespace BoardEngine {

void VisualPieceWobblerSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    gameBoard_ = &gameBoard;
    visualBoard_ = &visualBoard;
    subscriptions_.push_back(SubscribePieceRemoved(gameBoard.Pieces(), [this](IPiece* piece) {
        const auto found = fibers_.find(piece);
        if (found == fibers_.end()) return;
        // Ends the routine while the entry still exists, so its exit handlers run before the fiber
        // is destroyed.
        found->second->Terminate();
        fibers_.erase(found);
    }));
    if (auto* input = gameBoard.GetSystem<BoardInput>())
        subscriptions_.push_back(
            input->Events().CannotMatch().Subscribe([this](Coord at) { OnCannotMatch(at); }));
    soundPlayer_ = &visualBoard.SoundPlayer();
}

void VisualPieceWobblerSystem::CleanUp() {
    // Subscriptions go first, so no board event can start or erase a fiber while they are being
    // ended.
    subscriptions_.clear();
    for (auto& [piece, fiber] : fibers_)
        fiber->Terminate();
    fibers_.clear();
}

void VisualPieceWobblerSystem::OnCannotMatch(Coord coord) {
    WobblePieceAt(coord);
    // Played for every such tap, even when the cell is empty or its piece is already reacting.
    if (clickBoardSoundRework) soundPlayer_->Play(clickBoardSoundRework);
}

void VisualPieceWobblerSystem::WobblePieceAt(Coord coord) {
    ICell* cell = gameBoard_->Cells().Get(coord, CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return;
    IPiece* top = nullptr;
    for (IPiece* piece : cell->IteratePieces()) {
        // The comparison is strict, so of two pieces on the same layer the one met first stays on
        // top.
        if (top == nullptr || piece->Definition().BoardLayer() > top->Definition().BoardLayer()) top = piece;
    }
    if (top == nullptr) return;
    VisualPiece* view = visualBoard_->GetVisualPiece(top);
    if (view == nullptr) return;
    std::unique_ptr<Fibers::Fiber>& fiber = fibers_[top];
    if (fiber == nullptr) fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    // A tap during a reaction is ignored rather than restarting it; a finished fiber is used
    // again.
    if (!fiber->IsTerminated()) return;
    if (auto* custom = view->gameObject()->GetComponent<ICustomInvalidInputVisuals>())
        fiber->Start(custom->RunCustomVisuals(view, visualBoard_));
    else
        fiber->Start(DefaultWobble(view));
}

bool VisualPieceWobblerSystem::IsReacting(IPiece* piece) const {
    const auto found = fibers_.find(piece);
    return found != fibers_.end() && !found->second->IsTerminated();
}

void VisualPieceWobblerSystem::Update() {
    Tick(Engine::Time::time());
}

void VisualPieceWobblerSystem::Tick(float now) {
    for (auto& [piece, fiber] : fibers_) {
        if (!fiber->IsTerminated()) fiber->Step();
    }
    // Reopens the click effect by time alone, since nothing here is told when the effect ends.
    if (isPlayingClickEffect_ && now >= clickEffectTime_ + MaxClickEffectTime) isPlayingClickEffect_ = false;
}

Fibers::Routine VisualPieceWobblerSystem::DefaultWobble(VisualPiece* view) {
    // The flag is shared by all pieces: a second piece tapped within MaxClickEffectTime wobbles
    // without a click effect.
    if (clickEffect != nullptr && !isPlayingClickEffect_ && visualBoard_->EffectsPool() != nullptr) {
        isPlayingClickEffect_ = true;
        clickEffectTime_ = Engine::Time::time();
        const Engine::Vector3 at = view->transform()->localPosition();
        visualBoard_->EffectsPool()->SpawnEffectInstance(
            *clickEffect, {at.x, at.y, std::min(at.z - 1.0f, -1.0f)}, gameObject()->layer(), nullptr, {});
    }
    const Engine::Ref<Engine::Transform> target(view->transform());
    co_yield Fibers::FiberOnExit{[target] {
        if (Engine::Transform* t = target.get()) t->SetLocalRotation(Engine::Quaternion::identity);
    }};
    // The last key's time is the wobble's length; a curve without keys gives 0, so one pose is set
    // and the routine ends.
    const float length = wobbleCurve.keys().empty() ? 0.0f : wobbleCurve.keys().back().time;
    for (float t = 0.0f;;) {
        // Clamped so that the last key is always shown: a length of 0.25 at 0.1 s a frame samples
        // 0, 0.1, 0.2 and 0.25.
        const float at = std::min(t, length);
        if (Engine::Transform* own = target.get())
            own->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, maxAngle * wobbleCurve.Evaluate(at)));
        if (t >= length) break;
        co_yield nullptr;
        t += Fibers::FiberEnvironment::Current().deltaTime();
    }
}

} // namespace BoardEngine
