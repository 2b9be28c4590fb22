/*
 * Supplies a gravity system whose calls do nothing and whose answers are constant, so code that
 * depends on gravity can run without falling pieces. Setters and registrations are dropped, and
 * queries report a board at rest. A derived fake overrides what it needs to observe.
 */
#pragma once

#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/gravity/IGravitySystem.h"

namespace BoardTest {

// Gravity that never moves a piece; a fake overrides only the calls it wants to watch.
class StubGravitySystem : public BoardEngine::IGravitySystem {
public:
    void Start() override {}
    void Tick() override {}
    // Stays true even after SetFallingEnabled(false), since the setter stores nothing.
    bool FallingEnabled() const override { return true; }
    void SetFallingEnabled(bool) override {}
    bool AnyFalling() const override { return false; }
    // Returns the stub's own default filters; a filter passed to RegisterGravityCellsFilter does
    // not reach them.
    const BoardEngine::IGravityCellsFilter& GravityCellsFilter() const override { return filters_; }
    void RegisterGravityCellsFilter(BoardEngine::IGravityCellsFilter*) override {}
    void BlockCellForSeconds(BoardEngine::Coord, float) override {}
    void RemoveBlockCell(BoardEngine::Coord) override {}
    bool IsCellOccupiedByFall(const BoardEngine::ICell*) const override { return false; }
    bool IsCellGravityBlocked(const BoardEngine::ICell*) const override { return false; }
    void AddGravityModifier(BoardEngine::IGravityModifier*) override {}
    void Rebuild() override {}
    void StopGravityForPieceInstantly(BoardEngine::IPiece*) override {}
    void StartFall(BoardEngine::IPiece*, BoardEngine::Coord, BoardEngine::Coord, float) override {}
    // The three events share one signal, so a handler subscribed to landing also hears whatever is
    // sent as a fall start or a detached piece.
    Engine::Signal<BoardEngine::IPiece*>& PieceLanded() override { return signal_; }
    Engine::Signal<BoardEngine::IPiece*>& PieceStartedFalling() override { return signal_; }
    Engine::Signal<BoardEngine::IPiece*>& DetachedPieceShouldReachBottom() override { return signal_; }

private:
    BoardEngine::GravityCellFilters filters_;
    Engine::Signal<BoardEngine::IPiece*> signal_;
};

} // namespace BoardTest
