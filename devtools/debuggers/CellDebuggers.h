#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <cstddef>
#include <string>
#include <vector>

namespace BoardEngine {

class ICell;
class IGravitySystem;
class IPiece;

// Shows one piece of a cell's hidden state over the cell while a board is debugged. A debug view
// makes one set per cell from a template, sets it up once and updates it whenever the cell's
// piece may have changed.
class CellDebugger : public Engine::ScriptBehaviour {
public:
    CellDebugger() = default;
    CellDebugger(const CellDebugger& other) : Engine::ScriptBehaviour(other) {}

    // The gravity system and the cell belong to the debugged board, which outlives its views.
    virtual void Setup(IGravitySystem* gravitySystem, const ICell* cell);
    // `piece` is the cell's piece, none for an empty cell.
    virtual void UpdateView(const IPiece* piece);

    IGravitySystem* GravitySystem() const { return gravitySystem_; }
    const ICell* Cell() const { return cell_; }

protected:
    void SetShown(bool shown);

private:
    IGravitySystem* gravitySystem_ = nullptr;
    const ICell* cell_ = nullptr;
};

// A marker shown on an empty cell.
class EmptyCellDebugger final : public CellDebugger {
public:
    void UpdateView(const IPiece* piece) override;
};

// A marker shown while gravity is blocked in the cell.
class GravityCellDebugger final : public CellDebugger {
public:
    void UpdateView(const IPiece* piece) override;
};

// The piece's definition name, cut to a width the cell can show, and a normal piece's colours.
class PieceIdCellDebugger final : public CellDebugger {
public:
    static constexpr std::size_t MaxNameLength = 12;

    PieceIdCellDebugger() = default;
    PieceIdCellDebugger(const PieceIdCellDebugger& other)
        : CellDebugger(other), pieceName(other.pieceName), colorName(other.colorName) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> pieceName;
    Engine::Ref<Engine::UI::Text> colorName;

    void UpdateView(const IPiece* piece) override;
};

// The debuggers of one cell, which it sets up and updates in their order.
class VisualCellDebugger final : public CellDebugger {
public:
    VisualCellDebugger() = default;
    VisualCellDebugger(const VisualCellDebugger& other)
        : CellDebugger(other), cellDebuggers(other.cellDebuggers) {}

    // Template settings.
    std::vector<Engine::Ref<CellDebugger>> cellDebuggers;

    void Setup(IGravitySystem* gravitySystem, const ICell* cell) override;
    void UpdateView(const IPiece* piece) override;
};

} // namespace BoardEngine
