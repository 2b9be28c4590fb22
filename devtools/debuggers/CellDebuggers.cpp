/*
 * Drives small overlays that expose a board cell's hidden state, such as emptiness, blocked
 * gravity or the piece's name and colours. VisualCellDebugger passes Setup and then each
 * UpdateView on to its list, and each leaf debugger decides from the piece or the gravity system
 * whether its own object is active. Setup has to come first for the gravity marker, which reads
 * the stored system and cell.
 */
#include "devtools/debuggers/CellDebuggers.h"

#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Utf16.h"

#include <array>
#include <cstdint>
#include <utility>

namespace BoardEngine {

void CellDebugger::Setup(IGravitySystem* gravitySystem, const ICell* cell) {
    gravitySystem_ = gravitySystem;
    cell_ = cell;
}

void CellDebugger::UpdateView(const IPiece* /*piece*/) {}

void CellDebugger::SetShown(bool shown) {
    if (Engine::GameObject* object = gameObject()) object->SetActive(shown);
}

void EmptyCellDebugger::UpdateView(const IPiece* piece) {
    SetShown(piece == nullptr);
}

// Ignores the piece and asks the gravity system about the stored cell. Before Setup there is no
// system, so the marker stays hidden.
void GravityCellDebugger::UpdateView(const IPiece* /*piece*/) {
    SetShown(GravitySystem() != nullptr && GravitySystem()->IsCellGravityBlocked(Cell()));
}

void PieceIdCellDebugger::UpdateView(const IPiece* piece) {
    if (piece != nullptr) {
        const IPieceDefinition& definition = piece->Definition();
        if (Engine::UI::Text* name = pieceName.get())
            name->SetText(System::Utf16::Substring(definition.Name(), 0, MaxNameLength));
        if (Engine::UI::Text* colors = colorName.get()) {
            // Cleared first, so a view that showed a coloured piece doesn't keep those colours for
            // the next one.
            colors->SetText("");
            // Only the normal piece takes its colours from its state.
            if (definition.Id() == "n")
                if (const auto* colorable = piece->GetState<ColorableState>())
                    colors->SetText(MatchColorsText(colorable->Colors));
        }
    }
    // An empty cell only hides the object; the old texts stay until the next piece overwrites
    // them.
    SetShown(piece != nullptr);
}

void VisualCellDebugger::Setup(IGravitySystem* gravitySystem, const ICell* cell) {
    for (const Engine::Ref<CellDebugger>& debugger : cellDebuggers)
        if (CellDebugger* alive = debugger.get()) alive->Setup(gravitySystem, cell);
}

void VisualCellDebugger::UpdateView(const IPiece* piece) {
    for (const Engine::Ref<CellDebugger>& debugger : cellDebuggers)
        if (CellDebugger* alive = debugger.get()) alive->UpdateView(piece);
}

} // namespace BoardEngine
