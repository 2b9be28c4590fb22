/*
 * Supplies what WindowModule in the header points at: the component factory, the field table for
 * state records, the system descriptor and the cells finder class.
 */
#include "board/rules/window/WindowTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/window/Window.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterWindowComponents(PieceComponentFactories& components) {
    // The factory ignores the definition's JSON, so fields written under "Window" change nothing.
    components.Register("Window", [](const Hashtable&) { return std::make_shared<Window>(); });
}

namespace LevelJson {

void RegisterWindowStateRecords(Registry<IRuntimeState>& registry) {
    // "gi" is bound straight to the member, while "m" goes through the getter and setter. Renaming
    // a key breaks level data that uses it.
    registry.Register<WindowState>(
        "WindowState",
        {FieldsOf<WindowState>::Member("gi", &WindowState::GroupId),
         FieldsOf<WindowState>::Property("m", &WindowState::IsMiddlePiece, &WindowState::SetIsMiddlePiece)});
}

} // namespace LevelJson

const ElementBoardSystem WindowBoardSystem{
    .system = "WindowSystem",
    .after = "RetractableBlockerSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The goal logics pointer is dereferenced here, so the context must have it set before
            // systems are registered.
            c.board.AddSystem(
                Fibers::MakePooledShared<WindowSystem>(c.board.Pieces(), c.board, *c.goalLogics));
        },
};

const ElementCellsFinderClass WindowCellsFinderClass{
    CellsFinderComponentTypes::Window,
    [](const IPieceDefinition& definition) { return definition.HasComponent<Window>(); }};

} // namespace BoardEngine
