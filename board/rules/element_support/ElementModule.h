#pragma once

#include "board/engine/level_data/LevelStateRecords.h"
#include "platform/engine/core/Forward.h"

#include <string_view>

namespace KorvaneModules::BoardProximityToCompletion {
class BoardProximityCalculatorComponent;
}

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;
class PieceComponentFactories;

// An element's own calculator of the proximity estimate, placed in the shipped set right after the
// calculator named `after` (by its `CalculatorName`); elements after one calculator come in the
// element modules' order.
struct ElementProximityCalculator {
    const char* after;
    // Adds the calculator, with its claiming order and pieces, to the set's object.
    KorvaneModules::BoardProximityToCompletion::BoardProximityCalculatorComponent* (*add)(
        Engine::GameObject& root);
};

// One package of the board's rules as the board's assembly composes it, declared by the package's
// `<Element>Types.h` as its `<Element>Module`: the piece components it reads from the piece
// definition files, the level records it adds, its board system, its proximity calculator and the
// class a cells finder's filter names it by.
struct BoardElementModule {
    // Its folder under board/rules.
    std::string_view folder;
    void (*components)(PieceComponentFactories& components);
    // Null when its pieces keep no level record of their own.
    LevelJson::StateRecordsTable records = nullptr;
    // Null when it adds no board system; else the system and its place in the tick order, among
    // the core's rows and the other elements' (`RuntimeGameBoardFactory::RegistrationTable`).
    const ElementBoardSystem* system = nullptr;
    // Null when its pieces count for the estimate by a shared calculator or the catch-all.
    const ElementProximityCalculator* proximity = nullptr;
    // Null when no cells finder's filter names its pieces.
    const ElementCellsFinderClass* cellsFinder = nullptr;
};

} // namespace BoardEngine
